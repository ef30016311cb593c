// Boxes: an object joining and leaving its patcher, the box the host makes for a plain object
// (its class and attributes), and the jbox_* calls that read and set a box.
#include "objects/nobox_class.h"
#include "objects/object_model.h"
#include "objects/objects.h"
#include "objects/registration.h"
#include "patching/patching.h"

#include "ext_obex_util.h"
#include "maxhost/host.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace maxhost {

namespace {

// Ties each object to a patcher through its PatchBoxRecord, which holds its place in the patcher's
// list, its id, its cords and its box. joinPatcher links the record in and leavePatcher undoes
// that, while a plain object's host box is made by boxOfObject only when something asks for it. A
// UI object is its own box. The jbox_* calls go from a box to its object with objectOfBox and then
// read the record or an attribute; the host box forwards its shared attributes to the object.
// Object and host box point at each other, so whichever is freed first cuts the link before
// freeing the other.
t_class *box_class = nullptr;
// Patcher waiting for the next object that takes it in takePendingPatcher, so an object can know
// its patcher before joinPatcher puts it in the list.
t_object *pending_patcher = nullptr;
maxhost_box_gone_fn gone_hook = nullptr;
void *gone_context = nullptr;

// The nine box attributes the object keeps in its record (attributes/box_attributes.cpp): the
// host's box reads and sets them on its object, so there is one value whichever is asked.
const char *const kObjectBoxAttributes[] = {
    "patching_rect", "presentation_rect", "varname",    "annotation",  "hint",
    "hidden",        "presentation",      "background", "ignoreclick",
};

// The attribute's own name tells forwardGet and forwardSet what to ask the object for, so one pair
// of functions serves the whole table above.
t_symbol *attributeName(t_object *attr) {
    return reinterpret_cast<AttributeObject *>(attr)->d->name;
}

// Getter for the forwarded attributes: asks the object in the box for the value of the same name.
// A box whose object has been cut off answers MAX_ERR_INVALID_PTR.
t_max_err forwardGet(t_object *box, t_object *attr, long *ac, t_atom **av) {
    t_object *o = reinterpret_cast<HostBoxObject *>(box)->object;
    if (!o)
        return MAX_ERR_INVALID_PTR;
    long count = 0;
    t_atom *atoms = nullptr;
    t_max_err err = object_attr_getvalueof(o, attributeName(attr), &count, &atoms);
    if (err != MAX_ERR_NONE)
        return err;
    // The atoms fetched from the object are ours to free, whether or not handing them out worked,
    // so the error is kept and returned after the free.
    err = maxhost_hand_out_atoms(atoms, count, ac, av);
    sysmem_freeptr(atoms);
    return err;
}

t_max_err forwardSet(t_object *box, t_object *attr, long ac, t_atom *av) {
    t_object *o = reinterpret_cast<HostBoxObject *>(box)->object;
    if (!o)
        return MAX_ERR_INVALID_PTR;
    // The patcher's listeners hear of it through the object (boxChanged).
    return object_attr_setvalueof(o, attributeName(attr), ac, av);
}

// position and size set both rectangles' corner or extent; rect sets both rectangles.
t_max_err setPart(t_object *box, const char *rect, int from, long ac, t_atom *av) {
    // Reads the whole rectangle first so that the half not being set keeps its value. With {10,
    // 20, 60, 22}, from 2 and the atoms 100 30, the rectangle written back is {10, 20, 100, 30}.
    // Fewer than two atoms are refused, and atoms past the second are ignored.
    t_rect r;
    if (ac < 2 || jbox_get_rect_for_sym(box, gensym(rect), &r) != MAX_ERR_NONE)
        return MAX_ERR_GENERIC;
    // t_rect keeps x, y, width and height as doubles in that order, so part[0] and part[1] are
    // either x and y or width and height.
    double *part = from == 0 ? &r.x : &r.width;
    part[0] = atom_getfloat(av);
    part[1] = atom_getfloat(av + 1);
    return jbox_set_rect_for_sym(box, gensym(rect), &r);
}

// The patching rectangle is set first; if that fails, the presentation rectangle is left as it was
// and the error is returned. setSize and setRect work the same way.
t_max_err setPosition(t_object *box, t_object *, long ac, t_atom *av) {
    const t_max_err err = setPart(box, "patching_rect", 0, ac, av);
    return err ? err : setPart(box, "presentation_rect", 0, ac, av);
}
t_max_err setSize(t_object *box, t_object *, long ac, t_atom *av) {
    const t_max_err err = setPart(box, "patching_rect", 2, ac, av);
    return err ? err : setPart(box, "presentation_rect", 2, ac, av);
}
// Passes the atoms on unchanged to both rectangle attributes, which the box then forwards to its
// object through forwardSet.
t_max_err setRect(t_object *box, t_object *, long ac, t_atom *av) {
    const t_max_err err = object_attr_setvalueof(box, gensym("patching_rect"), ac, av);
    return err ? err : object_attr_setvalueof(box, gensym("presentation_rect"), ac, av);
}
// An attribute setter gets no argument to say which rectangle or half it stands for, so each
// pairing needs a function of its own with those two fixed.
#define MAXHOST_PART_SETTER(NAME, RECT, FROM)                                                      \
    t_max_err NAME(t_object *box, t_object *, long ac, t_atom *av) {                               \
        return setPart(box, RECT, FROM, ac, av);                                                   \
    }
MAXHOST_PART_SETTER(setPatchingPosition, "patching_rect", 0)
MAXHOST_PART_SETTER(setPatchingSize, "patching_rect", 2)
MAXHOST_PART_SETTER(setPresentationPosition, "presentation_rect", 0)
MAXHOST_PART_SETTER(setPresentationSize, "presentation_rect", 2)
#undef MAXHOST_PART_SETTER

t_max_err getPart(t_object *box, const char *rect, int from, long *ac, t_atom **av) {
    // Counterpart of setPart: reads the named rectangle from the object and answers two of its
    // four numbers. For {10, 20, 60, 22}, from 0 gives 10 20 and from 2 gives 60 22.
    t_rect r;
    if (jbox_get_rect_for_sym(box, gensym(rect), &r) != MAX_ERR_NONE)
        return MAX_ERR_GENERIC;
    const double *part = from == 0 ? &r.x : &r.width;
    // This array lives on the stack, so the values must be out of it by the time
    // maxhost_hand_out_atoms returns.
    t_atom a[2];
    atom_setfloat(a, part[0]);
    atom_setfloat(a + 1, part[1]);
    return maxhost_hand_out_atoms(a, 2, ac, av);
}
#define MAXHOST_PART_GETTER(NAME, RECT, FROM)                                                      \
    t_max_err NAME(t_object *box, t_object *, long *ac, t_atom **av) {                             \
        return getPart(box, RECT, FROM, ac, av);                                                   \
    }
MAXHOST_PART_GETTER(getPatchingPosition, "patching_rect", 0)
MAXHOST_PART_GETTER(getPatchingSize, "patching_rect", 2)
MAXHOST_PART_GETTER(getPresentationPosition, "presentation_rect", 0)
MAXHOST_PART_GETTER(getPresentationSize, "presentation_rect", 2)
#undef MAXHOST_PART_GETTER

t_max_err handOut(const t_atom &a, long *ac, t_atom **av) {
    return maxhost_hand_out_atoms(&a, 1, ac, av);
}
// Builds a getter that answers one atom; EXPR must fill the local a, and may use box.
#define MAXHOST_OBJECT_GETTER(NAME, EXPR)                                                          \
    t_max_err NAME(t_object *box, t_object *, long *ac, t_atom **av) {                             \
        t_atom a;                                                                                  \
        EXPR;                                                                                      \
        return handOut(a, ac, av);                                                                 \
    }
// These getters go through the jbox_* calls below, so an attribute read and a direct call give the
// same answer. The inlet and outlet counts are those of the object in the box, not of the box
// itself.
MAXHOST_OBJECT_GETTER(getObject, atom_setobj(&a, jbox_get_object(box)))
MAXHOST_OBJECT_GETTER(getPatcher, atom_setobj(&a, jbox_get_patcher(box)))
MAXHOST_OBJECT_GETTER(getNext, atom_setobj(&a, jbox_get_nextobject(box)))
MAXHOST_OBJECT_GETTER(getPrev, atom_setobj(&a, jbox_get_prevobject(box)))
MAXHOST_OBJECT_GETTER(getMaxclass, atom_setsym(&a, jbox_get_maxclass(box)))
MAXHOST_OBJECT_GETTER(getId, atom_setsym(&a, jbox_get_id(box)))
MAXHOST_OBJECT_GETTER(getNumInlets, atom_setlong(&a, maxhost_inlet_count(jbox_get_object(box))))
MAXHOST_OBJECT_GETTER(getNumOutlets, atom_setlong(&a, maxhost_outlet_count(jbox_get_object(box))))
MAXHOST_OBJECT_GETTER(getBoxText, {
    PatchBoxRecord *r = boxRecordOf(jbox_get_object(box));
    atom_setsym(&a, gensym(r ? r->text.c_str() : ""));
})
#undef MAXHOST_OBJECT_GETTER

void boxFreeMethod(HostBoxObject *b) {
    t_object *o = b->object;
    if (!o)
        return;
    // Freeing the box frees its object, as in Max; the object's leaving sees no box left.
    b->object = nullptr;
    // The record must forget this box before the object is freed: leavePatcher frees whatever
    // separate box the record still names, and this one is already on its way out.
    if (PatchBoxRecord *r = boxRecordOf(o))
        r->box = nullptr;
    object_free(o);
}

// Makes a bare box; makeHostBox fills in its object, patcher, id and look afterwards.
void *boxNewMethod(t_symbol *, long, t_atom *) {
    return object_alloc(hostBoxClass());
}

// Adds an attribute worked out by functions instead of read from a field. A null getter or setter
// marks that direction opaque, so "rect" can be set but not read and "id" read but not set.
void addComputed(t_class *c, const char *name, const char *type, method get, method set) {
    long flags = 0;
    if (!get)
        flags |= ATTR_GET_OPAQUE | ATTR_GET_OPAQUE_USER;
    if (!set)
        flags |= ATTR_SET_OPAQUE | ATTR_SET_OPAQUE_USER;
    class_addattr(c, attribute_new(name, gensym(type), flags, get, set));
}

t_class *makeBoxClass() {
    t_class *c = noboxClass(box_class, "jbox", asMethod(boxNewMethod), asMethod(boxFreeMethod),
                            sizeof(HostBoxObject));
    // Runs each time a box is made or the class is asked for, so "patching_rect" serves as the
    // mark that the attributes are already in place. It is the first one added; without this test
    // they would be added again on each call.
    if (!c || class_attr_get(c, gensym("patching_rect")))
        return c;
    const method get = reinterpret_cast<method>(forwardGet);
    const method set = reinterpret_cast<method>(forwardSet);
    for (int i = 0; i < 9; ++i) {
        // The type comes from the position in kObjectBoxAttributes: entries 0 and 1 are
        // rectangles, 2 to 4 symbols, 5 to 8 long flags. A name added or moved there must be
        // matched here and in the loop's count of 9.
        const char *type = i < 2 ? "float64" : i < 5 ? "symbol" : "long";
        class_addattr(c, attribute_new(kObjectBoxAttributes[i], gensym(type), 0, get, set));
    }
#define M(fn) reinterpret_cast<method>(fn)
    // The three that act on both rectangles have no getter, since the two rectangles may differ
    // and there would be no single value to answer.
    addComputed(c, "rect", "float64", nullptr, M(setRect));
    addComputed(c, "position", "float64", nullptr, M(setPosition));
    addComputed(c, "size", "float64", nullptr, M(setSize));
    addComputed(c, "patching_position", "float64", M(getPatchingPosition), M(setPatchingPosition));
    addComputed(c, "patching_size", "float64", M(getPatchingSize), M(setPatchingSize));
    addComputed(c, "presentation_position", "float64", M(getPresentationPosition),
                M(setPresentationPosition));
    addComputed(c, "presentation_size", "float64", M(getPresentationSize), M(setPresentationSize));
    addComputed(c, "object", "object", M(getObject), nullptr);
    addComputed(c, "patcher", "object", M(getPatcher), nullptr);
    addComputed(c, "nextobject", "object", M(getNext), nullptr);
    addComputed(c, "prevobject", "object", M(getPrev), nullptr);
    addComputed(c, "maxclass", "symbol", M(getMaxclass), nullptr);
    addComputed(c, "id", "symbol", M(getId), nullptr);
    addComputed(c, "numinlets", "long", M(getNumInlets), nullptr);
    addComputed(c, "numoutlets", "long", M(getNumOutlets), nullptr);
    addComputed(c, "boxtext", "symbol", M(getBoxText), nullptr);
#undef M
    // Font and colours are kept in the box itself, unlike the forwarded attributes, so they last
    // only as long as the box does.
    CLASS_ATTR_SYM(c, "fontname", 0, HostBoxObject, box.b_fontname);
    CLASS_ATTR_DOUBLE(c, "fontsize", 0, HostBoxObject, box.b_fontsize);
    CLASS_ATTR_CHAR(c, "fontface", 0, HostBoxObject, box.b_fontface);
    CLASS_ATTR_DOUBLE_ARRAY(c, "color", 0, HostBoxObject, box.b_color, 4);
    CLASS_ATTR_DOUBLE_ARRAY(c, "textcolor", 0, HostBoxObject, textcolor, 4);
    CLASS_ATTR_DOUBLE_ARRAY(c, "bgcolor", 0, HostBoxObject, bgcolor, 4);
    return c;
}

// The host's box for a plain object, in Max's default look.
t_object *makeHostBox(t_object *object, PatchBoxRecord &r) {
    // The class has to exist before object_new can find "jbox" by name.
    if (!makeBoxClass())
        return nullptr;
    auto *b = static_cast<HostBoxObject *>(object_new(CLASS_NOBOX, gensym("jbox")));
    if (!b)
        return nullptr;
    // The link from box to object is set here; the link back, r.box, is set by boxOfObject when
    // this returns.
    b->object = object;
    b->box.b_patcher = r.patcher;
    b->box.b_id = r.id;
    // The font comes from the patcher's defaults at the moment the box is made; later changes to
    // those defaults do not reach this box. The fixed values stand in when the patcher is not a
    // valid one.
    PatcherObject *p = asPatcher(r.patcher);
    b->box.b_fontname = p ? p->default_fontname : gensym("Arial");
    b->box.b_fontsize = p ? p->default_fontsize : 12.;
    b->box.b_color = t_jrgba{0.2, 0.2, 0.2, 1.};
    const double text[4] = {0.12, 0.12, 0.12, 1.};
    const double fill[4] = {0.94, 0.94, 0.94, 1.};
    for (int i = 0; i < 4; ++i) {
        b->textcolor[i] = text[i];
        b->bgcolor[i] = fill[i];
    }
    return &b->box.b_ob;
}

// Takes x's record out of the patcher's doubly linked list. In A, B, C, removing B makes A's next
// C and C's prev A; removing A makes the patcher's first B. The record must be in the list, and
// its neighbours must still be live, since their records are reached through them.
void unlink(PatcherRecord &p, PatchBoxRecord &r, t_object *x) {
    (r.prev ? boxRecordOf(r.prev)->next : p.first) = r.next;
    (r.next ? boxRecordOf(r.next)->prev : p.last) = r.prev;
    r.prev = r.next = nullptr;
    r.inList = false;
    --p.count;
    (void)x;
}

} // namespace

