{
	"patcher": {
		"fileversion": 1,
		"rect": [100.0, 100.0, 300.0, 200.0],
		"boxes": [
			{"box": {"id": "obj-1", "maxclass": "newobj", "text": "in 1", "numinlets": 0, "numoutlets": 1, "patching_rect": [15.0, 15.0, 40.0, 22.0]}},
			{"box": {"id": "obj-2", "maxclass": "newobj", "text": "sig~", "numinlets": 1, "numoutlets": 1, "outlettype": ["signal"], "patching_rect": [15.0, 50.0, 40.0, 22.0]}},
			{"box": {"id": "obj-3", "maxclass": "newobj", "text": "thispoly~", "numinlets": 1, "numoutlets": 2, "patching_rect": [15.0, 90.0, 60.0, 22.0]}},
			{"box": {"id": "obj-4", "maxclass": "newobj", "text": "out~ 1", "numinlets": 1, "numoutlets": 0, "patching_rect": [100.0, 90.0, 45.0, 22.0]}}
		],
		"lines": [
			{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}},
			{"patchline": {"source": ["obj-2", 0], "destination": ["obj-3", 0]}},
			{"patchline": {"source": ["obj-2", 0], "destination": ["obj-4", 0]}}
		]
	}
}
