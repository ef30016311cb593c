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
		"rect" : [ 100.0, 100.0, 680.0, 798.0 ],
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
		"digest" : "Rename and route source or speaker messages.",
		"tags" : "",
		"style" : "",
		"subpatcher_template" : "",
		"assistshowspatchername" : 0,
		"boxes" : [ 				{
					"box" : 					{
						"background" : 1,
						"bgcolor" : [ 0.9, 0.9, 0.9, 1.0 ],
						"id" : "obj-1",
						"maxclass" : "panel",
						"mode" : 0,
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 10.0, 10.0, 660.0, 62.0 ]
					}
				}
, 				{
					"box" : 					{
						"fontface" : 1,
						"fontsize" : 24.0,
						"id" : "obj-2",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 20.0, 14.0, 220.0, 33.0 ],
						"text" : "lumo.rename"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-3",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 20.0, 46.0, 400.0, 20.0 ],
						"text" : "Rename and route source or speaker messages."
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-4",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 30.0, 90.0, 460.0, 20.0 ],
						"text" : "1. Rules: rename FROM TO. Several rules for one index fan a message out."
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-5",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 44.0, 113.0, 132.0, 22.0 ],
						"text" : "loadmess rename 3 7"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-6",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 182.0, 113.0, 240.0, 20.0 ],
						"text" : "set when the patch opens, by loadmess..."
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-7",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 1,
						"outlettype" : [ "bang" ],
						"patching_rect" : [ 58.0, 140.0, 64.0, 22.0 ],
						"text" : "loadbang"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-8",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 136.0, 140.0, 260.0, 20.0 ],
						"text" : "...and by a loadbang clicking a message box"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-9",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 72.0, 167.0, 163.0, 22.0 ],
						"text" : "rename 4 10, rename 4 11"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-10",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 244.0, 167.0, 120.0, 20.0 ],
						"text" : "two rules for 4"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-11",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 86.0, 194.0, 82.0, 22.0 ],
						"text" : "rename 5 20"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-12",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 178.0, 194.0, 130.0, 20.0 ],
						"text" : "click to add a rule"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-13",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 100.0, 221.0, 150.0, 35.0 ],
						"text" : ";\rlumo-rules rename 6 60"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-14",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 260.0, 228.0, 140.0, 20.0 ],
						"text" : "a rule sent to a name"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-15",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 114.0, 261.0, 88.0, 22.0 ],
						"text" : "r lumo-rules"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-16",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 206.0, 261.0, 170.0, 20.0 ],
						"text" : "from anywhere in the patch"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-17",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 128.0, 288.0, 39.0, 22.0 ],
						"text" : "info"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-18",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 168.0, 288.0, 45.0, 22.0 ],
						"text" : "clear"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-19",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 224.0, 288.0, 260.0, 20.0 ],
						"text" : "info posts the rules, clear removes them all"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-20",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 182.0, 319.0, 420.0, 20.0 ],
						"text" : "2. Messages: the first number is the index that the rules rename."
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-21",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 196.0, 342.0, 144.0, 22.0 ],
						"text" : "source 3 xyz 0. 1. 0."
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-22",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 346.0, 342.0, 100.0, 20.0 ],
						"text" : "renamed to 7"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-23",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 210.0, 369.0, 150.0, 22.0 ],
						"text" : "source 4 aed 45. 0. 1."
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-24",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 367.0, 369.0, 160.0, 20.0 ],
						"text" : "fanned out to 10 and 11"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-25",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 224.0, 396.0, 144.0, 22.0 ],
						"text" : "source 9 xyz 1. 0. 0."
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-26",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 374.0, 396.0, 160.0, 20.0 ],
						"text" : "no rule for 9: unmatched"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-27",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 238.0, 423.0, 126.0, 22.0 ],
						"text" : "speaker 3 gain -6."
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-28",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 368.0, 423.0, 160.0, 20.0 ],
						"text" : "not the mode: unmatched"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-29",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 252.0, 450.0, 76.0, 22.0 ],
						"text" : "volume 0.5"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-30",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 338.0, 450.0, 270.0, 20.0 ],
						"text" : "any other message passes through unchanged"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-31",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 266.0, 481.0, 360.0, 20.0 ],
						"text" : "3. mode: whether source or speaker messages are renamed"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-32",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 280.0, 504.0, 88.0, 22.0 ],
						"text" : "mode speaker"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-33",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 372.0, 504.0, 82.0, 22.0 ],
						"text" : "mode source"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-34",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 386.0, 535.0, 340.0, 33.0 ],
						"text" : "4. Shared services: dump lists the attributes; dumpdict hands them to another object as a dictionary"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-35",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 400.0, 571.0, 39.0, 22.0 ],
						"text" : "dump"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-36",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 445.0, 571.0, 64.0, 22.0 ],
						"text" : "dumpdict"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-37",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 3,
						"outlettype" : [ "", "", "" ],
						"patching_rect" : [ 30.0, 613.0, 80.0, 22.0 ],
						"text" : "lumo.rename",
						"varname" : "rename"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-38",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 120.0, 613.0, 220.0, 20.0 ],
						"text" : "renamed, unmatched and dump outlets"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-39",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 30.0, 683.0, 95.0, 22.0 ],
						"text" : "print renamed"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-40",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 70.0, 653.0, 107.0, 22.0 ],
						"text" : "print unmatched"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-41",
						"maxclass" : "newobj",
						"numinlets" : 2,
						"numoutlets" : 2,
						"outlettype" : [ "", "" ],
						"patching_rect" : [ 200.0, 653.0, 113.0, 22.0 ],
						"text" : "route dictionary"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-42",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 200.0, 683.0, 126.0, 22.0 ],
						"text" : "prepend dictionary"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-43",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 330.0, 683.0, 95.0, 22.0 ],
						"text" : "print dumpout"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-44",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 140.0, 713.0, 39.0, 22.0 ],
						"text" : "dump"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-45",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 3,
						"outlettype" : [ "", "", "" ],
						"patching_rect" : [ 200.0, 723.0, 163.0, 22.0 ],
						"text" : "lumo.rename @mode source",
						"varname" : "copy"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-46",
						"maxclass" : "comment",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 380.0, 723.0, 220.0, 20.0 ],
						"text" : "a second object, which dumpdict sets"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-47",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 330.0, 758.0, 76.0, 22.0 ],
						"text" : "print copy"
					}
				}
 ],
		"lines" : [ 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-5", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-9", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-11", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-15", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-17", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-18", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-21", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-23", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-25", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-27", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-29", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-32", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-33", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-35", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-37", 0 ],
						"source" : [ "obj-36", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-9", 0 ],
						"source" : [ "obj-7", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-39", 0 ],
						"source" : [ "obj-37", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-40", 0 ],
						"source" : [ "obj-37", 1 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-41", 0 ],
						"source" : [ "obj-37", 2 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-42", 0 ],
						"source" : [ "obj-41", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-43", 0 ],
						"source" : [ "obj-41", 1 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-45", 0 ],
						"source" : [ "obj-42", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-45", 0 ],
						"source" : [ "obj-44", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-47", 0 ],
						"source" : [ "obj-45", 2 ]
					}
				}
 ],
		"dependency_cache" : [  ],
		"autosave" : 0
	}
}
