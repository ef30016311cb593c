{
	"patcher": {
		"fileversion": 1,
		"rect": [100.0, 100.0, 400.0, 260.0],
		"boxes": [
			{"box": {"id": "dc", "maxclass": "newobj", "text": "sig~ 0.8", "numinlets": 1, "numoutlets": 1, "outlettype": ["signal"], "patching_rect": [15.0, 15.0, 60.0, 22.0]}},
			{"box": {"id": "gain", "maxclass": "message", "text": "0.25", "numinlets": 2, "numoutlets": 1, "patching_rect": [120.0, 15.0, 40.0, 22.0]}},
			{"box": {"id": "transform", "maxclass": "newobj", "text": "pfft~ pfft_gain 16 4", "numinlets": 2, "numoutlets": 2, "outlettype": ["signal", ""], "patching_rect": [15.0, 70.0, 120.0, 22.0]}},
			{"box": {"id": "said", "maxclass": "newobj", "text": "print said", "numinlets": 1, "numoutlets": 0, "patching_rect": [120.0, 130.0, 70.0, 22.0]}}
		],
		"lines": [
			{"patchline": {"source": ["dc", 0], "destination": ["transform", 0]}},
			{"patchline": {"source": ["gain", 0], "destination": ["transform", 1]}},
			{"patchline": {"source": ["transform", 1], "destination": ["said", 0]}}
		]
	}
}
