{
	"patcher": {
		"fileversion": 1,
		"rect": [100.0, 100.0, 400.0, 260.0],
		"boxes": [
			{"box": {"id": "start", "maxclass": "newobj", "text": "loadbang", "numinlets": 1, "numoutlets": 1, "outlettype": ["bang"], "patching_rect": [15.0, 15.0, 60.0, 22.0]}},
			{"box": {"id": "notes", "maxclass": "message", "text": "note 250 1, note 500 1", "numinlets": 2, "numoutlets": 1, "patching_rect": [15.0, 50.0, 140.0, 22.0]}},
			{"box": {"id": "dc", "maxclass": "newobj", "text": "sig~ 0.25", "numinlets": 1, "numoutlets": 1, "outlettype": ["signal"], "patching_rect": [200.0, 50.0, 60.0, 22.0]}},
			{"box": {"id": "voices", "maxclass": "newobj", "text": "poly~ poly_voice 4", "numinlets": 2, "numoutlets": 4, "outlettype": ["signal", "signal", "", ""], "patching_rect": [15.0, 100.0, 200.0, 22.0]}},
			{"box": {"id": "out", "maxclass": "newobj", "text": "dac~", "numinlets": 2, "numoutlets": 0, "patching_rect": [15.0, 150.0, 45.0, 22.0]}},
			{"box": {"id": "level", "maxclass": "number~", "numinlets": 2, "numoutlets": 2, "outlettype": ["signal", "float"], "patching_rect": [100.0, 150.0, 56.0, 22.0]}}
		],
		"lines": [
			{"patchline": {"source": ["start", 0], "destination": ["notes", 0]}},
			{"patchline": {"source": ["notes", 0], "destination": ["voices", 0]}},
			{"patchline": {"source": ["dc", 0], "destination": ["voices", 0]}},
			{"patchline": {"source": ["voices", 0], "destination": ["out", 0]}},
			{"patchline": {"source": ["voices", 1], "destination": ["out", 1]}},
			{"patchline": {"source": ["voices", 1], "destination": ["level", 0]}}
		]
	}
}
