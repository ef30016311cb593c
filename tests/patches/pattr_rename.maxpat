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
			460.0,
			320.0
		],
		"boxes": [
			{
				"box": {
					"id": "obj-1",
					"maxclass": "comment",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						15.0,
						15.0,
						120.0,
						22.0
					],
					"text": "Two lumo.rename boxes whose modes pattrstorage and preset keep"
				}
			},
			{
				"box": {
					"id": "obj-2",
					"maxclass": "newobj",
					"numinlets": 1,
					"numoutlets": 3,
					"patching_rect": [
						15.0,
						60.0,
						120.0,
						22.0
					],
					"text": "lumo.rename",
					"varname": "left"
				}
			},
			{
				"box": {
					"id": "obj-3",
					"maxclass": "newobj",
					"numinlets": 1,
					"numoutlets": 3,
					"patching_rect": [
						200.0,
						60.0,
						120.0,
						22.0
					],
					"text": "lumo.rename @mode speaker",
					"varname": "right"
				}
			},
			{
				"box": {
					"id": "obj-4",
					"maxclass": "newobj",
					"numinlets": 1,
					"numoutlets": 4,
					"patching_rect": [
						15.0,
						120.0,
						120.0,
						22.0
					],
					"text": "autopattr"
				}
			},
			{
				"box": {
					"id": "obj-5",
					"maxclass": "newobj",
					"numinlets": 1,
					"numoutlets": 2,
					"patching_rect": [
						15.0,
						170.0,
						120.0,
						22.0
					],
					"text": "pattrstorage states",
					"varname": "states"
				}
			},
			{
				"box": {
					"id": "obj-6",
					"maxclass": "preset",
					"numinlets": 1,
					"numoutlets": 4,
					"patching_rect": [
						200.0,
						170.0,
						120.0,
						22.0
					],
					"varname": "presets"
				}
			},
			{
				"box": {
					"id": "obj-7",
					"maxclass": "message",
					"numinlets": 1,
					"numoutlets": 1,
					"patching_rect": [
						15.0,
						220.0,
						120.0,
						22.0
					],
					"text": "store 1"
				}
			},
			{
				"box": {
					"id": "obj-8",
					"maxclass": "message",
					"numinlets": 1,
					"numoutlets": 1,
					"patching_rect": [
						100.0,
						220.0,
						120.0,
						22.0
					],
					"text": "1"
				}
			},
			{
				"box": {
					"id": "obj-9",
					"maxclass": "newobj",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						15.0,
						270.0,
						120.0,
						22.0
					],
					"text": "print states"
				}
			}
		],
		"lines": [
			{
				"patchline": {
					"source": [
						"obj-7",
						0
					],
					"destination": [
						"obj-5",
						0
					]
				}
			},
			{
				"patchline": {
					"source": [
						"obj-8",
						0
					],
					"destination": [
						"obj-5",
						0
					]
				}
			},
			{
				"patchline": {
					"source": [
						"obj-5",
						0
					],
					"destination": [
						"obj-9",
						0
					]
				}
			}
		]
	}
}
