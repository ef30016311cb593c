{
	"patcher" : {
		"fileversion" : 1,
		"appversion" : {
			"major" : 8,
			"minor" : 5,
			"revision" : 5,
			"architecture" : "x64",
			"modernui" : 1
		},
		"classnamespace" : "box",
		"rect" : [ 100.0, 100.0, 470.0, 300.0 ],
		"bglocked" : 0,
		"openinpresentation" : 0,
		"default_fontsize" : 12.0,
		"default_fontface" : 0,
		"default_fontname" : "Arial",
		"gridonopen" : 1,
		"gridsize" : [ 15.0, 15.0 ],
		"gridsnaponopen" : 1,
		"objectsnaponopen" : 1,
		"statusbarvisible" : 2,
		"toolbarvisible" : 1,
		"boxes" : [ {
				"box" : {
					"bgcolor" : [ 0.75, 0.8, 0.85, 1.0 ],
					"id" : "obj-1",
					"maxclass" : "panel",
					"numinlets" : 1,
					"numoutlets" : 0,
					"patching_rect" : [ 15.0, 10.0, 430.0, 50.0 ],
					"rounded" : 6
				}
			}, {
				"box" : {
					"fontface" : 1,
					"fontsize" : 16.0,
					"id" : "obj-2",
					"maxclass" : "comment",
					"numinlets" : 1,
					"numoutlets" : 0,
					"patching_rect" : [ 25.0, 15.0, 300.0, 24.0 ],
					"text" : "lumo.rename @mode speaker"
				}
			}, {
				"box" : {
					"id" : "obj-3",
					"maxclass" : "comment",
					"numinlets" : 1,
					"numoutlets" : 0,
					"patching_rect" : [ 25.0, 37.0, 410.0, 20.0 ],
					"text" : "speaker messages renamed, one rule fanned out to two speakers"
				}
			}, {
				"box" : {
					"id" : "obj-4",
					"maxclass" : "button",
					"numinlets" : 1,
					"numoutlets" : 1,
					"outlettype" : [ "bang" ],
					"patching_rect" : [ 30.0, 75.0, 24.0, 24.0 ]
				}
			}, {
				"box" : {
					"id" : "obj-5",
					"maxclass" : "newobj",
					"numinlets" : 1,
					"numoutlets" : 2,
					"outlettype" : [ "bang", "bang" ],
					"patching_rect" : [ 30.0, 110.0, 40.0, 22.0 ],
					"text" : "t b b"
				}
			}, {
				"box" : {
					"id" : "obj-6",
					"maxclass" : "newobj",
					"numinlets" : 1,
					"numoutlets" : 1,
					"outlettype" : [ "" ],
					"patcher" : {
						"fileversion" : 1,
						"appversion" : {
							"major" : 8,
							"minor" : 5,
							"revision" : 5,
							"architecture" : "x64",
							"modernui" : 1
						},
						"classnamespace" : "box",
						"rect" : [ 500.0, 200.0, 300.0, 200.0 ],
						"bglocked" : 0,
						"openinpresentation" : 0,
						"default_fontsize" : 12.0,
						"default_fontface" : 0,
						"default_fontname" : "Arial",
						"gridonopen" : 1,
						"gridsize" : [ 15.0, 15.0 ],
						"gridsnaponopen" : 1,
						"objectsnaponopen" : 1,
						"statusbarvisible" : 2,
						"toolbarvisible" : 1,
						"boxes" : [ {
								"box" : {
									"comment" : "",
									"id" : "obj-1",
									"maxclass" : "inlet",
									"numinlets" : 0,
									"numoutlets" : 1,
									"outlettype" : [ "" ],
									"patching_rect" : [ 30.0, 20.0, 30.0, 30.0 ]
								}
							}, {
								"box" : {
									"id" : "obj-2",
									"maxclass" : "message",
									"numinlets" : 2,
									"numoutlets" : 1,
									"outlettype" : [ "" ],
									"patching_rect" : [ 30.0, 70.0, 150.0, 22.0 ],
									"text" : "rename 1 3, rename 1 4"
								}
							}, {
								"box" : {
									"comment" : "",
									"id" : "obj-3",
									"maxclass" : "outlet",
									"numinlets" : 1,
									"numoutlets" : 0,
									"patching_rect" : [ 30.0, 120.0, 30.0, 30.0 ]
								}
							} ],
						"lines" : [ {
								"patchline" : {
									"destination" : [ "obj-2", 0 ],
									"source" : [ "obj-1", 0 ]
								}
							}, {
								"patchline" : {
									"destination" : [ "obj-3", 0 ],
									"source" : [ "obj-2", 0 ]
								}
							} ],
						"dependency_cache" : [ ],
						"autosave" : 0
					},
					"patching_rect" : [ 30.0, 145.0, 50.0, 22.0 ],
					"text" : "p rules"
				}
			}, {
				"box" : {
					"id" : "obj-7",
					"maxclass" : "message",
					"numinlets" : 2,
					"numoutlets" : 1,
					"outlettype" : [ "" ],
					"patching_rect" : [ 90.0, 145.0, 37.0, 22.0 ],
					"text" : "clear"
				}
			}, {
				"box" : {
					"id" : "obj-8",
					"maxclass" : "message",
					"numinlets" : 2,
					"numoutlets" : 1,
					"outlettype" : [ "" ],
					"patching_rect" : [ 150.0, 145.0, 130.0, 22.0 ],
					"text" : "speaker 1 aed 0. 0. 1."
				}
			}, {
				"box" : {
					"id" : "obj-9",
					"maxclass" : "message",
					"numinlets" : 2,
					"numoutlets" : 1,
					"outlettype" : [ "" ],
					"patching_rect" : [ 300.0, 75.0, 110.0, 35.0 ],
					"text" : "; lumo-rules info"
				}
			}, {
				"box" : {
					"id" : "obj-10",
					"maxclass" : "newobj",
					"numinlets" : 0,
					"numoutlets" : 1,
					"outlettype" : [ "" ],
					"patching_rect" : [ 300.0, 145.0, 80.0, 22.0 ],
					"text" : "r lumo-rules"
				}
			}, {
				"box" : {
					"id" : "obj-11",
					"maxclass" : "newobj",
					"numinlets" : 1,
					"numoutlets" : 3,
					"outlettype" : [ "", "", "" ],
					"patching_rect" : [ 30.0, 200.0, 170.0, 22.0 ],
					"text" : "lumo.rename @mode speaker"
				}
			}, {
				"box" : {
					"id" : "obj-12",
					"maxclass" : "newobj",
					"numinlets" : 1,
					"numoutlets" : 0,
					"patching_rect" : [ 30.0, 250.0, 84.0, 22.0 ],
					"text" : "print renamed"
				}
			}, {
				"box" : {
					"id" : "obj-13",
					"maxclass" : "newobj",
					"numinlets" : 1,
					"numoutlets" : 0,
					"patching_rect" : [ 130.0, 250.0, 93.0, 22.0 ],
					"text" : "print unmatched"
				}
			}, {
				"box" : {
					"id" : "obj-14",
					"maxclass" : "comment",
					"numinlets" : 1,
					"numoutlets" : 0,
					"patching_rect" : [ 240.0, 200.0, 200.0, 33.0 ],
					"text" : "speaker 1 leaves as speaker 3 and as speaker 4"
				}
			} ],
		"lines" : [ {
				"patchline" : {
					"destination" : [ "obj-5", 0 ],
					"source" : [ "obj-4", 0 ]
				}
			}, {
				"patchline" : {
					"destination" : [ "obj-6", 0 ],
					"source" : [ "obj-5", 0 ]
				}
			}, {
				"patchline" : {
					"destination" : [ "obj-7", 0 ],
					"source" : [ "obj-5", 1 ]
				}
			}, {
				"patchline" : {
					"destination" : [ "obj-11", 0 ],
					"source" : [ "obj-6", 0 ]
				}
			}, {
				"patchline" : {
					"destination" : [ "obj-11", 0 ],
					"source" : [ "obj-7", 0 ]
				}
			}, {
				"patchline" : {
					"destination" : [ "obj-11", 0 ],
					"source" : [ "obj-8", 0 ]
				}
			}, {
				"patchline" : {
					"destination" : [ "obj-11", 0 ],
					"source" : [ "obj-10", 0 ],
					"midpoints" : [ 303.5, 182.0, 39.5, 182.0 ]
				}
			}, {
				"patchline" : {
					"destination" : [ "obj-12", 0 ],
					"source" : [ "obj-11", 0 ]
				}
			}, {
				"patchline" : {
					"destination" : [ "obj-13", 0 ],
					"source" : [ "obj-11", 1 ]
				}
			} ],
		"dependency_cache" : [ ],
		"autosave" : 0
	}
}
