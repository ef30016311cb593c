{
	"patcher": {
		"fileversion": 1,
		"appversion": {
			"major": 8,
			"minor": 6,
			"revision": 2,
			"architecture": "x64",
			"modernui": 1
		},
		"classnamespace": "box",
		"rect": [
			100.0,
			100.0,
			200.0,
			140.0
		],
		"boxes": [
			{
				"box": {
					"id": "obj-1",
					"maxclass": "jsui",
					"patching_rect": [
						20.0,
						20.0,
						40.0,
						40.0
					],
					"numinlets": 1,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"varname": "button",
					"saved_object_attributes": {
						"filename": "button.js",
						"jsarguments": [
							0.2,
							0.8,
							0.2
						],
						"parameter_enable": 0
					}
				}
			},
			{
				"box": {
					"id": "obj-2",
					"maxclass": "newobj",
					"patching_rect": [
						20.0,
						80.0,
						80.0,
						22.0
					],
					"numinlets": 1,
					"numoutlets": 0,
					"text": "print clicked"
				}
			}
		],
		"lines": [
			{
				"patchline": {
					"source": [
						"obj-1",
						0
					],
					"destination": [
						"obj-2",
						0
					]
				}
			}
		]
	}
}