// A box attribute of an object in a patcher changed (attributes/ tells, through objects/): the
// patcher's listeners hear the attribute's name, with the box.
void boxChanged(t_object *x, t_symbol *attribute) {
    PatchBoxRecord *r = boxRecordOf(x);
    // Listeners are checked for first because boxOfObject may have to make the box, which is
    // wasted work when nobody is listening.
    if (r && hasClients(r->patcher))
        notifyPatcher(r->patcher, attribute, boxOfObject(x));
}

// "#B" and the news of box attributes reach this room through objects/, which cannot include
// it.
const struct HookInstaller {
    // Runs while the program's static objects are set up, so the hooks are in place before main
    // starts.
    HookInstaller() {
        setBoxOfObject(boxOfObject);
        setBoxChanged(boxChanged);
    }
} installHooks;

t_class *hostBoxClass() {
    return makeBoxClass();
}

// False for everything until the box class has been made. A true answer is what allows the cast to
// HostBoxObject elsewhere in this file.
bool isHostBox(const void *x) {
    return box_class && isInstanceOf(x, box_class);
}

// Null for a null pointer, a freed object, or an object that has no record, so callers need only
// test the result.
PatchBoxRecord *boxRecordOf(t_object *object) {
    ObjectState *h = object && isLiveObject(object) ? hostOf(object) : nullptr;
    return h ? h->patchBox : nullptr;
}

