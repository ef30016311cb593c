{
 "patcher": {
  "fileversion": 1,
  "rect": [
   100.0,
   100.0,
   420.0,
   300.0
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
      200.0,
      20.0
     ],
     "text": "The root, behind the tabs"
    }
   },
   {
    "box": {
     "id": "obj-2",
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      15.0,
      50.0,
      60.0,
      22.0
     ],
     "text": "p basic",
     "patcher": {
      "fileversion": 1,
      "rect": [
       0.0,
       26.0,
       400.0,
       260.0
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
          200.0,
          20.0
         ],
         "text": "The basic tab"
        }
       },
       {
        "box": {
         "id": "obj-2",
         "maxclass": "number",
         "numinlets": 1,
         "numoutlets": 2,
         "patching_rect": [
          15.0,
          50.0,
          50.0,
          22.0
         ],
         "outlettype": [
          "",
          ""
         ],
         "parameter_enable": 0
        }
       },
       {
        "box": {
         "id": "obj-3",
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "patching_rect": [
          80.0,
          50.0,
          50.0,
          22.0
         ],
         "outlettype": [
          "",
          ""
         ]
        }
       },
       {
        "box": {
         "id": "obj-4",
         "maxclass": "toggle",
         "numinlets": 1,
         "numoutlets": 1,
         "patching_rect": [
          145.0,
          50.0,
          24.0,
          24.0
         ],
         "outlettype": [
          ""
         ]
        }
       },
       {
        "box": {
         "id": "obj-5",
         "maxclass": "slider",
         "numinlets": 1,
         "numoutlets": 1,
         "patching_rect": [
          185.0,
          50.0,
          20.0,
          100.0
         ],
         "outlettype": [
          ""
         ]
        }
       },
       {
        "box": {
         "id": "obj-6",
         "maxclass": "umenu",
         "numinlets": 1,
         "numoutlets": 3,
         "patching_rect": [
          15.0,
          90.0,
          100.0,
          22.0
         ],
         "outlettype": [
          "",
          "",
          ""
         ],
         "items": [
          "first",
          ",",
          "second"
         ]
        }
       },
       {
        "box": {
         "id": "obj-7",
         "maxclass": "textbutton",
         "numinlets": 1,
         "numoutlets": 3,
         "patching_rect": [
          15.0,
          125.0,
          80.0,
          22.0
         ],
         "text": "Press",
         "outlettype": [
          "",
          "",
          ""
         ]
        }
       },
       {
        "box": {
         "id": "obj-8",
         "maxclass": "attrui",
         "numinlets": 1,
         "numoutlets": 1,
         "patching_rect": [
          15.0,
          160.0,
          150.0,
          22.0
         ],
         "outlettype": [
          ""
         ],
         "attr": "mode"
        }
       },
       {
        "box": {
         "id": "obj-9",
         "maxclass": "multislider",
         "numinlets": 1,
         "numoutlets": 2,
         "patching_rect": [
          220.0,
          50.0,
          100.0,
          60.0
         ],
         "outlettype": [
          "",
          ""
         ]
        }
       },
       {
        "box": {
         "id": "obj-10",
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          220.0,
          130.0,
          150.0,
          24.0
         ],
         "text": "A bubble that explains",
         "bubble": 1
        }
       },
       {
        "box": {
         "id": "obj-11",
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          220.0,
          170.0,
          80.0,
          22.0
         ],
         "text": "print secret",
         "hidden": 1
        }
       },
       {
        "box": {
         "id": "obj-12",
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          200.0,
          80.0,
          22.0
         ],
         "text": "print shown"
        }
       }
      ],
      "lines": [
       {
        "patchline": {
         "source": [
          "obj-2",
          0
         ],
         "destination": [
          "obj-11",
          0
         ]
        }
       },
       {
        "patchline": {
         "source": [
          "obj-4",
          0
         ],
         "destination": [
          "obj-12",
          0
         ],
         "hidden": 1
        }
       },
       {
        "patchline": {
         "source": [
          "obj-3",
          0
         ],
         "destination": [
          "obj-12",
          0
         ]
        }
       }
      ],
      "showontab": 1
     }
    }
   },
   {
    "box": {
     "id": "obj-3",
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      90.0,
      50.0,
      60.0,
      22.0
     ],
     "text": "p more",
     "patcher": {
      "fileversion": 1,
      "rect": [
       0.0,
       26.0,
       400.0,
       260.0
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
          200.0,
          20.0
         ],
         "text": "The second tab"
        }
       },
       {
        "box": {
         "id": "obj-2",
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "patching_rect": [
          15.0,
          50.0,
          100.0,
          22.0
         ],
         "text": "in presentation",
         "outlettype": [
          ""
         ],
         "presentation": 1,
         "presentation_rect": [
          30.0,
          30.0,
          100.0,
          22.0
         ]
        }
       },
       {
        "box": {
         "id": "obj-3",
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          90.0,
          120.0,
          22.0
         ],
         "text": "print only_patching"
        }
       }
      ],
      "lines": [
       {
        "patchline": {
         "source": [
          "obj-2",
          0
         ],
         "destination": [
          "obj-3",
          0
         ]
        }
       }
      ],
      "showontab": 1
     }
    }
   }
  ],
  "lines": [],
  "showrootpatcherontab": 0
 }
}
