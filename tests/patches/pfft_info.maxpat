{
 "patcher": {
  "fileversion": 1,
  "rect": [
   0.0,
   26.0,
   520.0,
   320.0
  ],
  "boxes": [
   {
    "box": {
     "id": "about",
     "maxclass": "comment",
     "numinlets": 1,
     "numoutlets": 0,
     "patching_rect": [
      15.0,
      0.0,
      120.0,
      22.0
     ],
     "text": "fftinfo~ reports its pfft~'s frames at audio start and at a bang from in 1; fftin~ 1 passes through to fftout~ 1"
    }
   },
   {
    "box": {
     "id": "fin",
     "maxclass": "newobj",
     "numinlets": 1,
     "numoutlets": 3,
     "patching_rect": [
      15.0,
      30.0,
      120.0,
      22.0
     ],
     "text": "fftin~ 1",
     "outlettype": [
      "signal",
      "signal",
      "signal"
     ]
    }
   },
   {
    "box": {
     "id": "fout",
     "maxclass": "newobj",
     "numinlets": 2,
     "numoutlets": 0,
     "patching_rect": [
      15.0,
      150.0,
      120.0,
      22.0
     ],
     "text": "fftout~ 1"
    }
   },
   {
    "box": {
     "id": "in",
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 1,
     "patching_rect": [
      200.0,
      30.0,
      120.0,
      22.0
     ],
     "text": "in 1",
     "outlettype": [
      ""
     ]
    }
   },
   {
    "box": {
     "id": "info",
     "maxclass": "newobj",
     "numinlets": 1,
     "numoutlets": 4,
     "patching_rect": [
      200.0,
      70.0,
      120.0,
      22.0
     ],
     "text": "fftinfo~",
     "outlettype": [
      "int",
      "int",
      "int",
      "int"
     ]
    }
   },
   {
    "box": {
     "id": "p1",
     "maxclass": "newobj",
     "numinlets": 1,
     "numoutlets": 0,
     "patching_rect": [
      200.0,
      120.0,
      120.0,
      22.0
     ],
     "text": "print size"
    }
   },
   {
    "box": {
     "id": "p2",
     "maxclass": "newobj",
     "numinlets": 1,
     "numoutlets": 0,
     "patching_rect": [
      280.0,
      120.0,
      120.0,
      22.0
     ],
     "text": "print bins"
    }
   },
   {
    "box": {
     "id": "p3",
     "maxclass": "newobj",
     "numinlets": 1,
     "numoutlets": 0,
     "patching_rect": [
      360.0,
      120.0,
      120.0,
      22.0
     ],
     "text": "print hop"
    }
   },
   {
    "box": {
     "id": "p4",
     "maxclass": "newobj",
     "numinlets": 1,
     "numoutlets": 0,
     "patching_rect": [
      440.0,
      120.0,
      120.0,
      22.0
     ],
     "text": "print full"
    }
   }
  ],
  "lines": [
   {
    "patchline": {
     "source": [
      "fin",
      0
     ],
     "destination": [
      "fout",
      0
     ]
    }
   },
   {
    "patchline": {
     "source": [
      "fin",
      1
     ],
     "destination": [
      "fout",
      1
     ]
    }
   },
   {
    "patchline": {
     "source": [
      "in",
      0
     ],
     "destination": [
      "info",
      0
     ]
    }
   },
   {
    "patchline": {
     "source": [
      "info",
      0
     ],
     "destination": [
      "p1",
      0
     ]
    }
   },
   {
    "patchline": {
     "source": [
      "info",
      1
     ],
     "destination": [
      "p2",
      0
     ]
    }
   },
   {
    "patchline": {
     "source": [
      "info",
      2
     ],
     "destination": [
      "p3",
      0
     ]
    }
   },
   {
    "patchline": {
     "source": [
      "info",
      3
     ],
     "destination": [
      "p4",
      0
     ]
    }
   }
  ]
 }
}