// A host box answers the object it holds, or null once that link is cut. Any other object answers
// itself only if its record names it as its own box, which joinPatcher arranges for UI objects; a
// plain object passed by mistake therefore gives null.
t_object *objectOfBox(t_object *box) {
    if (isHostBox(box))
        return reinterpret_cast<HostBoxObject *>(box)->object;
    PatchBoxRecord *r = boxRecordOf(box);
    return r && r->box == box ? box : nullptr;
}

// Makes the host box on first request and remembers it in the record, so later calls answer the
// same one. An object with no patcher gets null.
t_object *boxOfObject(t_object *object) {
    PatchBoxRecord *r = boxRecordOf(object);
    if (!r || !r->patcher)
        return nullptr;
    // If the box cannot be made, r->box stays null and the next call tries again.
    if (!r->box)
        r->box = makeHostBox(object, *r);
    return r->box;
}

t_symbol *boxId(t_object *x) {
    PatchBoxRecord *r = boxRecordOf(x);
    return r ? r->id : nullptr;
}

// Gives x a record that names its patcher but is not yet in the list; joinPatcher later finds this
// record and completes it. x must have host state, because h is used without a test.
void takePendingPatcher(t_object *x) {
    if (!pending_patcher || !isPatcher(pending_patcher))
        return;
    ObjectState *h = hostOf(x);
    // An object that already has a record leaves the pending patcher for another to take.
    if (h->patchBox)
        return;
    h->patchBox = new (std::nothrow) PatchBoxRecord;
    if (h->patchBox)
        h->patchBox->patcher = pending_patcher;
    // Cleared even when the record could not be allocated, so that a later, unrelated object does
    // not pick this patcher up.
    pending_patcher = nullptr;
}

