// The records behind patchers, the host's box objects and patch cords (patching/): what each
// object's struct holds. patchers.cpp makes and frees patchers, patcher_boxes.cpp boxes,
// patch_lines.cpp cords.
#pragma once

#include "jpatcher_api.h"
#include "objects/patch_box_record.h"

#include <cstddef>
#include <unordered_set>

namespace maxhost {

// PatchLineRecord: patch_lines.cpp. A cord between two objects of one patcher, kept in the
// patcher's list in the order the cords were made. Its patchline object is made the first time
// someone asks for it, as a plain object's box is.
struct PatchLineRecord {
    t_object *patcher = nullptr;
    t_object *src = nullptr; // the objects (not their boxes)
    long outlet = 0;
    t_object *dst = nullptr;
    long inlet = 0;
    t_object *line = nullptr; // the patchline object, or null until asked for
    PatchLineRecord *prev = nullptr;
    PatchLineRecord *next = nullptr;
    bool hidden = false;
    t_jrgba color{0.2, 0.2, 0.2, 1.0};
};

// PatcherObject: patchers.cpp. The attributes that are plain values live in the struct, read
// and set as any class attribute at its offset; what the patcher counts and links lives in its
// record.
struct PatcherRecord;
struct PatcherObject {
    t_object ob;
    PatcherRecord *d;
    char locked;
    char presentation;
    char openinpresentation;
    char dirty;
    char bglocked;
    char bghidden;
    char fghidden;
    char imprint;
    t_symbol *title;
    t_symbol *name;
    t_symbol *filename;
    t_symbol *filepath;
    t_symbol *default_fontname;
    double default_fontsize;
    t_atom_long default_fontface;
    double rect[4];
    double defrect[4];
    double bgcolor[4];
    double editing_bgcolor[4];
    double locked_bgcolor[4];
    double gridsize[2];
};

struct PatcherRecord {
    t_object *owner = nullptr; // the object whose box holds this patcher, or null at the top
    t_object *first = nullptr; // the objects of its boxes, in the patcher's order
    t_object *last = nullptr;
    long count = 0;
    PatchLineRecord *firstLine = nullptr;
    PatchLineRecord *lastLine = nullptr;
    long nextId = 1;                    // for "obj-N" ids
    std::unordered_set<t_symbol *> ids; // every box's, so a new one is unique
    t_dictionary *defaults = nullptr;   // patcher_setdefault's values, made on first use
    bool freeing = false;
    // Every live patcher in the order made, for patcher_eachdo (patchers.cpp keeps the chain).
    PatcherObject *prevPatcher = nullptr;
    PatcherObject *nextPatcher = nullptr;
};

// HostBoxObject: patcher_boxes.cpp. The box that holds a plain (non-UI) object: a t_jbox
// first, as every box has, then the object it holds.
struct HostBoxObject {
    t_jbox box;
    t_object *object; // null once the object has gone
    double textcolor[4];
    double bgcolor[4];
};

// PatchLineObject: patch_lines.cpp.
struct PatchLineObject {
    t_object ob;
    PatchLineRecord *d; // null once the cord has gone
};

} // namespace maxhost
