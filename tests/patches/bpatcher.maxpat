{
 "patcher": {
  "fileversion": 1,
  "rect": [
   100.0,
   100.0,
   460.0,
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
      400.0,
      20.0
     ],
     "text": "Two bpatchers: one embedded, one from a file beside the patch"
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
      50.0,
      22.0
     ],
     "text": "hello",
     "outlettype": [
      ""
     ]
    }
   },
   {
    "box": {
     "id": "obj-3",
     "maxclass": "bpatcher",
     "numinlets": 1,
     "numoutlets": 1,
     "patching_rect": [
      15.0,
      85.0,
      160.0,
      130.0
     ],
     "outlettype": [
      ""
     ],
     "embed": 1,
     "offset": [
      0.0,
      0.0
     ],
     "patcher": {
      "fileversion": 1,
      "rect": [
       0.0,
       0.0,
       200.0,
       140.0
      ],
      "boxes": [
       {
        "box": {
         "id": "obj-1",
         "maxclass": "inlet",
         "numinlets": 0,
         "numoutlets": 1,
         "patching_rect": [
          10.0,
          10.0,
          30.0,
          30.0
         ],
         "outlettype": [
          ""
         ],
         "comment": ""
        }
       },
       {
        "box": {
         "id": "obj-2",
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 1,
         "patching_rect": [
          10.0,
          50.0,
          110.0,
          22.0
         ],
         "text": "prepend embedded",
         "outlettype": [
          ""
         ]
        }
       },
       {
        "box": {
         "id": "obj-3",
         "maxclass": "outlet",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          10.0,
          90.0,
          30.0,
          30.0
         ],
         "comment": ""
        }
       }
      ],
      "lines": [
       {
        "patchline": {
         "source": [
          "obj-1",
          0
         ],
         "destination": [
          "obj-2",
          0
         ]
        }
       },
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
      ]
     },
     "varname": "inside"
    }
   },
   {
    "box": {
     "id": "obj-4",
     "maxclass": "newobj",
     "numinlets": 1,
     "numoutlets": 0,
     "patching_rect": [
      15.0,
      235.0,
      70.0,
      22.0
     ],
     "text": "print out"
    }
   },
   {
    "box": {
     "id": "obj-5",
     "maxclass": "message",
     "numinlets": 2,
     "numoutlets": 1,
     "patching_rect": [
      220.0,
      50.0,
      50.0,
      22.0
     ],
     "text": "there",
     "outlettype": [
      ""
     ]
    }
   },
   {
    "box": {
     "id": "obj-6",
     "maxclass": "bpatcher",
     "numinlets": 1,
     "numoutlets": 0,
     "patching_rect": [
      220.0,
      85.0,
      200.0,
      140.0
     ],
     "name": "bpatcher_inner.maxpat",
     "offset": [
      10.0,
      10.0
     ],
     "varname": "file"
    }
   },
   {
    "box": {
     "id": "obj-7",
     "maxclass": "bpatcher",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      220.0,
      240.0,
      100.0,
      40.0
     ],
     "varname": "empty"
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
   },
   {
    "patchline": {
     "source": [
      "obj-3",
      0
     ],
     "destination": [
      "obj-4",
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
      "obj-6",
      0
     ]
    }
   }
  ]
 }
}
