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
		"rect" : [ 100.0, 100.0, 640.0, 480.0 ],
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
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 1,
						"outlettype" : [ "bang" ],
						"patching_rect" : [ 15.0, 15.0, 60.0, 22.0 ],
						"text" : "loadbang"
					}
				}
, 				"not a box", 				{
					"box" : 					{
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 0,
						"text" : "print noid"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-1",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 15.0, 300.0, 70.0, 22.0 ],
						"text" : "print twice"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-5",
						"numinlets" : 1,
						"numoutlets" : 0,
						"text" : "print"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-6",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 100.0, 15.0, 90.0, 22.0 ],
						"text" : "say \"unclosed"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-7",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 1.0, 2.0 ],
						"text" : "print rect"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-8",
						"maxclass" : "newobj",
						"numinlets" : -1,
						"numoutlets" : "two",
						"patching_rect" : [ 200.0, 15.0, 80.0, 22.0 ],
						"text" : "print counts"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-9",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 15.0, 50.0, 35.0, 22.0 ],
						"text" : "fine"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-10",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 15.0, 85.0, 65.0, 22.0 ],
						"text" : "print fine"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-11",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 100.0, 85.0, 60.0, 22.0 ],
						"text" : "p broken"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-12",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 200.0, 85.0, 30.0, 22.0 ],
						"text" : 5
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-13",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 250.0, 85.0, 30.0, 22.0 ],
						"text" : "3 4"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-14",
						"maxclass" : "newobj",
						"numinlets" : 0,
						"numoutlets" : 0,
						"patcher" : 						{
							"boxes" : 							{
								"box" : 								{
								}
							}
,
							"lines" : [ 									{
										"patchline" : 										{
											"destination" : [ "obj-2", 0 ],
											"source" : [ "obj-1", 0 ]
										}
									}
 ]
						}
,
						"patching_rect" : [ 300.0, 85.0, 60.0, 22.0 ],
						"saved_object_attributes" : 						{
							"description" : "",
							"digest" : "",
							"globalpatchername" : "",
							"tags" : "",
							"style" : ""
						}
,
						"text" : "p inside"
					}
				}
 ],
		"lines" : [ 				{
					"patchline" : 					{
						"destination" : [ "obj-9", 0 ],
						"source" : [ "obj-1", 0 ]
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
						"destination" : [ "obj-10", 0 ],
						"source" : [ "obj-99", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-10", 0 ],
						"source" : [ "obj-9", 3 ]
					}
				}
, 				{
					"patchline" : 					{
						"source" : [ "obj-9", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-10", 0 ],
						"source" : "obj-9"
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-10", 2 ],
						"source" : [ "obj-9", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-9", 0 ],
						"source" : [ "obj-10", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-10", 0 ],
						"source" : [ "obj-9", 0 ]
					}
				}
, 				"not a line", 				{
					"patchline" : 					{
						"destination" : [ "obj-10", -1 ],
						"source" : [ "obj-9", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-5", 0 ],
						"source" : [ "obj-9", 0 ]
					}
				}
 ],
		"dependency_cache" : [  ],
		"autosave" : 0
	}
}