// Puts x at the end of the patcher's list with its text, class and id, then tells the listeners.
// The steps that can run out of memory come before the linking, so a failure leaves the list as it
// was.
bool joinPatcher(t_object *patcher, t_object *x, t_symbol *maxclass, const char *text,
                 t_symbol *id) {
    PatcherObject *p = asPatcher(patcher);
    ObjectState *h = x && isLiveObject(x) ? hostOf(x) : nullptr;
    // A patcher that is being freed takes no new objects.
    if (!p || !h || p->d->freeing)
        return false;
    // Joining again is harmless for the same patcher but changes nothing: the new text, maxclass
    // and id are ignored. An object held by another patcher is refused and has to leave that one
    // first.
    if (h->patchBox && h->patchBox->inList)
        return h->patchBox->patcher == patcher;
    PatchBoxRecord *r = h->patchBox;
    if (!r && !(r = new (std::nothrow) PatchBoxRecord))
        return false;
    try {
        r->text = text ? text : "";
    } catch (const std::bad_alloc &) {
        // Delete only a record made in this call; one from takePendingPatcher still belongs to the
        // object.
        if (!h->patchBox)
            delete r;
        return false;
    }
    h->patchBox = r;
    r->patcher = patcher;
    r->maxclass = maxclass ? maxclass : gensym("newobj");
    // Ids are unique within a patcher, so a wanted id that is already taken is replaced by a
    // generated one. With nextId at 3 and obj-3 taken, the loop tries obj-3, settles on obj-4 and
    // leaves nextId at 5.
    if (!id || p->d->ids.count(id)) {
        do
            id = gensym(("obj-" + std::to_string(p->d->nextId++)).c_str());
        while (p->d->ids.count(id));
    }
    try {
        p->d->ids.insert(id);
    } catch (const std::bad_alloc &) {
        return false; // the record goes with the object (leavePatcher)
    }
    r->id = id;
    // A UI object is its own box, so boxOfObject answers it and does not make a host box.
    if (class_is_ui(h->cls))
        r->box = x;
    // Appended at the end, so the list runs in the order the objects joined. The old last object's
    // record is updated before last moves on to x.
    r->prev = p->d->last;
    r->next = nullptr;
    (p->d->last ? boxRecordOf(p->d->last)->next : p->d->first) = x;
    p->d->last = x;
    ++p->d->count;
    r->inList = true;
    // Told only after the object is fully linked, so a listener that asks for its neighbours, id
    // or patcher gets real answers.
    if (hasClients(patcher))
        notifyPatcher(patcher, gensym("newobject"), boxOfObject(x));
    return true;
}

