{
	"patcher": {
		"fileversion": 1,
		"appversion": {
			"major": 8,
			"minor": 6,
			"revision": 2,
			"architecture": "x64",
			"modernui": 1
		},
		"classnamespace": "box",
		"rect": [
			100.0,
			100.0,
			300.0,
			220.0
		],
		"boxes": [
			{
				"box": {
					"id": "obj-1",
					"maxclass": "number",
					"numinlets": 1,
					"numoutlets": 2,
					"patching_rect": [
						15.0,
						15.0,
						80.0,
						22.0
					],
					"varname": "volume"
				}
			},
			{
				"box": {
					"id": "obj-2",
					"maxclass": "newobj",
					"numinlets": 1,
					"numoutlets": 4,
					"patching_rect": [
						15.0,
						50.0,
						80.0,
						22.0
					],
					"text": "autopattr"
				}
			},
			{
				"box": {
					"id": "obj-3",
					"maxclass": "newobj",
					"numinlets": 0,
					"numoutlets": 0,
					"patching_rect": [
						15.0,
						90.0,
						80.0,
						22.0
					],
					"text": "p inner",
					"varname": "inner",
					"patcher": {
						"boxes": [
							{
								"box": {
									"id": "obj-1",
									"maxclass": "number",
									"numinlets": 1,
									"numoutlets": 2,
									"patching_rect": [
										15.0,
										15.0,
										80.0,
										22.0
									],
									"varname": "level"
								}
							},
							{
								"box": {
									"id": "obj-2",
									"maxclass": "newobj",
									"numinlets": 1,
									"numoutlets": 4,
									"patching_rect": [
										15.0,
										50.0,
										80.0,
										22.0
									],
									"text": "autopattr"
								}
							},
							{
								"box": {
									"id": "obj-3",
									"maxclass": "toggle",
									"numinlets": 1,
									"numoutlets": 1,
									"patching_rect": [
										100.0,
										15.0,
										80.0,
										22.0
									]
								}
							}
						],
						"lines": []
					}
				}
			},
			{
				"box": {
					"id": "obj-4",
					"maxclass": "newobj",
					"numinlets": 1,
					"numoutlets": 2,
					"patching_rect": [
						15.0,
						130.0,
						80.0,
						22.0
					],
					"text": "pattrstorage nested",
					"varname": "store"
				}
			},
			{
				"box": {
					"id": "obj-5",
					"maxclass": "newobj",
					"numinlets": 1,
					"numoutlets": 3,
					"patching_rect": [
						150.0,
						130.0,
						80.0,
						22.0
					],
					"text": "pattr tempo",
					"varname": "tempo"
				}
			}
		],
		"lines": []
	}
}
