// Patcher objects: their class and attributes, the jpatcher_* calls that read and set them,
// walking up to the parent and top patchers, and freeing a patcher with its boxes.
#include "objects/nobox_class.h"
#include "objects/object_model.h"
#include "objects/registration.h"
#include "patching/patching.h"

#include "ext_obex_util.h"
#include "maxhost/host.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

namespace maxhost {

namespace {

// Null until the class is made; until then isPatcher answers false for everything.
t_class *patcher_class = nullptr;
// The chain of live patchers, oldest first; kept in the records so joining and leaving it
// costs the same however many patchers a patch holds.
PatcherObject *first_patcher = nullptr;
PatcherObject *last_patcher = nullptr;

// Adds p at the end of the chain, which keeps it oldest first. The record p->d must exist already,
// because the links live in it.
void chainPatcher(PatcherObject *p) {
    p->d->prevPatcher = last_patcher;
    if (last_patcher)
        last_patcher->d->nextPatcher = p;
    else
        first_patcher = p;
    last_patcher = p;
}

// Each line picks the place that pointed at p: a neighbour's link, or the chain's end when there
// is no neighbour. With A, B, C chained, taking out B makes A's next C and C's previous A; taking
// out a lone patcher sets both ends to null. The links in p's own record keep their old values, so
// the record must not be walked from afterwards.
void unchainPatcher(PatcherObject *p) {
    PatcherRecord *r = p->d;
    (r->prevPatcher ? r->prevPatcher->d->nextPatcher : first_patcher) = r->nextPatcher;
    (r->nextPatcher ? r->nextPatcher->d->prevPatcher : last_patcher) = r->prevPatcher;
}

void *patcherNewMethod(t_symbol *, long, t_atom *) {
    auto *p = static_cast<PatcherObject *>(object_alloc(patcherClass()));
    if (!p)
        return nullptr;
    // The nothrow form gives null instead of throwing, so running out of memory ends in the test
    // below and no exception leaves a method called through C.
    p->d = new (std::nothrow) PatcherRecord;
    if (!p->d) {
        // The free method runs with d null here and returns at its first test, so it does not try
        // to unchain a patcher that never joined the chain.
        object_free(p);
        return nullptr;
    }
    // The empty symbol stands for "not set", never null: jpatcher_get_title compares against it,
    // and callers can read s_name without a test.
    t_symbol *empty = gensym("");
    p->title = p->name = p->filename = p->filepath = empty;
    p->default_fontname = gensym("Arial");
    p->default_fontsize = 12.;
    // Only width and height are set, 640 by 480; left and top stay as object_alloc left them.
    // defrect then starts as a copy and changes on its own from there.
    p->rect[2] = 640.;
    p->rect[3] = 480.;
    for (int i = 0; i < 4; ++i)
        p->defrect[i] = p->rect[i];
    const double white[4] = {1., 1., 1., 1.};
    for (int i = 0; i < 4; ++i)
        p->bgcolor[i] = p->editing_bgcolor[i] = p->locked_bgcolor[i] = white[i];
    p->gridsize[0] = p->gridsize[1] = 15.;
    p->locked = 1; // as a patch opens; headless, nothing edits it
    // Joins the chain last, when the record and the fields are filled in, so a walk such as
    // topPatchers does not meet a half-made patcher.
    chainPatcher(p);
    return p;
}

// Its boxes go first, the newest first (their objects' free functions may still look at the
// older boxes), then what the patcher itself holds.
void patcherFreeMethod(PatcherObject *p) {
    if (!p->d)
        return;
    // Set before the first box goes, so that code reaching the record during the loop can tell
    // that the patcher is on its way out.
    p->d->freeing = true;
    // The list is read anew on each pass, because freeing an object is expected to take it out of
    // the patcher and so change d->last. The loop ends only if each pass removes the last box,
    // which is why one that is still there is taken out by hand. After object_free, r is only
    // tested for null and not read through, since its record may be gone.
    while (t_object *last = p->d->last) {
        PatchBoxRecord *r = boxRecordOf(last);
        const t_object *before = p->d->last;
        object_free(last);
        // An object someone else keeps alive (object_retain) leaves the patcher all the same.
        if (p->d->last == before && r)
            leavePatcher(last);
    }
    // The box that held this patcher would otherwise keep a pointer to freed memory, which writing
    // the parent as JSON would follow. It is cleared only if it still points here, so a different
    // patcher put in its place stays.
    if (PatchBoxRecord *r = boxRecordOf(p->d->owner))
        if (r->subpatcher == &p->ob)
            r->subpatcher = nullptr;
    if (p->d->defaults)
        object_free(p->d->defaults);
    // Must come before the delete: the links it reads are in the record.
    unchainPatcher(p);
    delete p->d;
    // From here on asPatcher answers null for this object, and a second run of this method would
    // return at once.
    p->d = nullptr;
}

// Wraps the one value in an atom on the stack and passes it to maxhost_hand_out_atoms, which fills
// the caller's ac and av. The getters below share this and handOutLong.
t_max_err handOutObject(t_object *value, long *ac, t_atom **av) {
    t_atom a;
    atom_setobj(&a, value);
    return maxhost_hand_out_atoms(&a, 1, ac, av);
}

t_max_err handOutLong(t_atom_long value, long *ac, t_atom **av) {
    t_atom a;
    atom_setlong(&a, value);
    return maxhost_hand_out_atoms(&a, 1, ac, av);
}

// EXPR is pasted into the body, so it can use p, ac and av by those names. The cast to void keeps
// the compiler quiet for getFileVersion, whose expression does not use p.
#define MAXHOST_PATCHER_GETTER(NAME, EXPR)                                                         \
    t_max_err NAME(t_object *x, t_object *, long *ac, t_atom **av) {                               \
        t_object *p = x;                                                                           \
        (void)p;                                                                                   \
        return EXPR;                                                                               \
    }
// These values are worked out at each read through the public jpatcher_* calls, so the attribute
// and the call give the same answer. Reading box, firstobject or lastobject can create the host's
// box object for a plain object that had none, and firstline likewise its patchline object.
MAXHOST_PATCHER_GETTER(getBox, handOutObject(jpatcher_get_box(p), ac, av))
MAXHOST_PATCHER_GETTER(getCount, handOutLong(jpatcher_get_count(p), ac, av))
MAXHOST_PATCHER_GETTER(getFirstObject, handOutObject(jpatcher_get_firstobject(p), ac, av))
MAXHOST_PATCHER_GETTER(getLastObject, handOutObject(jpatcher_get_lastobject(p), ac, av))
MAXHOST_PATCHER_GETTER(getFirstLine, handOutObject(jpatcher_get_firstline(p), ac, av))
MAXHOST_PATCHER_GETTER(getParent, handOutObject(jpatcher_get_parentpatcher(p), ac, av))
MAXHOST_PATCHER_GETTER(getTop, handOutObject(jpatcher_get_toppatcher(p), ac, av))
MAXHOST_PATCHER_GETTER(getFileVersion, handOutLong(JPATCHER_API_CURRENT_FILE_VERSION, ac, av))
#undef MAXHOST_PATCHER_GETTER

// The title follows the name until someone sets it.
t_max_err getTitle(t_object *x, t_object *, long *ac, t_atom **av) {
    t_atom a;
    atom_setsym(&a, jpatcher_get_title(x));
    return maxhost_hand_out_atoms(&a, 1, ac, av);
}

// There is no setter, and the two opaque flags refuse setting both from code and by the user.
void addReadOnly(t_class *c, const char *name, const char *type, method get) {
    class_addattr(
        c, attribute_new(name, gensym(type), ATTR_SET_OPAQUE | ATTR_SET_OPAQUE_USER, get, nullptr));
}

t_class *makePatcherClass() {
    t_class *c = noboxClass(patcher_class, "jpatcher", asMethod(patcherNewMethod),
                            asMethod(patcherFreeMethod), sizeof(PatcherObject));
    // patcherClass comes through here on each call, so the presence of "locked", the first
    // attribute added below, tells that the class is already filled in. Without the test the
    // attributes and scripting methods would be added again each time; if "locked" is renamed or
    // moved down, this test must follow.
    if (!c || class_attr_get(c, gensym("locked")))
        return c;
    CLASS_ATTR_CHAR(c, "locked", 0, PatcherObject, locked);
    CLASS_ATTR_CHAR(c, "presentation", 0, PatcherObject, presentation);
    CLASS_ATTR_CHAR(c, "openinpresentation", 0, PatcherObject, openinpresentation);
    CLASS_ATTR_CHAR(c, "dirty", 0, PatcherObject, dirty);
    CLASS_ATTR_CHAR(c, "bglocked", 0, PatcherObject, bglocked);
    CLASS_ATTR_CHAR(c, "bghidden", 0, PatcherObject, bghidden);
    CLASS_ATTR_CHAR(c, "fghidden", 0, PatcherObject, fghidden);
    CLASS_ATTR_CHAR(c, "imprint", 0, PatcherObject, imprint);
    CLASS_ATTR_SYM(c, "title", 0, PatcherObject, title);
    // Only reading is replaced: the null setter leaves the default one, which writes the title
    // field. So a read may answer the name while the field itself is still empty.
    CLASS_ATTR_ACCESSORS(c, "title", getTitle, nullptr);
    // The patcher's name and file are set by maxhost_patcher_new straight in the fields, which
    // these flags do not affect.
    const long readOnly = ATTR_SET_OPAQUE | ATTR_SET_OPAQUE_USER;
    CLASS_ATTR_SYM(c, "name", readOnly, PatcherObject, name);
    CLASS_ATTR_SYM(c, "filename", readOnly, PatcherObject, filename);
    CLASS_ATTR_SYM(c, "filepath", readOnly, PatcherObject, filepath);
    CLASS_ATTR_SYM(c, "default_fontname", 0, PatcherObject, default_fontname);
    CLASS_ATTR_DOUBLE(c, "default_fontsize", 0, PatcherObject, default_fontsize);
    CLASS_ATTR_LONG(c, "default_fontface", 0, PatcherObject, default_fontface);
    CLASS_ATTR_DOUBLE_ARRAY(c, "rect", 0, PatcherObject, rect, 4);
    CLASS_ATTR_DOUBLE_ARRAY(c, "defrect", 0, PatcherObject, defrect, 4);
    CLASS_ATTR_DOUBLE_ARRAY(c, "bgcolor", 0, PatcherObject, bgcolor, 4);
    CLASS_ATTR_DOUBLE_ARRAY(c, "editing_bgcolor", 0, PatcherObject, editing_bgcolor, 4);
    CLASS_ATTR_DOUBLE_ARRAY(c, "locked_bgcolor", 0, PatcherObject, locked_bgcolor, 4);
    CLASS_ATTR_DOUBLE_ARRAY(c, "gridsize", 0, PatcherObject, gridsize, 2);
    addReadOnly(c, "box", "object", reinterpret_cast<method>(getBox));
    addReadOnly(c, "count", "long", reinterpret_cast<method>(getCount));
    addReadOnly(c, "firstobject", "object", reinterpret_cast<method>(getFirstObject));
    addReadOnly(c, "lastobject", "object", reinterpret_cast<method>(getLastObject));
    addReadOnly(c, "firstline", "object", reinterpret_cast<method>(getFirstLine));
    addReadOnly(c, "parentpatcher", "object", reinterpret_cast<method>(getParent));
    addReadOnly(c, "toppatcher", "object", reinterpret_cast<method>(getTop));
    addReadOnly(c, "fileversion", "long", reinterpret_cast<method>(getFileVersion));
    addScriptingMethods(c);
    return c;
}

} // namespace

t_class *patcherClass() {
    return makePatcherClass();
}

// Tells only the class. A patcher without its record passes here but not in asPatcher.
bool isPatcher(const void *x) {
    return patcher_class && isInstanceOf(x, patcher_class);
}

// Reading p->d needs no test, because a patcher is chained only after its record is made and
// unchained before the record is deleted. The vector is a snapshot: patchers made or freed later
// do not change it, so a pointer in it can outlive its patcher.
std::vector<t_object *> topPatchers() {
    std::vector<t_object *> top;
    for (PatcherObject *p = first_patcher; p; p = p->d->nextPatcher)
        if (!p->d->owner)
            top.push_back(&p->ob);
    return top;
}

// The gate for the calls below: a null record counts as no patcher, so what comes back can be used
// through d without another test. While a patcher frees its boxes the record is still there, so
// their free functions can still ask it questions.
PatcherObject *asPatcher(t_object *p) {
    if (!isPatcher(p))
        return nullptr;
    auto *po = reinterpret_cast<PatcherObject *>(p);
    return po->d ? po : nullptr;
}

// The notification is skipped when nobody is attached.
void notifyPatcher(t_object *patcher, t_symbol *msg, void *data) {
    if (patcher && hasClients(patcher))
        object_notify(patcher, msg, data);
}

// Only the change from clean to dirty is told: ten edits in a row give one "dirty" message, and
// the next comes after jpatcher_set_dirty has cleared the flag. The flag is set before the clients
// hear, so a client that marks the patcher again returns at the first test instead of notifying in
// a loop.
void markPatcherDirty(t_object *patcher) {
    PatcherObject *p = asPatcher(patcher);
    if (!p || p->dirty)
        return;
    p->dirty = 1;
    notifyPatcher(patcher, gensym("dirty"), nullptr);
}

} // namespace maxhost

