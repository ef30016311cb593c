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
		"rect" : [ 100.0, 100.0, 460.0, 240.0 ],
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
						"patching_rect" : [ 15.0, 15.0, 400.0, 20.0 ],
						"text" : "A subpatcher: two inlets, two outlets, and a subpatcher inside it"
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
						"patching_rect" : [ 15.0, 85.0, 40.0, 22.0 ],
						"text" : "hello"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-4",
						"maxclass" : "message",
						"numinlets" : 2,
						"numoutlets" : 1,
						"outlettype" : [ "" ],
						"patching_rect" : [ 120.0, 85.0, 29.5, 22.0 ],
						"text" : "3"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-5",
						"maxclass" : "newobj",
						"numinlets" : 2,
						"numoutlets" : 2,
						"outlettype" : [ "", "" ],
						"patcher" : 						{
							"fileversion" : 1,
							"appversion" : 							{
								"major" : 8,
								"minor" : 6,
								"revision" : 2,
								"architecture" : "x64",
								"modernui" : 1
							}
,
							"classnamespace" : "box",
							"rect" : [ 200.0, 200.0, 450.0, 250.0 ],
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
							"boxes" : [ 									{
										"box" : 										{
											"comment" : "a number",
											"id" : "obj-1",
											"index" : 2,
											"maxclass" : "inlet",
											"numinlets" : 0,
											"numoutlets" : 1,
											"outlettype" : [ "" ],
											"patching_rect" : [ 240.0, 15.0, 30.0, 30.0 ]
										}
									}
, 									{
										"box" : 										{
											"comment" : "any message",
											"id" : "obj-2",
											"index" : 1,
											"maxclass" : "inlet",
											"numinlets" : 0,
											"numoutlets" : 1,
											"outlettype" : [ "" ],
											"patching_rect" : [ 20.0, 15.0, 30.0, 30.0 ]
										}
									}
, 									{
										"box" : 										{
											"id" : "obj-3",
											"maxclass" : "newobj",
											"numinlets" : 1,
											"numoutlets" : 2,
											"outlettype" : [ "", "" ],
											"patching_rect" : [ 20.0, 60.0, 40.0, 22.0 ],
											"text" : "t a a"
										}
									}
, 									{
										"box" : 										{
											"id" : "obj-4",
											"maxclass" : "newobj",
											"numinlets" : 1,
											"numoutlets" : 1,
											"outlettype" : [ "" ],
											"patching_rect" : [ 20.0, 105.0, 85.0, 22.0 ],
											"text" : "prepend first"
										}
									}
, 									{
										"box" : 										{
											"id" : "obj-5",
											"maxclass" : "newobj",
											"numinlets" : 1,
											"numoutlets" : 1,
											"outlettype" : [ "" ],
											"patcher" : 											{
												"fileversion" : 1,
												"appversion" : 												{
													"major" : 8,
													"minor" : 6,
													"revision" : 2,
													"architecture" : "x64",
													"modernui" : 1
												}
,
												"classnamespace" : "box",
												"rect" : [ 300.0, 300.0, 300.0, 200.0 ],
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
												"boxes" : [ 														{
															"box" : 															{
																"comment" : "",
																"id" : "obj-1",
																"index" : 1,
																"maxclass" : "inlet",
																"numinlets" : 0,
																"numoutlets" : 1,
																"outlettype" : [ "" ],
																"patching_rect" : [ 20.0, 15.0, 30.0, 30.0 ]
															}
														}
, 														{
															"box" : 															{
																"id" : "obj-2",
																"maxclass" : "newobj",
																"numinlets" : 1,
																"numoutlets" : 1,
																"outlettype" : [ "" ],
																"patching_rect" : [ 20.0, 60.0, 95.0, 22.0 ],
																"text" : "prepend tagged"
															}
														}
, 														{
															"box" : 															{
																"comment" : "",
																"id" : "obj-3",
																"index" : 1,
																"maxclass" : "outlet",
																"numinlets" : 1,
																"numoutlets" : 0,
																"patching_rect" : [ 20.0, 105.0, 30.0, 30.0 ]
															}
														}
, 														{
															"box" : 															{
																"id" : "obj-4",
																"maxclass" : "newobj",
																"numinlets" : 1,
																"numoutlets" : 1,
																"outlettype" : [ "bang" ],
																"patching_rect" : [ 140.0, 15.0, 60.0, 22.0 ],
																"text" : "loadbang"
															}
														}
, 														{
															"box" : 															{
																"id" : "obj-5",
																"maxclass" : "newobj",
																"numinlets" : 1,
																"numoutlets" : 0,
																"patching_rect" : [ 140.0, 60.0, 60.0, 22.0 ],
																"text" : "print tag"
															}
														}
 ],
												"lines" : [ 														{
															"patchline" : 															{
																"destination" : [ "obj-2", 0 ],
																"source" : [ "obj-1", 0 ]
															}
														}
, 														{
															"patchline" : 															{
																"destination" : [ "obj-3", 0 ],
																"source" : [ "obj-2", 0 ]
															}
														}
, 														{
															"patchline" : 															{
																"destination" : [ "obj-5", 0 ],
																"source" : [ "obj-4", 0 ]
															}
														}
 ],
												"dependency_cache" : [  ],
												"autosave" : 0
											}
,
											"patching_rect" : [ 120.0, 105.0, 45.0, 22.0 ],
											"saved_object_attributes" : 											{
												"description" : "",
												"digest" : "",
												"globalpatchername" : "",
												"tags" : "",
												"style" : ""
											}
,
											"text" : "p tag",
											"varname" : "tag"
										}
									}
, 									{
										"box" : 										{
											"comment" : "first",
											"id" : "obj-6",
											"index" : 1,
											"maxclass" : "outlet",
											"numinlets" : 1,
											"numoutlets" : 0,
											"patching_rect" : [ 20.0, 150.0, 30.0, 30.0 ]
										}
									}
, 									{
										"box" : 										{
											"comment" : "tagged, or the number",
											"id" : "obj-7",
											"index" : 2,
											"maxclass" : "outlet",
											"numinlets" : 1,
											"numoutlets" : 0,
											"patching_rect" : [ 120.0, 150.0, 30.0, 30.0 ]
										}
									}
, 									{
										"box" : 										{
											"id" : "obj-8",
											"maxclass" : "newobj",
											"numinlets" : 1,
											"numoutlets" : 1,
											"outlettype" : [ "bang" ],
											"patching_rect" : [ 330.0, 15.0, 60.0, 22.0 ],
											"text" : "loadbang"
										}
									}
, 									{
										"box" : 										{
											"id" : "obj-9",
											"maxclass" : "newobj",
											"numinlets" : 1,
											"numoutlets" : 0,
											"patching_rect" : [ 330.0, 60.0, 75.0, 22.0 ],
											"text" : "print inside"
										}
									}
, 									{
										"box" : 										{
											"id" : "obj-10",
											"maxclass" : "newobj",
											"numinlets" : 1,
											"numoutlets" : 1,
											"outlettype" : [ "" ],
											"patching_rect" : [ 240.0, 60.0, 95.0, 22.0 ],
											"text" : "prepend number"
										}
									}
 ],
							"lines" : [ 									{
										"patchline" : 										{
											"destination" : [ "obj-3", 0 ],
											"source" : [ "obj-2", 0 ]
										}
									}
, 									{
										"patchline" : 										{
											"destination" : [ "obj-4", 0 ],
											"source" : [ "obj-3", 0 ]
										}
									}
, 									{
										"patchline" : 										{
											"destination" : [ "obj-5", 0 ],
											"source" : [ "obj-3", 1 ]
										}
									}
, 									{
										"patchline" : 										{
											"destination" : [ "obj-6", 0 ],
											"source" : [ "obj-4", 0 ]
										}
									}
, 									{
										"patchline" : 										{
											"destination" : [ "obj-7", 0 ],
											"source" : [ "obj-5", 0 ]
										}
									}
, 									{
										"patchline" : 										{
											"destination" : [ "obj-9", 0 ],
											"source" : [ "obj-8", 0 ]
										}
									}
, 									{
										"patchline" : 										{
											"destination" : [ "obj-10", 0 ],
											"source" : [ "obj-1", 0 ]
										}
									}
, 									{
										"patchline" : 										{
											"destination" : [ "obj-7", 0 ],
											"source" : [ "obj-10", 0 ]
										}
									}
 ],
							"dependency_cache" : [  ],
							"autosave" : 0
						}
,
						"patching_rect" : [ 15.0, 130.0, 124.0, 22.0 ],
						"saved_object_attributes" : 						{
							"description" : "",
							"digest" : "",
							"globalpatchername" : "",
							"tags" : "",
							"style" : ""
						}
,
						"text" : "p double",
						"varname" : "double"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-6",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 15.0, 180.0, 65.0, 22.0 ],
						"text" : "print left"
					}
				}
, 				{
					"box" : 					{
						"id" : "obj-7",
						"maxclass" : "newobj",
						"numinlets" : 1,
						"numoutlets" : 0,
						"patching_rect" : [ 120.0, 180.0, 70.0, 22.0 ],
						"text" : "print right"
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
						"destination" : [ "obj-5", 0 ],
						"source" : [ "obj-3", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-5", 1 ],
						"source" : [ "obj-4", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-6", 0 ],
						"source" : [ "obj-5", 0 ]
					}
				}
, 				{
					"patchline" : 					{
						"destination" : [ "obj-7", 0 ],
						"source" : [ "obj-5", 1 ]
					}
				}
 ],
		"dependency_cache" : [  ],
		"autosave" : 0
	}
}
