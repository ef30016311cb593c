{
	"patcher": {
		"fileversion": 1,
		"rect": [100.0, 100.0, 400.0, 260.0],
		"boxes": [
			{"box": {"id": "obj-1", "maxclass": "newobj", "text": "abs_offset 10 ten", "numinlets": 1, "numoutlets": 1, "patching_rect": [15.0, 15.0, 100.0, 22.0]}},
			{"box": {"id": "obj-2", "maxclass": "newobj", "text": "abs_offset 100 hundred", "numinlets": 1, "numoutlets": 1, "patching_rect": [15.0, 60.0, 100.0, 22.0]}},
			{"box": {"id": "obj-3", "maxclass": "newobj", "text": "print out", "numinlets": 1, "numoutlets": 0, "patching_rect": [15.0, 110.0, 60.0, 22.0]}},
			{"box": {"id": "obj-4", "maxclass": "newobj", "text": "abs_nowhere 1", "numinlets": 1, "numoutlets": 1, "patching_rect": [150.0, 15.0, 100.0, 22.0]}},
			{"box": {"id": "obj-5", "maxclass": "newobj", "text": "abs_itself", "numinlets": 0, "numoutlets": 0, "patching_rect": [150.0, 60.0, 100.0, 22.0]}},
			{"box": {"id": "obj-6", "maxclass": "newobj", "text": "abs_twice", "numinlets": 0, "numoutlets": 0, "patching_rect": [150.0, 110.0, 100.0, 22.0]}}
		],
		"lines": [
			{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}},
			{"patchline": {"source": ["obj-2", 0], "destination": ["obj-3", 0]}}
		]
	}
}
