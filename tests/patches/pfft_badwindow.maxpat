{
	"patcher": {
		"fileversion": 1,
		"boxes": [
			{"box": {"id": "obj-1", "maxclass": "newobj", "text": "fftin~ 1 kaiser", "numinlets": 1, "numoutlets": 3, "patching_rect": [15.0, 15.0, 90.0, 22.0]}},
			{"box": {"id": "obj-2", "maxclass": "newobj", "text": "fftout~ 1", "numinlets": 2, "numoutlets": 0, "patching_rect": [15.0, 90.0, 60.0, 22.0]}},
			{"box": {"id": "obj-3", "maxclass": "newobj", "text": "p inner", "numinlets": 0, "numoutlets": 0, "patching_rect": [120.0, 90.0, 60.0, 22.0],
				"patcher": {"fileversion": 1, "boxes": [], "lines": []}}},
			{"box": {"id": "obj-4", "maxclass": "inlet", "numinlets": 0, "numoutlets": 1, "patching_rect": [200.0, 15.0, 30.0, 30.0]}}
		],
		"lines": [
			{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}},
			{"patchline": {"source": ["obj-1", 1], "destination": ["obj-2", 1]}}
		]
	}
}
