{
	"patcher": {
		"fileversion": 1,
		"rect": [100.0, 100.0, 300.0, 120.0],
		"boxes": [
			{"box": {"id": "obj-1", "maxclass": "newobj", "text": "poly~ poly_self 2", "numinlets": 1, "numoutlets": 0, "patching_rect": [15.0, 15.0, 110.0, 22.0]}},
			{"box": {"id": "obj-2", "maxclass": "inlet", "numinlets": 0, "numoutlets": 1, "patching_rect": [150.0, 15.0, 30.0, 30.0]}}
		],
		"lines": []
	}
}
