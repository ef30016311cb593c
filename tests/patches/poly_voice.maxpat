{
	"patcher": {
		"fileversion": 1,
		"rect": [100.0, 100.0, 420.0, 300.0],
		"boxes": [
			{"box": {"id": "obj-1", "maxclass": "newobj", "text": "in 1", "numinlets": 0, "numoutlets": 1, "patching_rect": [15.0, 15.0, 40.0, 22.0]}},
			{"box": {"id": "obj-2", "maxclass": "newobj", "text": "unpack 0 0", "numinlets": 1, "numoutlets": 2, "patching_rect": [15.0, 50.0, 70.0, 22.0]}},
			{"box": {"id": "obj-3", "maxclass": "newobj", "text": "cycle~", "numinlets": 2, "numoutlets": 1, "outlettype": ["signal"], "patching_rect": [15.0, 90.0, 50.0, 22.0]}},
			{"box": {"id": "obj-4", "maxclass": "newobj", "text": "out~ 1", "numinlets": 1, "numoutlets": 0, "patching_rect": [15.0, 130.0, 45.0, 22.0]}},
			{"box": {"id": "obj-5", "maxclass": "newobj", "text": "in~ 1", "numinlets": 1, "numoutlets": 1, "outlettype": ["signal"], "patching_rect": [100.0, 15.0, 40.0, 22.0]}},
			{"box": {"id": "obj-6", "maxclass": "newobj", "text": "out~ 2", "numinlets": 1, "numoutlets": 0, "patching_rect": [100.0, 130.0, 45.0, 22.0]}},
			{"box": {"id": "obj-7", "maxclass": "newobj", "text": "thispoly~", "numinlets": 1, "numoutlets": 2, "patching_rect": [200.0, 90.0, 60.0, 22.0]}},
			{"box": {"id": "obj-8", "maxclass": "newobj", "text": "out 3", "numinlets": 1, "numoutlets": 0, "patching_rect": [200.0, 130.0, 40.0, 22.0]}},
			{"box": {"id": "obj-9", "maxclass": "newobj", "text": "in 2", "numinlets": 0, "numoutlets": 1, "patching_rect": [200.0, 15.0, 40.0, 22.0]}},
			{"box": {"id": "obj-10", "maxclass": "newobj", "text": "out 4", "numinlets": 1, "numoutlets": 0, "patching_rect": [260.0, 130.0, 40.0, 22.0]}},
			{"box": {"id": "obj-11", "maxclass": "comment", "text": "in 1: FREQUENCY BUSY; in~ 1 passed to out~ 2; in 2: bang for the voice number", "numinlets": 1, "numoutlets": 0, "patching_rect": [15.0, 180.0, 380.0, 22.0]}}
		],
		"lines": [
			{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}},
			{"patchline": {"source": ["obj-2", 0], "destination": ["obj-3", 0]}},
			{"patchline": {"source": ["obj-2", 1], "destination": ["obj-7", 0]}},
			{"patchline": {"source": ["obj-3", 0], "destination": ["obj-4", 0]}},
			{"patchline": {"source": ["obj-5", 0], "destination": ["obj-6", 0]}},
			{"patchline": {"source": ["obj-7", 0], "destination": ["obj-8", 0]}},
			{"patchline": {"source": ["obj-7", 1], "destination": ["obj-10", 0]}},
			{"patchline": {"source": ["obj-9", 0], "destination": ["obj-7", 0]}}
		]
	}
}
