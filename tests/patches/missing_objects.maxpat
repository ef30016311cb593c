{
	"patcher" : 	{
		"fileversion" : 1,
		"appversion" : 		{
			"major" : 8,
			"minor" : 6,
			"revision" : 2,
			"architecture" : "x64",
			"modernui" : 1
		}
,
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
		"boxes" : [ 				{
					"box" : 					{
						"id" : "obj-1",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 15.0, 15.0, 380.0, 20.0 ],
						"text" : "Objects the host lacks stand in as placeholders; the rest runs"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-2",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 1,
						"outlettype" : [ "bang" ],
						"patching_rect" : [ 15.0, 50.0, 60.0, 22.0 ],
						"text" : "loadbang"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-3",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 15.0, 85.0, 29.5, 22.0 ],
						"text" : "1"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-4",
						"maxclass" : "toggle",
						"numinlets" : 1,
						"numoutlets" : 1,
						"outlettype" : [ "int" ],
						"parameter_enable" : 0,
						"patching_rect" : [ 15.0, 120.0, 24.0, 24.0 ]
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-5",
						"maxclass" : "newobj",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "bang" ],
						"patching_rect" : [ 15.0, 160.0, 65.0, 22.0 ],
						"text" : "random 250"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-6",
						"maxclass" : "newobj",
						"numinlets" : 2,
						"numoutlets" : 2,
						"outlettype" : [ "", "" ],
						"patching_rect" : [ 120.0, 160.0, 70.0, 22.0 ],
						"text" : "zl.group 2"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-7",
						"maxclass" : "number",
						"numinlets" : 1,
						"numoutlets" : 2,
						"outlettype" : [ "", "bang" ],
						"parameter_enable" : 0,
						"patching_rect" : [ 120.0, 120.0, 50.0, 22.0 ]
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-8",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 2,
						"outlettype" : [ "", "" ],
						"patching_rect" : [ 220.0, 160.0, 100.0, 22.0 ],
						"text" : "lumo.nothere 1 2"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-9",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 220.0, 85.0, 65.0, 22.0 ],
						"text" : "still here"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-10",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 220.0, 200.0, 70.0, 22.0 ],
						"text" : "print after"
					}
				}
, 				{
					"box" : 					{
						"args" : [  ],
						"bgmode" : 0,
						"border" : 0,
						"clickthrough" : 0,
						"enablehscroll" : 0,
						"enablevscroll" : 0,
						"id" : "obj-11",
						"lockeddragscroll" : 0,
						"lockedsize" : 0,
						"maxclass" : "bpatcher",
						"name" : "elsewhere.maxpat",
						"numinlets" : 1,
						"numoutlets" : 1,
						"offset" : [ 0.0, 0.0 ],
						"outlettype" : [ "" ],
						"patching_rect" : [ 340.0, 50.0, 120.0, 60.0 ],
						"viewvisibility" : 1
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-12",
						"maxclass" : "panel",
						"mode" : 0,
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 330.0, 40.0, 140.0, 80.0 ]
					}
				}
 ],
		"lines" : [ 				{
					"patchline" : 					{
						"destination" : [ "obj-3", 0 ],
						"source" : [ "obj-2", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-4", 0 ],
						"source" : [ "obj-3", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-5", 0 ],
						"source" : [ "obj-4", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-7", 0 ],
						"source" : [ "obj-3", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-6", 0 ],
						"source" : [ "obj-7", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-8", 0 ],
						"source" : [ "obj-6", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-10", 0 ],
						"source" : [ "obj-9", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-8", 0 ],
						"source" : [ "obj-9", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-10", 0 ],
						"source" : [ "obj-8", 1 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-10", 0 ],
						"source" : [ "obj-11", 0 ]
					}
				}
 ],
		"dependency_cache" : [  ],
		"autosave" : 0
	}
}
