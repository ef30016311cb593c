{
	"patcher": {
		"fileversion": 1,
		"rect": [100.0, 100.0, 400.0, 260.0],
		"boxes": [
			{"box": {"id": "obj-1", "maxclass": "number", "numinlets": 1, "numoutlets": 2, "patching_rect": [15.0, 15.0, 50.0, 22.0]}},
			{"box": {"id": "obj-2", "maxclass": "toggle", "numinlets": 1, "numoutlets": 1, "patching_rect": [80.0, 15.0, 24.0, 24.0]}},
			{"box": {"id": "obj-3", "maxclass": "flonum", "varname": "level", "numinlets": 1, "numoutlets": 2, "patching_rect": [120.0, 15.0, 50.0, 22.0]}},
			{"box": {"id": "obj-4", "maxclass": "preset", "numinlets": 1, "numoutlets": 4, "patching_rect": [200.0, 15.0, 100.0, 40.0],
				"preset_data": [
					{"number": 1, "data": [5, "obj-1", "number", "int", 12, 5, "obj-2", "toggle", "int", 1, 5, "obj-3", "flonum", "float", 0.25]},
					{"number": 2, "data": [5, "obj-1", "number", "int", 99, 5, "obj-9", "number", "int", 3]},
					{"number": 3, "data": [5, "obj-2", "toggle", "int", 0, 7, "obj-1", "number"]},
					{"data": [5, "obj-1", "number", "int", 1]}
				]}},
			{"box": {"id": "obj-5", "maxclass": "newobj", "text": "print number", "numinlets": 1, "numoutlets": 0, "patching_rect": [15.0, 120.0, 80.0, 22.0]}},
			{"box": {"id": "obj-6", "maxclass": "newobj", "text": "print toggle", "numinlets": 1, "numoutlets": 0, "patching_rect": [100.0, 120.0, 80.0, 22.0]}},
			{"box": {"id": "obj-7", "maxclass": "newobj", "text": "print level", "numinlets": 1, "numoutlets": 0, "patching_rect": [190.0, 120.0, 80.0, 22.0]}}
		],
		"lines": [
			{"patchline": {"source": ["obj-1", 0], "destination": ["obj-5", 0]}},
			{"patchline": {"source": ["obj-2", 0], "destination": ["obj-6", 0]}},
			{"patchline": {"source": ["obj-3", 0], "destination": ["obj-7", 0]}}
		]
	}
}
