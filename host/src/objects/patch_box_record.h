// Where an object stands in a patcher: the record a patcher keeps on each object it holds in a
// box (patching/patcher_boxes.cpp makes and frees it). Kept here, with the other records every
// room reads, because object_obex_lookup answers "#P" and "#B" from it (objects/obex.cpp) and
// object_free takes an object out of its patcher (lifetime/object_lifetime.cpp).
#pragma once

#include "ext.h"

#include <string>
#include <vector>

namespace maxhost {

struct PatchLineRecord;

struct PatchBoxRecord {
    t_object *patcher = nullptr; // the patcher holding the box; set while the object is made
    // The box: the object itself for a UI object (its struct starts with a t_jbox), otherwise
    // a box object the host makes the first time someone asks for it (walking, "#B",
    // notifications), so that a patch of a million plain boxes holds no second object each.
    t_object *box = nullptr;
    t_object *prev = nullptr; // the objects before and after this one in the patcher's order
    t_object *next = nullptr;
    bool inList = false;                  // false while the object's creation function runs
    bool leaving = false;                 // being taken out of its patcher
    t_symbol *maxclass = nullptr;         // "newobj" for a plain object box
    t_symbol *id = nullptr;               // "obj-N", unique in its patcher, as files save it
    std::string text;                     // the box text, as a file saves it
    std::vector<PatchLineRecord *> lines; // the cords out of and into this box
    t_object *subpatcher = nullptr;       // the patcher this object holds, if any
};

// What rooms below patching/ ask of it, through functions it installs
// (objects/patch_box_hooks.cpp keeps them):
// - the box of an object in a patcher, made when it has none yet; "#B" answers through it;
// - news that a box attribute of an object in a patcher changed, for the patcher's listeners.
using BoxOfObjectFn = t_object *(*)(t_object *);
using BoxChangedFn = void (*)(t_object *x, t_symbol *attribute);
void setBoxOfObject(BoxOfObjectFn fn);
void setBoxChanged(BoxChangedFn fn);
t_object *boxOfObjectThroughHook(t_object *x); // null when none is installed
void boxAttributeChanged(t_object *x, t_symbol *attribute);

} // namespace maxhost
