{
  "patcher": {
    "fileversion": 1,
    "rect": [0, 0, 400, 300],
    "boxes": [
      {"box": {"id": "obj-1", "maxclass": "bpatcher", "name": "missing_demo.maxpat", "numinlets": 0, "numoutlets": 0, "patching_rect": [10, 10, 120, 80]}},
      {"box": {"id": "obj-2", "maxclass": "newobj", "text": "demo.uitoggle", "numinlets": 1, "numoutlets": 2, "outlettype": ["", ""], "patching_rect": [150, 10, 30, 30]}},
      {"box": {"id": "obj-3", "varname": "red", "maxclass": "demo.uitoggle", "numinlets": 1, "numoutlets": 2, "outlettype": ["", ""], "patching_rect": [200, 10, 40, 40], "bgcolor": [1, 0, 0, 1]}},
      {"box": {"id": "obj-4", "maxclass": "comment", "text": "toggles", "numinlets": 1, "numoutlets": 0, "patching_rect": [150, 60, 60, 20]}}
    ],
    "lines": []
  }
}
