{
	"patcher": {
		"fileversion": 1,
		"boxes": [
			{"box": {"id": "obj-1", "maxclass": "newobj", "text": "abs_twice", "numinlets": 0, "numoutlets": 0, "patching_rect": [15.0, 15.0, 60.0, 22.0]}},
			{"box": {"id": "obj-2", "maxclass": "newobj", "text": "abs_twice", "numinlets": 0, "numoutlets": 0, "patching_rect": [15.0, 60.0, 60.0, 22.0]}}
		],
		"lines": []
	}
}