// Undoes joinPatcher and deletes the record. It also handles an object that has a record but was
// not put in the list, in which case there is no news and no call to the gone hook.
void leavePatcher(t_object *x) {
    ObjectState *h = hostOf(x);
    PatchBoxRecord *r = h ? h->patchBox : nullptr;
    // Dropping cords and telling listeners can lead back here for the same object; the leaving
    // flag makes the second call return at once.
    if (!r || r->leaving)
        return;
    r->leaving = true;
    PatcherObject *p = asPatcher(r->patcher);
    // Its cords go first, each told, then the box.
    while (!r->lines.empty())
        dropLine(r->lines.back());
    // Sent while the object is still in the list and its record whole, so listeners can look it up
    // one last time.
    if (p && r->inList && hasClients(r->patcher))
        notifyPatcher(r->patcher, gensym("free"), boxOfObject(x));
    // Saved now because unlink clears inList, and the gone hook at the end still needs to know.
    const bool wasInList = p && r->inList;
    if (wasInList) {
        unlink(*p->d, *r, x);
        p->d->ids.erase(r->id);
    }
    // A subpatcher that outlives this object must not keep pointing at it as its owner; one that
    // has since been given another owner is left alone.
    if (PatcherObject *sub = asPatcher(r->subpatcher))
        if (sub->d->owner == x)
            sub->d->owner = nullptr;
    if (r->box && r->box != x) {
        auto *b = reinterpret_cast<HostBoxObject *>(r->box);
        // Cutting the link first keeps boxFreeMethod from freeing x, whose leaving is what brought
        // us here. A UI object is its own box and skips this block.
        b->object = nullptr;
        object_free(r->box);
    }
    // Once this is cleared, boxRecordOf answers null for x.
    h->patchBox = nullptr;
    delete r;
    // Called last, when the record is gone: the hook can use x to recognise the object, but can no
    // longer ask for its patcher, id or box.
    if (wasInList && gone_hook)
        gone_hook(gone_context, x);
}

} // namespace maxhost

