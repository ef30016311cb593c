// What the files of patching/ share: finding a patcher's records, the box of an object and the
// object of a box, joining and leaving a patcher, and telling a patcher's listeners.
#pragma once

#include "jpatcher_api.h"
#include "patching/patching_records.h"

#include <string>
#include <vector>

namespace maxhost {

// patchers.cpp
t_class *patcherClass();
bool isPatcher(const void *x);
// The patcher's object and record; null when p is no patcher.
PatcherObject *asPatcher(t_object *p);
// A patcher's clients (object_attach_byptr and jpatcher_addboxlistener) hear msg with data.
void notifyPatcher(t_object *patcher, t_symbol *msg, void *data);
// The live patchers that are in no box (a file's, a script's), oldest first.
std::vector<t_object *> topPatchers();
// Marks the patcher changed, as editing it does, and tells its clients once it becomes so.
void markPatcherDirty(t_object *patcher);

// patcher_scripting.cpp: the patcher's messages that make, join and free boxes.
void addScriptingMethods(t_class *c);

// patcher_boxes.cpp
t_class *hostBoxClass();
bool isHostBox(const void *x);
// Where an object stands in a patcher, or null.
PatchBoxRecord *boxRecordOf(t_object *object);
// The object a box holds (the box itself for a UI object); null for anything else.
t_object *objectOfBox(t_object *box);
// The object's box, made now for a plain object that has none yet; null when x is in no
// patcher or memory runs out.
t_object *boxOfObject(t_object *object);
// The object being made takes the patcher of maxhost_set_pending_patcher (lifetime/).
void takePendingPatcher(t_object *x);
// Puts x (made already) into the patcher as its last box. False when memory runs out.
// id: the box's id as a file saved it; null (or one taken) gives the next "obj-N".
bool joinPatcher(t_object *patcher, t_object *x, t_symbol *maxclass, const char *text,
                 t_symbol *id);
// The object of the box whose scripting name is `name`, or null.
t_object *namedObject(t_object *patcher, t_symbol *name);
// The patcher as a patch file holds it ("boxes", "lines", its subpatchers within).
std::string patcherJson(t_object *patcher);
// Takes x out of its patcher: its cords go, the patcher's clients hear "free" with the box,
// the host's box object goes (never the object). Nothing for an object in no patcher.
void leavePatcher(t_object *x);
// The box's id in its patcher ("obj-N").
t_symbol *boxId(t_object *x);

// patch_lines.cpp
t_class *patchLineClass();
bool isPatchLine(const void *x);
// A cord of the patcher that holds both objects, joined and recorded. MAX_ERR_DUPLICATE when
// that cord is there already.
t_max_err connectInPatcher(t_object *src, long outlet, t_object *dst, long inlet, bool hidden);
t_max_err disconnectInPatcher(t_object *src, long outlet, t_object *dst, long inlet);
// Removes the record (and the cord, and its patchline object): for leavePatcher.
void dropLine(PatchLineRecord *line);
// The record's patchline object, made now when it has none.
t_object *lineObjectOf(PatchLineRecord *line);

} // namespace maxhost
