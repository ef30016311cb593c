{
	"patcher": {
		"fileversion": 1,
		"rect": [100.0, 100.0, 400.0, 240.0],
		"boxes": [
			{"box": {"id": "obj-1", "maxclass": "newobj", "text": "fftin~ 1", "numinlets": 1, "numoutlets": 3, "outlettype": ["signal", "signal", "signal"], "patching_rect": [15.0, 15.0, 60.0, 22.0]}},
			{"box": {"id": "obj-2", "maxclass": "newobj", "text": "in 2", "numinlets": 0, "numoutlets": 1, "patching_rect": [160.0, 15.0, 40.0, 22.0]}},
			{"box": {"id": "obj-3", "maxclass": "newobj", "text": "*~ 0.5", "numinlets": 2, "numoutlets": 1, "outlettype": ["signal"], "patching_rect": [15.0, 60.0, 45.0, 22.0]}},
			{"box": {"id": "obj-4", "maxclass": "newobj", "text": "*~ 0.5", "numinlets": 2, "numoutlets": 1, "outlettype": ["signal"], "patching_rect": [80.0, 60.0, 45.0, 22.0]}},
			{"box": {"id": "obj-5", "maxclass": "newobj", "text": "fftout~ 1", "numinlets": 2, "numoutlets": 0, "patching_rect": [15.0, 110.0, 60.0, 22.0]}},
			{"box": {"id": "obj-6", "maxclass": "newobj", "text": "out 2", "numinlets": 1, "numoutlets": 0, "patching_rect": [160.0, 110.0, 40.0, 22.0]}}
		],
		"lines": [
			{"patchline": {"source": ["obj-1", 0], "destination": ["obj-3", 0]}},
			{"patchline": {"source": ["obj-1", 1], "destination": ["obj-4", 0]}},
			{"patchline": {"source": ["obj-2", 0], "destination": ["obj-3", 1]}},
			{"patchline": {"source": ["obj-2", 0], "destination": ["obj-4", 1]}},
			{"patchline": {"source": ["obj-2", 0], "destination": ["obj-6", 0]}},
			{"patchline": {"source": ["obj-3", 0], "destination": ["obj-5", 0]}},
			{"patchline": {"source": ["obj-4", 0], "destination": ["obj-5", 1]}}
		]
	}
}
