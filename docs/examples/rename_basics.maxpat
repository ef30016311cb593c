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
		"rect" : [ 100.0, 100.0, 500.0, 260.0 ],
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
		"lefttoolbarpinned" : 0,
		"toptoolbarpinned" : 0,
		"righttoolbarpinned" : 0,
		"bottomtoolbarpinned" : 0,
		"toolbars_unpinned_last_save" : 0,
		"tallnewobj" : 0,
		"boxanimatetime" : 200,
		"enablehscroll" : 1,
		"enablevscroll" : 1,
		"devicewidth" : 0.0,
		"description" : "",
		"digest" : "",
		"tags" : "",
		"style" : "",
		"subpatcher_template" : "",
		"assistshowspatchername" : 0,
		"boxes" : [ {
				"box" : {
					"fontsize" : 12.0,
					"id" : "obj-1",
					"maxclass" : "comment",
					"numinlets" : 1,
					"numoutlets" : 0,
					"patching_rect" : [ 30.0, 15.0, 330.0, 20.0 ],
					"text" : "lumo.rename: rename source and speaker messages"
				}
			}, {
				"box" : {
					"id" : "obj-2",
					"maxclass" : "newobj",
					"numinlets" : 1,
					"numoutlets" : 1,
					"outlettype" : [ "bang" ],
					"patching_rect" : [ 30.0, 50.0, 58.0, 22.0 ],
					"text" : "loadbang"
				}
			}, {
				"box" : {
					"id" : "obj-3",
					"maxclass" : "message",
					"numinlets" : 2,
					"numoutlets" : 1,
					"outlettype" : [ "" ],
					"patching_rect" : [ 30.0, 85.0, 73.0, 22.0 ],
					"text" : "rename 3 7"
				}
			}, {
				"box" : {
					"id" : "obj-4",
					"maxclass" : "message",
					"numinlets" : 2,
					"numoutlets" : 1,
					"outlettype" : [ "" ],
					"patching_rect" : [ 130.0, 85.0, 130.0, 22.0 ],
					"text" : "source 3 xyz 0. 1. 0."
				}
			}, {
				"box" : {
					"id" : "obj-5",
					"maxclass" : "message",
					"numinlets" : 2,
					"numoutlets" : 1,
					"outlettype" : [ "" ],
					"patching_rect" : [ 275.0, 85.0, 130.0, 22.0 ],
					"text" : "source 4 xyz 0. 0. 1."
				}
			}, {
				"box" : {
					"id" : "obj-6",
					"maxclass" : "message",
					"numinlets" : 2,
					"numoutlets" : 1,
					"outlettype" : [ "" ],
					"patching_rect" : [ 420.0, 85.0, 32.0, 22.0 ],
					"text" : "info"
				}
			}, {
				"box" : {
					"id" : "obj-7",
					"maxclass" : "newobj",
					"numinlets" : 1,
					"numoutlets" : 3,
					"outlettype" : [ "", "", "" ],
					"patching_rect" : [ 30.0, 135.0, 100.0, 22.0 ],
					"text" : "lumo.rename"
				}
			}, {
				"box" : {
					"id" : "obj-8",
					"maxclass" : "newobj",
					"numinlets" : 1,
					"numoutlets" : 0,
					"patching_rect" : [ 30.0, 185.0, 84.0, 22.0 ],
					"text" : "print renamed"
				}
			}, {
				"box" : {
					"id" : "obj-9",
					"maxclass" : "newobj",
					"numinlets" : 1,
					"numoutlets" : 0,
					"patching_rect" : [ 130.0, 185.0, 93.0, 22.0 ],
					"text" : "print unmatched"
				}
			}, {
				"box" : {
					"id" : "obj-10",
					"maxclass" : "comment",
					"numinlets" : 1,
					"numoutlets" : 0,
					"patching_rect" : [ 240.0, 136.0, 220.0, 20.0 ],
					"text" : "rule 3 → 7: source 3 leaves as source 7"
				}
			}, {
				"box" : {
					"id" : "obj-11",
					"maxclass" : "comment",
					"numinlets" : 1,
					"numoutlets" : 0,
					"patching_rect" : [ 240.0, 186.0, 200.0, 20.0 ],
					"text" : "everything else passes unchanged"
				}
			} ],
		"lines" : [ {
				"patchline" : {
					"destination" : [ "obj-3", 0 ],
					"source" : [ "obj-2", 0 ]
				}
			}, {
				"patchline" : {
					"destination" : [ "obj-7", 0 ],
					"source" : [ "obj-3", 0 ]
				}
			}, {
				"patchline" : {
					"destination" : [ "obj-7", 0 ],
					"source" : [ "obj-4", 0 ]
				}
			}, {
				"patchline" : {
					"destination" : [ "obj-7", 0 ],
					"source" : [ "obj-5", 0 ]
				}
			}, {
				"patchline" : {
					"destination" : [ "obj-7", 0 ],
					"source" : [ "obj-6", 0 ]
				}
			}, {
				"patchline" : {
					"destination" : [ "obj-8", 0 ],
					"source" : [ "obj-7", 0 ]
				}
			}, {
				"patchline" : {
					"destination" : [ "obj-9", 0 ],
					"source" : [ "obj-7", 1 ]
				}
			} ],
		"dependency_cache" : [ ],
		"autosave" : 0
	}
}
