{
 "patcher": {
  "fileversion": 1,
  "boxes": [
   {
    "box": {
     "id": "obj-1",
     "maxclass": "newobj",
     "text": "loadbang",
     "numinlets": 1,
     "numoutlets": 1,
     "patching_rect": [20.0, 20.0, 60.0, 22.0]
    }
   },
   {
    "box": {
     "id": "obj-2",
     "maxclass": "message",
     "text": "hello #1",
     "numinlets": 2,
     "numoutlets": 1,
     "patching_rect": [20.0, 60.0, 60.0, 22.0]
    }
   }
  ],
  "lines": [
   {
    "patchline": {
     "source": ["obj-1", 0],
     "destination": ["obj-2", 0]
    }
   }
  ]
 }
}