using maxhost::boxRecordOf;
using maxhost::objectOfBox;

extern "C" {

// Only stores the pointer; takePendingPatcher checks that it is a patcher when an object comes to
// take it.
void maxhost_set_pending_patcher(t_object *patcher) {
    maxhost::pending_patcher = patcher;
}

// One hook at a time: a new one replaces the old together with its context, and a null function
// turns the calls off.
void maxhost_set_box_gone_hook(maxhost_box_gone_fn fn, void *ctx) {
    maxhost::gone_hook = fn;
    maxhost::gone_context = ctx;
}

t_max_err maxhost_patcher_add(t_object *patcher, t_object *x, t_symbol *maxclass, const char *text,
                              t_symbol *id) {
    if (!maxhost::asPatcher(patcher) || !x)
        return MAX_ERR_INVALID_PTR;
    return maxhost::joinPatcher(patcher, x, maxclass, text, id) ? t_max_err(MAX_ERR_NONE)
                                                                : t_max_err(MAX_ERR_OUT_OF_MEM);
}

// Takes the object rather than its box and makes no box to answer. It already knows the patcher
// while an object has only taken a pending one.
t_object *maxhost_patcher_of(t_object *x) {
    maxhost::PatchBoxRecord *r = boxRecordOf(x);
    return r ? r->patcher : nullptr;
}

t_object *maxhost_box_of(t_object *x) {
    return maxhost::boxOfObject(x);
}

t_object *jbox_get_object(t_object *b) {
    return objectOfBox(b);
}

t_object *jbox_get_patcher(t_object *b) {
    maxhost::PatchBoxRecord *r = boxRecordOf(objectOfBox(b));
    return r ? r->patcher : nullptr;
}

// Steps through the records and answers the neighbour's box, which is made at this point if nobody
// had asked for it before. Walking a patcher this way therefore gives each plain object in it a
// host box.
t_object *jbox_get_nextobject(t_object *b) {
    maxhost::PatchBoxRecord *r = boxRecordOf(objectOfBox(b));
    return r && r->next ? maxhost::boxOfObject(r->next) : nullptr;
}

t_object *jbox_get_prevobject(t_object *b) {
    maxhost::PatchBoxRecord *r = boxRecordOf(objectOfBox(b));
    return r && r->prev ? maxhost::boxOfObject(r->prev) : nullptr;
}

t_symbol *jbox_get_maxclass(t_object *b) {
    maxhost::PatchBoxRecord *r = boxRecordOf(objectOfBox(b));
    return r ? r->maxclass : nullptr;
}

t_symbol *jbox_get_id(t_object *b) {
    maxhost::PatchBoxRecord *r = boxRecordOf(objectOfBox(b));
    return r ? r->id : nullptr;
}

// The box's path: the names of the patchers above it and its own, as a box name is written.
t_symbol *jbox_get_boxpath(t_object *b) {
    const char *name = maxhost_boxname(objectOfBox(b));
    return name ? gensym(name) : nullptr;
}

t_max_err jbox_get_rect_for_sym(t_object *box, t_symbol *which, t_rect *pr) {
    return object_attr_get_rect(box, which, pr);
}
t_max_err jbox_set_rect_for_sym(t_object *box, t_symbol *which, t_rect *pr) {
    return object_attr_set_rect(box, which, pr);
}
t_max_err jbox_get_patching_rect(t_object *box, t_rect *pr) {
    return object_attr_get_rect(box, gensym("patching_rect"), pr);
}
t_max_err jbox_set_patching_rect(t_object *box, t_rect *pr) {
    return object_attr_set_rect(box, gensym("patching_rect"), pr);
}
t_max_err jbox_get_presentation_rect(t_object *box, t_rect *pr) {
    return object_attr_get_rect(box, gensym("presentation_rect"), pr);
}
t_max_err jbox_set_presentation_rect(t_object *box, t_rect *pr) {
    return object_attr_set_rect(box, gensym("presentation_rect"), pr);
}
// Not all or nothing: when the second rectangle fails, the first keeps its new value and the error
// is returned.
t_max_err jbox_set_rect(t_object *box, t_rect *pr) {
    const t_max_err err = jbox_set_patching_rect(box, pr);
    return err ? err : jbox_set_presentation_rect(box, pr);
}

namespace {
// Writes two doubles through out, so callers pass the address of the first member of a t_pt or
// t_size, whose second member follows directly. Nothing is written on error.
t_max_err getCorner(t_object *box, const char *which, bool size, double *out) {
    t_rect r;
    const t_max_err err = object_attr_get_rect(box, gensym(which), &r);
    if (err)
        return err;
    out[0] = size ? r.width : r.x;
    out[1] = size ? r.height : r.y;
    return MAX_ERR_NONE;
}
// Reads, changes and writes back the whole rectangle, so moving a box keeps its size and resizing
// keeps its corner. With {10, 20, 60, 22}, setting the size to 80 by 40 writes {10, 20, 80, 40}.
t_max_err setCorner(t_object *box, const char *which, bool size, double a, double b) {
    t_rect r;
    t_max_err err = object_attr_get_rect(box, gensym(which), &r);
    if (err)
        return err;
    (size ? r.width : r.x) = a;
    (size ? r.height : r.y) = b;
    return object_attr_set_rect(box, gensym(which), &r);
}
} // namespace

t_max_err jbox_get_patching_position(t_object *box, t_pt *pos) {
    return pos ? getCorner(box, "patching_rect", false, &pos->x) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err jbox_set_patching_position(t_object *box, t_pt *pos) {
    return pos ? setCorner(box, "patching_rect", false, pos->x, pos->y)
               : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err jbox_get_presentation_position(t_object *box, t_pt *pos) {
    return pos ? getCorner(box, "presentation_rect", false, &pos->x)
               : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err jbox_set_presentation_position(t_object *box, t_pt *pos) {
    return pos ? setCorner(box, "presentation_rect", false, pos->x, pos->y)
               : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err jbox_set_position(t_object *box, t_pt *pos) {
    const t_max_err err = jbox_set_patching_position(box, pos);
    return err ? err : jbox_set_presentation_position(box, pos);
}
t_max_err jbox_get_patching_size(t_object *box, t_size *size) {
    return size ? getCorner(box, "patching_rect", true, &size->width)
                : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err jbox_set_patching_size(t_object *box, t_size *size) {
    return size ? setCorner(box, "patching_rect", true, size->width, size->height)
                : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err jbox_get_presentation_size(t_object *box, t_size *size) {
    return size ? getCorner(box, "presentation_rect", true, &size->width)
                : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err jbox_set_presentation_size(t_object *box, t_size *size) {
    return size ? setCorner(box, "presentation_rect", true, size->width, size->height)
                : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err jbox_set_size(t_object *box, t_size *size) {
    const t_max_err err = jbox_set_patching_size(box, size);
    return err ? err : jbox_set_presentation_size(box, size);
}

// These flags are long attributes, hence the cast to char on reading. On a host box they pass
// through forwardGet and forwardSet, so the value lives with the object.
#define MAXHOST_BOX_CHAR(GET, SET, NAME)                                                           \
    char GET(t_object *b) {                                                                        \
        return static_cast<char>(object_attr_getlong(b, gensym(NAME)));                            \
    }                                                                                              \
    t_max_err SET(t_object *b, char c) {                                                           \
        return object_attr_setlong(b, gensym(NAME), c);                                            \
    }
MAXHOST_BOX_CHAR(jbox_get_hidden, jbox_set_hidden, "hidden")
MAXHOST_BOX_CHAR(jbox_get_background, jbox_set_background, "background")
MAXHOST_BOX_CHAR(jbox_get_ignoreclick, jbox_set_ignoreclick, "ignoreclick")
MAXHOST_BOX_CHAR(jbox_get_presentation, jbox_set_presentation, "presentation")
#undef MAXHOST_BOX_CHAR

t_symbol *jbox_get_fontname(t_object *b) {
    // A box with no font name of its own falls back to its patcher's default.
    t_symbol *s = object_attr_getsym(b, gensym("fontname"));
    return s ? s : jpatcher_get_default_fontname(jbox_get_patcher(b));
}
t_max_err jbox_set_fontname(t_object *b, t_symbol *ps) {
    return object_attr_setsym(b, gensym("fontname"), ps);
}
double jbox_get_fontsize(t_object *b) {
    // The number alone cannot show that the attribute is missing, so it is looked up first, and
    // the patcher's default is used when the box has none.
    if (!object_attr_get(b, gensym("fontsize")))
        return jpatcher_get_default_fontsize(jbox_get_patcher(b));
    return object_attr_getfloat(b, gensym("fontsize"));
}
t_max_err jbox_set_fontsize(t_object *b, double d) {
    return object_attr_setfloat(b, gensym("fontsize"), d);
}
t_max_err jbox_get_color(t_object *b, t_jrgba *prgba) {
    return object_attr_getcolor(b, gensym("color"), prgba);
}
t_max_err jbox_set_color(t_object *b, t_jrgba *prgba) {
    return object_attr_setcolor(b, gensym("color"), prgba);
}
t_symbol *jbox_get_hint(t_object *b) {
    return object_attr_getsym(b, gensym("hint"));
}
t_max_err jbox_set_hint(t_object *b, t_symbol *s) {
    return object_attr_setsym(b, gensym("hint"), s);
}
// The texts live as symbols, so the pointer handed out stays valid.
char *jbox_get_hintstring(t_object *bb) {
    t_symbol *s = jbox_get_hint(bb);
    return s ? s->s_name : nullptr;
}
void jbox_set_hintstring(t_object *bb, char *s) {
    jbox_set_hint(bb, gensym(s ? s : ""));
}
char *jbox_get_annotation(t_object *bb) {
    t_symbol *s = object_attr_getsym(bb, gensym("annotation"));
    return s ? s->s_name : nullptr;
}
void jbox_set_annotation(t_object *bb, char *s) {
    object_attr_setsym(bb, gensym("annotation"), gensym(s ? s : ""));
}
t_symbol *jbox_get_varname(t_object *b) {
    t_symbol *s = object_attr_getsym(b, gensym("varname"));
    // An empty name reads as null, so callers have one test for an unnamed box.
    return s && *s->s_name ? s : nullptr;
}
t_max_err jbox_set_varname(t_object *b, t_symbol *ps) {
    return object_attr_setsym(b, gensym("varname"), ps ? ps : gensym(""));
}

// What a box of the host's never does headless: take the focus, draw a first inlet apart,
// grow, or track the mouse; a UI object answers from its own box header.
namespace {
// Gives the header only when b is its own box and not one of the host's. Null sends the getters
// below to their fixed answers, which are 1 for drawfirstin and growboth and 0 for the other char
// flags.
const t_jbox *uiHeader(t_object *b) {
    return objectOfBox(b) == b && !maxhost::isHostBox(b) ? reinterpret_cast<t_jbox *>(b) : nullptr;
}
} // namespace
char jbox_get_canhilite(t_object *b) {
    const t_jbox *j = uiHeader(b);
    return j ? j->b_hilitable : 0;
}
char jbox_get_drawfirstin(t_object *b) {
    const t_jbox *j = uiHeader(b);
    return j ? j->b_drawfirstin : 1;
}
char jbox_get_outline(t_object *b) {
    const t_jbox *j = uiHeader(b);
    return j ? j->b_outline : 0;
}
t_max_err jbox_set_outline(t_object *b, char c) {
    // Host boxes and UI objects both begin with a t_jbox, so either may be written through this
    // cast; anything objectOfBox does not accept as a box is refused.
    if (!objectOfBox(b))
        return MAX_ERR_INVALID_PTR;
    reinterpret_cast<t_jbox *>(b)->b_outline = c;
    return MAX_ERR_NONE;
}
char jbox_get_growy(t_object *b) {
    const t_jbox *j = uiHeader(b);
    return j ? j->b_growy : 0;
}
char jbox_get_growboth(t_object *b) {
    const t_jbox *j = uiHeader(b);
    return j ? j->b_growboth : 1;
}
char jbox_get_nogrow(t_object *b) {
    const t_jbox *j = uiHeader(b);
    return j ? j->b_nogrow : 0;
}
char jbox_get_drawinlast(t_object *b) {
    const t_jbox *j = uiHeader(b);
    return j ? j->b_drawinlast : 0;
}
char jbox_get_mousedragdelta(t_object *b) {
    const t_jbox *j = uiHeader(b);
    return j ? j->b_mousedragdelta : 0;
}
// jbox_set_mousedragdelta is the UI boxes' (src/ui/ui_boxes.cpp): only they take the mouse.
t_object *jbox_get_textfield(t_object *b) {
    const t_jbox *j = uiHeader(b);
    return j ? j->b_textfield : nullptr;
}
t_symbol *jbox_get_prototypename(t_object *b) {
    const t_jbox *j = uiHeader(b);
    // Callers get a symbol in every case, even when a UI box has no prototype name set.
    return j && j->b_prototypename ? j->b_prototypename : gensym("");
}
void jbox_set_prototypename(t_object *b, t_symbol *name) {
    if (objectOfBox(b))
        reinterpret_cast<t_jbox *>(b)->b_prototypename = name;
}

// Whether the box's object takes the message: 1 when it has a method of that name.
long jbox_get_understanding(t_object *b, t_symbol *msg) {
    // The method is looked up on the object inside the box, not on the host's box around it. A
    // null message or something that is not a box answers 0.
    t_object *o = objectOfBox(b);
    return o && msg && object_getmethod(o, msg) ? 1 : 0;
}

} // extern "C"