using maxhost::asPatcher;
using maxhost::PatcherObject;

extern "C" {

// Runs its work until it has succeeded once. If one of the three classes cannot be made, done
// stays false and the next call tries again.
void maxhost_patching_init(void) {
    static bool done = false;
    if (done)
        return;
    jpatcher_syms_init();
    done = maxhost::patcherClass() && maxhost::hostBoxClass() && maxhost::patchLineClass();
}

// Makes a patcher for a file or script (owner null) or for the object that holds it. A null name
// or an empty path leaves the empty symbols from patcherNewMethod in place.
t_object *maxhost_patcher_new(t_object *owner, const char *name, const char *filepath) {
    maxhost_patching_init();
    if (!maxhost::patcherClass())
        return nullptr;
    auto *p = static_cast<PatcherObject *>(object_new(CLASS_NOBOX, gensym("jpatcher")));
    if (!p)
        return nullptr;
    // The new method fails when it cannot make the record, so d is there whenever object_new gave
    // an object.
    p->d->owner = owner;
    // Joins the two directions: owner lets a walk go up, subpatcher lets the JSON writer go down.
    // An owner that stands in no patcher yet has no record, and then only the upward link is set
    // here.
    if (maxhost::PatchBoxRecord *r = maxhost::boxRecordOf(owner))
        r->subpatcher = &p->ob;
    if (name)
        p->name = gensym(name);
    if (filepath && *filepath) {
        p->filepath = gensym(filepath);
        // The file name is what follows the last slash: "patches/synth.maxpat" gives
        // "synth.maxpat", and a path without a slash is taken whole.
        const char *slash = std::strrchr(filepath, '/');
        p->filename = gensym(slash ? slash + 1 : filepath);
    }
    return &p->ob;
}

int jpatcher_is_patcher(t_object *p) {
    return asPatcher(p) ? 1 : 0;
}

// The record keeps the owning object, not its box, so the box is looked up, and made if needed, at
// each call. Null for a patcher in no box.
t_object *jpatcher_get_box(t_object *p) {
    PatcherObject *po = asPatcher(p);
    return po && po->d->owner ? maxhost::boxOfObject(po->d->owner) : nullptr;
}

// A stored count, not a walk over the boxes. Something that is no patcher also gives 0, like an
// empty patcher.
long jpatcher_get_count(t_object *p) {
    PatcherObject *po = asPatcher(p);
    return po ? po->d->count : 0;
}

t_object *jpatcher_get_firstobject(t_object *p) {
    PatcherObject *po = asPatcher(p);
    return po && po->d->first ? maxhost::boxOfObject(po->d->first) : nullptr;
}

t_object *jpatcher_get_lastobject(t_object *p) {
    PatcherObject *po = asPatcher(p);
    return po && po->d->last ? maxhost::boxOfObject(po->d->last) : nullptr;
}

t_object *jpatcher_get_firstline(t_object *p) {
    PatcherObject *po = asPatcher(p);
    return po && po->d->firstLine ? maxhost::lineObjectOf(po->d->firstLine) : nullptr;
}

// Goes up one level: from the patcher to its owner, then to the patcher that the owner's record
// names. It is null at the top, and also when the owner itself stands in no patcher.
t_object *jpatcher_get_parentpatcher(t_object *p) {
    PatcherObject *po = asPatcher(p);
    if (!po || !po->d->owner)
        return nullptr;
    maxhost::PatchBoxRecord *r = maxhost::boxRecordOf(po->d->owner);
    return r ? r->patcher : nullptr;
}

// The manual's table says null for a top-level patcher; the calls answer the patcher itself
// there, so that a walk up always ends on a patcher (what externals written for Max expect).
t_object *jpatcher_get_toppatcher(t_object *p) {
    if (!asPatcher(p))
        return nullptr;
    t_object *top = p;
    // For C inside B inside A, top goes from C to B to A and stops there, as A has no parent. The
    // walk needs the owners to form no ring.
    while (t_object *parent = jpatcher_get_parentpatcher(top))
        top = parent;
    return top;
}

t_symbol *jpatcher_get_maxclass(t_object *p) {
    return asPatcher(p) ? gensym("jpatcher") : nullptr;
}

// The class of the object holding the patcher, not of the parent patcher; null at the top.
t_symbol *jpatcher_get_parentclass(t_object *p) {
    PatcherObject *po = asPatcher(p);
    return po && po->d->owner ? object_classname(po->d->owner) : nullptr;
}

// FIELD serves both as the struct member and, through #FIELD, as the attribute's name, so the two
// must match the names in makePatcherClass. Getters read the field directly, while setters go
// through the attribute, so a custom setter or listener on it takes part.
#define MAXHOST_CHAR_ACCESSORS(GET, SET, FIELD)                                                    \
    char GET(t_object *p) {                                                                        \
        PatcherObject *po = asPatcher(p);                                                          \
        return po ? po->FIELD : 0;                                                                 \
    }                                                                                              \
    t_max_err SET(t_object *p, char c) {                                                           \
        return asPatcher(p) ? object_attr_setchar(p, gensym(#FIELD), c)                            \
                            : t_max_err(MAX_ERR_INVALID_PTR);                                      \
    }
// The getters answer 0 both for "off" and for something that is no patcher; only the setters
// report the difference, with MAX_ERR_INVALID_PTR.
MAXHOST_CHAR_ACCESSORS(jpatcher_get_locked, jpatcher_set_locked, locked)
MAXHOST_CHAR_ACCESSORS(jpatcher_get_presentation, jpatcher_set_presentation, presentation)
MAXHOST_CHAR_ACCESSORS(jpatcher_get_bglocked, jpatcher_set_bglocked, bglocked)
MAXHOST_CHAR_ACCESSORS(jpatcher_get_bghidden, jpatcher_set_bghidden, bghidden)
MAXHOST_CHAR_ACCESSORS(jpatcher_get_fghidden, jpatcher_set_fghidden, fghidden)
MAXHOST_CHAR_ACCESSORS(jpatcher_get_imprint, jpatcher_set_imprint, imprint)
#undef MAXHOST_CHAR_ACCESSORS

char jpatcher_get_dirty(t_object *p) {
    PatcherObject *po = asPatcher(p);
    return po ? po->dirty : 0;
}

// A value other than zero is stored as 1 and goes through markPatcherDirty, so clients hear it if
// the patcher was clean. Clearing writes the field and tells nobody.
t_max_err jpatcher_set_dirty(t_object *p, char c) {
    PatcherObject *po = asPatcher(p);
    if (!po)
        return MAX_ERR_INVALID_PTR;
    if (c)
        maxhost::markPatcherDirty(p);
    else
        po->dirty = 0;
    return MAX_ERR_NONE;
}

t_symbol *jpatcher_get_title(t_object *p) {
    PatcherObject *po = asPatcher(p);
    if (!po)
        return nullptr;
    // Symbols are unique, so the pointer test is enough. Setting the title to the empty symbol
    // therefore brings the name back.
    return po->title != gensym("") ? po->title : po->name;
}

t_max_err jpatcher_set_title(t_object *p, t_symbol *ps) {
    return asPatcher(p) ? object_attr_setsym(p, gensym("title"), ps)
                        : t_max_err(MAX_ERR_INVALID_PTR);
}

t_symbol *jpatcher_get_name(t_object *p) {
    PatcherObject *po = asPatcher(p);
    return po ? po->name : nullptr;
}

t_symbol *jpatcher_get_filepath(t_object *p) {
    PatcherObject *po = asPatcher(p);
    return po ? po->filepath : nullptr;
}

t_symbol *jpatcher_get_filename(t_object *p) {
    PatcherObject *po = asPatcher(p);
    return po ? po->filename : nullptr;
}

// The rectangle and colour calls do no asPatcher test of their own: the result is whatever the
// attribute functions answer. They convert between the struct and the four doubles kept in the
// patcher.
t_max_err jpatcher_get_rect(t_object *p, t_rect *pr) {
    return object_attr_get_rect(p, gensym("rect"), pr);
}
t_max_err jpatcher_set_rect(t_object *p, t_rect *pr) {
    return object_attr_set_rect(p, gensym("rect"), pr);
}
t_max_err jpatcher_get_defrect(t_object *p, t_rect *pr) {
    return object_attr_get_rect(p, gensym("defrect"), pr);
}
t_max_err jpatcher_set_defrect(t_object *p, t_rect *pr) {
    return object_attr_set_rect(p, gensym("defrect"), pr);
}
t_max_err jpatcher_get_bgcolor(t_object *p, t_jrgba *prgba) {
    return object_attr_getcolor(p, gensym("bgcolor"), prgba);
}
t_max_err jpatcher_set_bgcolor(t_object *p, t_jrgba *prgba) {
    return object_attr_setcolor(p, gensym("bgcolor"), prgba);
}
t_max_err jpatcher_get_locked_bgcolor(t_object *p, t_jrgba *prgba) {
    return object_attr_getcolor(p, gensym("locked_bgcolor"), prgba);
}
t_max_err jpatcher_set_locked_bgcolor(t_object *p, t_jrgba *prgba) {
    return object_attr_setcolor(p, gensym("locked_bgcolor"), prgba);
}
t_max_err jpatcher_get_editing_bgcolor(t_object *p, t_jrgba *prgba) {
    return object_attr_getcolor(p, gensym("editing_bgcolor"), prgba);
}
t_max_err jpatcher_set_editing_bgcolor(t_object *p, t_jrgba *prgba) {
    return object_attr_setcolor(p, gensym("editing_bgcolor"), prgba);
}

// Both pointers are needed; if one is null, neither is written.
t_max_err jpatcher_get_gridsize(t_object *p, double *gridsizeX, double *gridsizeY) {
    PatcherObject *po = asPatcher(p);
    if (!po || !gridsizeX || !gridsizeY)
        return MAX_ERR_INVALID_PTR;
    *gridsizeX = po->gridsize[0];
    *gridsizeY = po->gridsize[1];
    return MAX_ERR_NONE;
}

t_max_err jpatcher_set_gridsize(t_object *p, double gridsizeX, double gridsizeY) {
    if (!asPatcher(p))
        return MAX_ERR_INVALID_PTR;
    // Both numbers go in one list, so the attribute is set once with the whole pair instead of
    // once for each direction.
    t_atom a[2];
    atom_setfloat(a, gridsizeX);
    atom_setfloat(a + 1, gridsizeY);
    return object_attr_setvalueof(p, gensym("gridsize"), 2, a);
}

// Headless: nothing edits a patcher by hand, so every patcher can be saved and none is held
// by a collective.
char jpatcher_get_noedit(t_object *) {
    return 0;
}
char jpatcher_get_cansave(t_object *p) {
    return asPatcher(p) ? 1 : 0;
}
t_object *jpatcher_get_collective(t_object *) {
    return nullptr;
}
// The object that holds the patcher (a subpatcher box's object), null at the top.
t_object *jpatcher_get_controller(t_object *p) {
    PatcherObject *po = asPatcher(p);
    return po ? po->d->owner : nullptr;
}
t_object *jpatcher_get_hubholder(t_object *p) {
    return jpatcher_get_toppatcher(p);
}

// Without a patcher the three font calls answer Arial, 12 and face 0, the same font and size that
// patcherNewMethod gives a new patcher.
t_symbol *jpatcher_get_default_fontname(t_object *p) {
    PatcherObject *po = asPatcher(p);
    return po ? po->default_fontname : gensym("Arial");
}
float jpatcher_get_default_fontsize(t_object *p) {
    PatcherObject *po = asPatcher(p);
    return po ? static_cast<float>(po->default_fontsize) : 12.f;
}
long jpatcher_get_default_fontface(t_object *p) {
    PatcherObject *po = asPatcher(p);
    return po ? static_cast<long>(po->default_fontface) : 0;
}

// The font of a box of font number fnum: the patcher's default font, at the size of the old
// font numbers (fontinfo_getsize); answers the face.
short jpatcher_getboxfont(t_object *p, short fnum, double *fsize, t_symbol **fontname) {
    // A font number above 0 takes its size from fontinfo_getsize; 0 or less takes the patcher's
    // default, 12 unless changed. Either pointer may be null when the caller does not want that
    // part.
    if (fsize)
        *fsize = fnum > 0 ? fontinfo_getsize(fnum) : jpatcher_get_default_fontsize(p);
    if (fontname)
        *fontname = jpatcher_get_default_fontname(p);
    return static_cast<short>(jpatcher_get_default_fontface(p)); // a face, not a count
}

// Answers 0 for something that is no patcher, unlike jpatcher_get_currentfileversion, which needs
// none.
long jpatcher_get_fileversion(t_object *p) {
    return asPatcher(p) ? JPATCHER_API_CURRENT_FILE_VERSION : 0;
}
long jpatcher_get_currentfileversion(void) {
    return JPATCHER_API_CURRENT_FILE_VERSION;
}

// A listener of the boxes hears what the patcher's clients hear (notifyPatcher).
void jpatcher_addboxlistener(t_object *p, t_object *listener) {
    // An object must be registered before others can attach to it, and this call does both. Once a
    // listener is attached, notifyPatcher finds clients and starts sending.
    if (asPatcher(p))
        object_attach_byptr_register(listener, p, CLASS_NOBOX);
}
void jpatcher_removeboxlistener(t_object *p, t_object *listener) {
    if (asPatcher(p))
        object_detach_byptr(listener, p);
}

} // extern "C"
