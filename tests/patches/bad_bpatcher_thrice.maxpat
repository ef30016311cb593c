{
	"patcher": {
		"fileversion": 1,
		"boxes": [
			{"box": {"id": "obj-1", "maxclass": "bpatcher", "name": "bad_bpatcher_thrice.maxpat", "numinlets": 0, "numoutlets": 0, "patching_rect": [0.0, 0.0, 100.0, 60.0]}},
			{"box": {"id": "obj-2", "maxclass": "bpatcher", "name": "bad_bpatcher_thrice.maxpat", "numinlets": 0, "numoutlets": 0, "patching_rect": [0.0, 70.0, 100.0, 60.0]}},
			{"box": {"id": "obj-3", "maxclass": "bpatcher", "name": "bad_bpatcher_thrice.maxpat", "numinlets": 0, "numoutlets": 0, "patching_rect": [110.0, 0.0, 100.0, 60.0]}}
		],
		"lines": []
	}
}
