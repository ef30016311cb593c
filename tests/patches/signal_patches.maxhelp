{
 "patcher": {
  "fileversion": 1,
  "rect": [
   100.0,
   100.0,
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
      15.0,
      120.0,
      22.0
     ],
     "text": "Signal objects in a help patch: each tab runs with dsp on"
    }
   },
   {
    "box": {
     "id": "tone",
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      15.0,
      50.0,
      120.0,
      22.0
     ],
     "text": "p tone",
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
         "text": "A 250 Hz tone through biquad~ (a two-point average, set by the loadbang), halved, to dac~"
        }
       },
       {
        "box": {
         "id": "lb",
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 1,
         "patching_rect": [
          15.0,
          30.0,
          120.0,
          22.0
         ],
         "text": "loadbang",
         "outlettype": [
          "bang"
         ]
        }
       },
       {
        "box": {
         "id": "coefficients",
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "patching_rect": [
          15.0,
          60.0,
          120.0,
          22.0
         ],
         "text": "0.5 0.5 0. 0. 0.",
         "outlettype": [
          ""
         ]
        }
       },
       {
        "box": {
         "id": "osc",
         "maxclass": "newobj",
         "numinlets": 2,
         "numoutlets": 1,
         "patching_rect": [
          200.0,
          30.0,
          120.0,
          22.0
         ],
         "text": "cycle~ 250",
         "outlettype": [
          "signal"
         ]
        }
       },
       {
        "box": {
         "id": "filter",
         "maxclass": "newobj",
         "numinlets": 6,
         "numoutlets": 1,
         "patching_rect": [
          200.0,
          90.0,
          120.0,
          22.0
         ],
         "text": "biquad~",
         "outlettype": [
          "signal"
         ]
        }
       },
       {
        "box": {
         "id": "gain",
         "maxclass": "newobj",
         "numinlets": 2,
         "numoutlets": 1,
         "patching_rect": [
          200.0,
          130.0,
          120.0,
          22.0
         ],
         "text": "*~ 0.5",
         "outlettype": [
          "signal"
         ]
        }
       },
       {
        "box": {
         "id": "level",
         "maxclass": "number~",
         "numinlets": 2,
         "numoutlets": 2,
         "patching_rect": [
          320.0,
          170.0,
          120.0,
          22.0
         ],
         "outlettype": [
          "signal",
          "float"
         ]
        }
       },
       {
        "box": {
         "id": "out",
         "maxclass": "newobj",
         "numinlets": 2,
         "numoutlets": 0,
         "patching_rect": [
          200.0,
          200.0,
          120.0,
          22.0
         ],
         "text": "dac~ 1 2"
        }
       },
       {
        "box": {
         "id": "dacnote",
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          280.0,
          200.0,
          120.0,
          22.0
         ],
         "text": "dac~ where Max's help would show ezdac~"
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
          "osc",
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
          "gain",
          0
         ]
        }
       },
       {
        "patchline": {
         "source": [
          "gain",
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
          "gain",
          0
         ],
         "destination": [
          "out",
          1
         ]
        }
       },
       {
        "patchline": {
         "source": [
          "gain",
          0
         ],
         "destination": [
          "level",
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
     "id": "voices",
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      90.0,
      50.0,
      120.0,
      22.0
     ],
     "text": "p voices",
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
         "text": "Four voices of poly_voice (beside this file): each plays the frequency of its note"
        }
       },
       {
        "box": {
         "id": "lb",
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 1,
         "patching_rect": [
          15.0,
          30.0,
          120.0,
          22.0
         ],
         "text": "loadbang",
         "outlettype": [
          "bang"
         ]
        }
       },
       {
        "box": {
         "id": "notes",
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "patching_rect": [
          15.0,
          60.0,
          120.0,
          22.0
         ],
         "text": "note 250 1, note 500 1, note 125 1, note 0 1",
         "outlettype": [
          ""
         ]
        }
       },
       {
        "box": {
         "id": "dc",
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 1,
         "patching_rect": [
          250.0,
          60.0,
          120.0,
          22.0
         ],
         "text": "sig~ 0.25",
         "outlettype": [
          "signal"
         ]
        }
       },
       {
        "box": {
         "id": "poly",
         "maxclass": "newobj",
         "numinlets": 2,
         "numoutlets": 4,
         "patching_rect": [
          15.0,
          100.0,
          120.0,
          22.0
         ],
         "text": "poly~ poly_voice 4",
         "outlettype": [
          "signal",
          "signal",
          "",
          ""
         ]
        }
       },
       {
        "box": {
         "id": "level",
         "maxclass": "number~",
         "numinlets": 2,
         "numoutlets": 2,
         "patching_rect": [
          15.0,
          140.0,
          120.0,
          22.0
         ],
         "outlettype": [
          "signal",
          "float"
         ]
        }
       },
       {
        "box": {
         "id": "out",
         "maxclass": "newobj",
         "numinlets": 2,
         "numoutlets": 0,
         "patching_rect": [
          200.0,
          180.0,
          120.0,
          22.0
         ],
         "text": "dac~"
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
          "notes",
          0
         ]
        }
       },
       {
        "patchline": {
         "source": [
          "notes",
          0
         ],
         "destination": [
          "poly",
          0
         ]
        }
       },
       {
        "patchline": {
         "source": [
          "dc",
          0
         ],
         "destination": [
          "poly",
          0
         ]
        }
       },
       {
        "patchline": {
         "source": [
          "poly",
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
          "poly",
          1
         ],
         "destination": [
          "out",
          1
         ]
        }
       },
       {
        "patchline": {
         "source": [
          "poly",
          0
         ],
         "destination": [
          "level",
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
     "id": "transform",
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      165.0,
      50.0,
      120.0,
      22.0
     ],
     "text": "p transform",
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
         "text": "pfft~ pfft_identity 16 4 gives its input back once its frames cover it"
        }
       },
       {
        "box": {
         "id": "dc",
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 1,
         "patching_rect": [
          15.0,
          30.0,
          120.0,
          22.0
         ],
         "text": "sig~ 0.8",
         "outlettype": [
          "signal"
         ]
        }
       },
       {
        "box": {
         "id": "fft",
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 1,
         "patching_rect": [
          15.0,
          70.0,
          120.0,
          22.0
         ],
         "text": "pfft~ pfft_identity 16 4",
         "outlettype": [
          "signal"
         ]
        }
       },
       {
        "box": {
         "id": "out",
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          110.0,
          120.0,
          22.0
         ],
         "text": "dac~ 1"
        }
       }
      ],
      "lines": [
       {
        "patchline": {
         "source": [
          "dc",
          0
         ],
         "destination": [
          "fft",
          0
         ]
        }
       },
       {
        "patchline": {
         "source": [
          "fft",
          0
         ],
         "destination": [
          "out",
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
     "id": "stereo",
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      255.0,
      50.0,
      120.0,
      22.0
     ],
     "text": "p stereo",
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
         "text": "A stereo pair packed to one multichannel cord, scaled by mc.*~ with the gain its bpatcher sets, to mc.dac~"
        }
       },
       {
        "box": {
         "id": "left",
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 1,
         "patching_rect": [
          15.0,
          30.0,
          120.0,
          22.0
         ],
         "text": "sig~ 0.25",
         "outlettype": [
          "signal"
         ]
        }
       },
       {
        "box": {
         "id": "right",
         "maxclass": "newobj",
         "numinlets": 2,
         "numoutlets": 1,
         "patching_rect": [
          120.0,
          30.0,
          120.0,
          22.0
         ],
         "text": "cycle~ 250",
         "outlettype": [
          "signal"
         ]
        }
       },
       {
        "box": {
         "id": "setting",
         "maxclass": "bpatcher",
         "numinlets": 0,
         "numoutlets": 1,
         "patching_rect": [
          250.0,
          30.0,
          120.0,
          22.0
         ],
         "outlettype": [
          ""
         ],
         "embed": 1,
         "patcher": {
          "fileversion": 1,
          "rect": [
           0.0,
           0.0,
           200.0,
           100.0
          ],
          "boxes": [
           {
            "box": {
             "id": "lb",
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 1,
             "patching_rect": [
              15.0,
              15.0,
              120.0,
              22.0
             ],
             "text": "loadbang",
             "outlettype": [
              "bang"
             ]
            }
           },
           {
            "box": {
             "id": "half",
             "maxclass": "message",
             "numinlets": 2,
             "numoutlets": 1,
             "patching_rect": [
              15.0,
              45.0,
              120.0,
              22.0
             ],
             "text": "0.5",
             "outlettype": [
              ""
             ]
            }
           },
           {
            "box": {
             "id": "g",
             "maxclass": "outlet",
             "numinlets": 1,
             "numoutlets": 0,
             "patching_rect": [
              15.0,
              75.0,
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
              "half",
              0
             ]
            }
           },
           {
            "patchline": {
             "source": [
              "half",
              0
             ],
             "destination": [
              "g",
              0
             ]
            }
           }
          ]
         }
        }
       },
       {
        "box": {
         "id": "pack",
         "maxclass": "newobj",
         "numinlets": 2,
         "numoutlets": 1,
         "patching_rect": [
          15.0,
          130.0,
          120.0,
          22.0
         ],
         "text": "mc.pack~ 2",
         "outlettype": [
          "multichannelsignal"
         ]
        }
       },
       {
        "box": {
         "id": "scale",
         "maxclass": "newobj",
         "numinlets": 2,
         "numoutlets": 1,
         "patching_rect": [
          15.0,
          170.0,
          120.0,
          22.0
         ],
         "text": "mc.*~ 1",
         "outlettype": [
          "multichannelsignal"
         ]
        }
       },
       {
        "box": {
         "id": "split",
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 2,
         "patching_rect": [
          15.0,
          210.0,
          120.0,
          22.0
         ],
         "text": "mc.unpack~ 2",
         "outlettype": [
          "signal",
          "signal"
         ]
        }
       },
       {
        "box": {
         "id": "out",
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          200.0,
          210.0,
          120.0,
          22.0
         ],
         "text": "mc.dac~"
        }
       }
      ],
      "lines": [
       {
        "patchline": {
         "source": [
          "left",
          0
         ],
         "destination": [
          "pack",
          0
         ]
        }
       },
       {
        "patchline": {
         "source": [
          "right",
          0
         ],
         "destination": [
          "pack",
          1
         ]
        }
       },
       {
        "patchline": {
         "source": [
          "setting",
          0
         ],
         "destination": [
          "scale",
          1
         ]
        }
       },
       {
        "patchline": {
         "source": [
          "pack",
          0
         ],
         "destination": [
          "scale",
          0
         ]
        }
       },
       {
        "patchline": {
         "source": [
          "scale",
          0
         ],
         "destination": [
          "split",
          0
         ]
        }
       },
       {
        "patchline": {
         "source": [
          "scale",
          0
         ],
         "destination": [
          "out",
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