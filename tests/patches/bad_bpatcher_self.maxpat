{
 "patcher": {
  "fileversion": 1,
  "rect": [
   0.0,
   0.0,
   300.0,
   200.0
  ],
  "boxes": [
   {
    "box": {
     "id": "obj-1",
     "maxclass": "bpatcher",
     "name": "bad_bpatcher_self.maxpat",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      10.0,
      10.0,
      200.0,
      100.0
     ]
    }
   }
  ],
  "lines": []
 }
}
