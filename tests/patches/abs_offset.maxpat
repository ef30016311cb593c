{
	"patcher": {
		"fileversion": 1,
		"rect": [100.0, 100.0, 300.0, 200.0],
		"boxes": [
			{"box": {"id": "obj-1", "maxclass": "inlet", "numinlets": 0, "numoutlets": 1, "patching_rect": [15.0, 15.0, 30.0, 30.0]}},
			{"box": {"id": "obj-2", "maxclass": "newobj", "text": "+ #1", "numinlets": 2, "numoutlets": 1, "patching_rect": [15.0, 60.0, 40.0, 22.0]}},
			{"box": {"id": "obj-3", "maxclass": "outlet", "numinlets": 1, "numoutlets": 0, "patching_rect": [15.0, 110.0, 30.0, 30.0]}},
			{"box": {"id": "obj-4", "maxclass": "newobj", "text": "print #2", "numinlets": 1, "numoutlets": 0, "patching_rect": [80.0, 110.0, 60.0, 22.0]}}
		],
		"lines": [
			{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}},
			{"patchline": {"source": ["obj-2", 0], "destination": ["obj-3", 0]}},
			{"patchline": {"source": ["obj-2", 0], "destination": ["obj-4", 0]}}
		]
	}
}
