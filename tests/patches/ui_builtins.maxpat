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
			320.0,
			240.0
		],
		"boxes": [
			{
				"box": {
					"id": "obj-1",
					"maxclass": "comment",
					"patching_rect": [
						15.0,
						10.0,
						300.0,
						20.0
					],
					"numinlets": 1,
					"numoutlets": 0,
					"text": "Click the toggle and the button, drag the sliders and the number boxes."
				}
			},
			{
				"box": {
					"id": "obj-2",
					"maxclass": "toggle",
					"patching_rect": [
						15.0,
						40.0,
						24.0,
						24.0
					],
					"numinlets": 1,
					"numoutlets": 1,
					"outlettype": [
						"int"
					],
					"varname": "onoff",
					"parameter_enable": 0
				}
			},
			{
				"box": {
					"id": "obj-3",
					"maxclass": "button",
					"patching_rect": [
						55.0,
						40.0,
						24.0,
						24.0
					],
					"numinlets": 1,
					"numoutlets": 1,
					"outlettype": [
						"bang"
					],
					"varname": "bang",
					"parameter_enable": 0
				}
			},
			{
				"box": {
					"id": "obj-4",
					"maxclass": "slider",
					"patching_rect": [
						15.0,
						80.0,
						20.0,
						140.0
					],
					"numinlets": 1,
					"numoutlets": 1,
					"outlettype": [
						"int"
					],
					"varname": "upright",
					"parameter_enable": 0
				}
			},
			{
				"box": {
					"id": "obj-5",
					"maxclass": "slider",
					"patching_rect": [
						60.0,
						80.0,
						140.0,
						20.0
					],
					"numinlets": 1,
					"numoutlets": 1,
					"outlettype": [
						"int"
					],
					"varname": "lying",
					"parameter_enable": 0,
					"size": 1.0,
					"floatoutput": 1
				}
			},
			{
				"box": {
					"id": "obj-6",
					"maxclass": "number",
					"patching_rect": [
						60.0,
						120.0,
						50.0,
						22.0
					],
					"numinlets": 1,
					"numoutlets": 2,
					"outlettype": [
						"",
						"bang"
					],
					"varname": "count",
					"parameter_enable": 0,
					"maximum": 10
				}
			},
			{
				"box": {
					"id": "obj-7",
					"maxclass": "flonum",
					"patching_rect": [
						60.0,
						160.0,
						60.0,
						22.0
					],
					"numinlets": 1,
					"numoutlets": 2,
					"outlettype": [
						"",
						"bang"
					],
					"varname": "level",
					"parameter_enable": 0
				}
			},
			{
				"box": {
					"id": "obj-8",
					"maxclass": "toggle",
					"patching_rect": [
						95.0,
						40.0,
						24.0,
						24.0
					],
					"numinlets": 1,
					"numoutlets": 1,
					"outlettype": [
						"int"
					],
					"varname": "deaf",
					"parameter_enable": 0,
					"ignoreclick": 1
				}
			}
		],
		"lines": []
	}
}
