{
	"patcher": {
		"fileversion": 1,
		"rect": [100.0, 100.0, 300.0, 200.0],
		"boxes": [
			{"box": {"id": "obj-1", "maxclass": "newobj", "text": "fftin~ 1", "numinlets": 1, "numoutlets": 3, "outlettype": ["signal", "signal", "signal"], "patching_rect": [15.0, 15.0, 60.0, 22.0]}},
			{"box": {"id": "obj-2", "maxclass": "newobj", "text": "fftout~ 1", "numinlets": 2, "numoutlets": 0, "patching_rect": [15.0, 90.0, 60.0, 22.0]}}
		],
		"lines": [
			{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}},
			{"patchline": {"source": ["obj-1", 1], "destination": ["obj-2", 1]}}
		]
	}
}
