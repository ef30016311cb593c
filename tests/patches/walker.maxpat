{
	"patcher": {
		"fileversion": 1,
		"rect": [100.0, 100.0, 400.0, 300.0],
		"boxes": [
			{ "box": { "id": "obj-1", "maxclass": "message", "text": "walk", "numinlets": 2, "numoutlets": 1, "outlettype": [""], "patching_rect": [20.0, 20.0, 40.0, 22.0], "varname": "go" } },
			{ "box": { "id": "obj-2", "maxclass": "newobj", "text": "demo.walker", "numinlets": 1, "numoutlets": 0, "patching_rect": [20.0, 60.0, 80.0, 22.0], "varname": "w" } },
			{ "box": { "id": "obj-3", "maxclass": "newobj", "text": "p inner", "numinlets": 1, "numoutlets": 0, "patching_rect": [150.0, 60.0, 60.0, 22.0], "varname": "sub",
				"patcher": {
					"fileversion": 1,
					"rect": [0.0, 0.0, 300.0, 200.0],
					"boxes": [
						{ "box": { "id": "obj-1", "maxclass": "inlet", "numinlets": 0, "numoutlets": 1, "outlettype": [""], "patching_rect": [10.0, 10.0, 30.0, 30.0] } },
						{ "box": { "id": "obj-2", "maxclass": "newobj", "text": "demo.walker", "numinlets": 1, "numoutlets": 0, "patching_rect": [10.0, 60.0, 80.0, 22.0], "varname": "deep" } }
					],
					"lines": [
						{ "patchline": { "source": ["obj-1", 0], "destination": ["obj-2", 0] } }
					]
				}
			} }
		],
		"lines": [
			{ "patchline": { "source": ["obj-1", 0], "destination": ["obj-2", 0] } },
			{ "patchline": { "source": ["obj-1", 0], "destination": ["obj-3", 0], "hidden": 1 } }
		]
	}
}
