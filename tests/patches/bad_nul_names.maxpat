{
    "patcher": {
        "fileversion": 1,
        "boxes": [
            {"box": {"id": "nul\u0000name", "maxclass": "newobj", "text": "t b", "numinlets": 1, "numoutlets": 1, "outlettype": ["bang"], "patching_rect": [20.0, 60.0, 30.0, 22.0]}},
            {"box": {"id": "nul", "maxclass": "message", "text": "bang", "numinlets": 2, "numoutlets": 1, "outlettype": [""], "patching_rect": [20.0, 20.0, 40.0, 22.0]}}
        ],
        "lines": [
            {"patchline": {"source": ["nul", 0], "destination": ["nul\u0000name", 0]}},
            {"patchline": {"source": ["nul\u0000other", 0], "destination": ["nul", 0]}}
        ]
    }
}
