{"patcher": {"fileversion": 1, "boxes": [
 {"box": {"id": "a", "maxclass": "newobj", "text": "in~ 1", "numinlets": 1, "numoutlets": 1}},
 {"box": {"id": "p", "maxclass": "newobj", "text": "poly~ poly_voice 2", "numinlets": 2, "numoutlets": 4}},
 {"box": {"id": "o", "maxclass": "newobj", "text": "out~ 1", "numinlets": 1, "numoutlets": 0}},
 {"box": {"id": "o2", "maxclass": "newobj", "text": "out~ 2", "numinlets": 1, "numoutlets": 0}},
 {"box": {"id": "i", "maxclass": "newobj", "text": "in 1", "numinlets": 0, "numoutlets": 1}},
 {"box": {"id": "pf", "maxclass": "newobj", "text": "pfft~ pfft_identity 16 4", "numinlets": 1, "numoutlets": 1}}],
 "lines": [
 {"patchline": {"source": ["a", 0], "destination": ["p", 0]}},
 {"patchline": {"source": ["i", 0], "destination": ["p", 0]}},
 {"patchline": {"source": ["p", 0], "destination": ["o", 0]}},
 {"patchline": {"source": ["a", 0], "destination": ["pf", 0]}},
 {"patchline": {"source": ["pf", 0], "destination": ["o2", 0]}}]}}
