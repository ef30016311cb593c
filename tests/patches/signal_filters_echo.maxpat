{
 "patcher": {
  "fileversion": 1,
  "rect": [
   100.0,
   100.0,
   500.0,
   320.0
  ],
  "boxes": [
   {
    "box": {
     "id": "about",
     "maxclass": "comment",
     "text": "A step through biquad~, set by a loadbang, and its echo 8 ms later through tapin~/tapout~",
     "numinlets": 1,
     "numoutlets": 0,
     "patching_rect": [
      15.0,
      0.0,
      400.0,
      20.0
     ]
    }
   },
   {
    "box": {
     "id": "lb",
     "maxclass": "newobj",
     "text": "loadbang",
     "numinlets": 1,
     "numoutlets": 1,
     "patching_rect": [
      15.0,
      30.0,
      120.0,
      22.0
     ],
     "outlettype": [
      "bang"
     ]
    }
   },
   {
    "box": {
     "id": "coefficients",
     "maxclass": "message",
     "text": "0.5 0.25 0.125 -0.5 0.25",
     "numinlets": 2,
     "numoutlets": 1,
     "patching_rect": [
      15.0,
      60.0,
      120.0,
      22.0
     ],
     "outlettype": [
      ""
     ]
    }
   },
   {
    "box": {
     "id": "step",
     "maxclass": "newobj",
     "text": "sig~ 1",
     "numinlets": 1,
     "numoutlets": 1,
     "patching_rect": [
      200.0,
      60.0,
      120.0,
      22.0
     ],
     "outlettype": [
      "signal"
     ]
    }
   },
   {
    "box": {
     "id": "filter",
     "maxclass": "newobj",
     "text": "biquad~",
     "numinlets": 6,
     "numoutlets": 1,
     "patching_rect": [
      200.0,
      100.0,
      120.0,
      22.0
     ],
     "outlettype": [
      "signal"
     ]
    }
   },
   {
    "box": {
     "id": "memory",
     "maxclass": "newobj",
     "text": "tapin~ 20",
     "numinlets": 1,
     "numoutlets": 1,
     "patching_rect": [
      300.0,
      140.0,
      120.0,
      22.0
     ],
     "outlettype": [
      "tapconnect"
     ]
    }
   },
   {
    "box": {
     "id": "echo",
     "maxclass": "newobj",
     "text": "tapout~ 8",
     "numinlets": 1,
     "numoutlets": 1,
     "patching_rect": [
      300.0,
      180.0,
      120.0,
      22.0
     ],
     "outlettype": [
      "signal"
     ]
    }
   },
   {
    "box": {
     "id": "mix",
     "maxclass": "newobj",
     "text": "+~",
     "numinlets": 2,
     "numoutlets": 1,
     "patching_rect": [
      200.0,
      220.0,
      120.0,
      22.0
     ],
     "outlettype": [
      "signal"
     ]
    }
   },
   {
    "box": {
     "id": "out",
     "maxclass": "newobj",
     "text": "dac~",
     "numinlets": 2,
     "numoutlets": 0,
     "patching_rect": [
      200.0,
      260.0,
      120.0,
      22.0
     ]
    }
   }
  ],
  "lines": [
   {
    "patchline": {
     "source": [
      "lb",
      0
     ],
     "destination": [
      "coefficients",
      0
     ]
    }
   },
   {
    "patchline": {
     "source": [
      "coefficients",
      0
     ],
     "destination": [
      "filter",
      0
     ]
    }
   },
   {
    "patchline": {
     "source": [
      "step",
      0
     ],
     "destination": [
      "filter",
      0
     ]
    }
   },
   {
    "patchline": {
     "source": [
      "filter",
      0
     ],
     "destination": [
      "memory",
      0
     ]
    }
   },
   {
    "patchline": {
     "source": [
      "memory",
      0
     ],
     "destination": [
      "echo",
      0
     ]
    }
   },
   {
    "patchline": {
     "source": [
      "filter",
      0
     ],
     "destination": [
      "mix",
      0
     ]
    }
   },
   {
    "patchline": {
     "source": [
      "echo",
      0
     ],
     "destination": [
      "mix",
      1
     ]
    }
   },
   {
    "patchline": {
     "source": [
      "mix",
      0
     ],
     "destination": [
      "out",
      0
     ]
    }
   },
   {
    "patchline": {
     "source": [
      "mix",
      0
     ],
     "destination": [
      "out",
      1
     ]
    }
   }
  ]
 }
}
