// Patch cords as the patcher keeps them: joined through the cord index (messages/), recorded
// in the patcher's list and on both boxes, with a patchline object made when someone asks for
// one; the jpatchline_* calls.
#include "objects/nobox_class.h"
#include "objects/object_model.h"
#include "objects/registration.h"
#include "patching/patching.h"

#include "ext_obex_util.h"
#include "maxhost/host.h"

#include <algorithm>
#include <new>

namespace maxhost {

namespace {

// Stays null until the class is first asked for; isPatchLine answers false until then, so no
// object passes for a patchline early.
t_class *line_class = nullptr;

// A cord can end from two sides: object_free on the patchline object arrives here and goes on to
// dropLine, while dropLine called directly frees the object itself. Whichever side starts cuts the
// links between record and object first, so the other does not start over.
void lineFreeMethod(PatchLineObject *l) {
    // Freeing the patchline object removes the cord, as deleting it in a patcher does.
    if (PatchLineRecord *d = l->d) {
        // Sent while l->d is still set, so a client can still read the cord's ends from the
        // object. dropLine sends no second notice, because line is null by the time it runs.
        if (hasClients(d->patcher))
            notifyPatcher(d->patcher, gensym("free"), &l->ob);
        l->d = nullptr;
        d->line = nullptr;
        dropLine(d);
    }
}

void *lineNewMethod(t_symbol *, long, t_atom *) {
    return object_alloc(patchLineClass());
}

// Null both for an object that is no patchline and for a patchline whose cord is gone; the
// jpatchline_* calls rest on this one check.
PatchLineRecord *recordOfLine(t_object *l) {
    return isPatchLine(l) ? reinterpret_cast<PatchLineObject *>(l)->d : nullptr;
}

t_max_err handOut(const t_atom &a, long *ac, t_atom **av) {
    return maxhost_hand_out_atoms(&a, 1, ac, av);
}
// EXPR is pasted into the function body, so it can use that function's l and has to fill its a.
#define MAXHOST_LINE_GETTER(NAME, EXPR)                                                            \
    t_max_err NAME(t_object *l, t_object *, long *ac, t_atom **av) {                               \
        t_atom a;                                                                                  \
        EXPR;                                                                                      \
        return handOut(a, ac, av);                                                                 \
    }
MAXHOST_LINE_GETTER(getBox1, atom_setobj(&a, jpatchline_get_box1(l)))
MAXHOST_LINE_GETTER(getBox2, atom_setobj(&a, jpatchline_get_box2(l)))
MAXHOST_LINE_GETTER(getOutletNum, atom_setlong(&a, jpatchline_get_outletnum(l)))
MAXHOST_LINE_GETTER(getInletNum, atom_setlong(&a, jpatchline_get_inletnum(l)))
MAXHOST_LINE_GETTER(getNextLine, atom_setobj(&a, jpatchline_get_nextline(l)))
MAXHOST_LINE_GETTER(getHidden, atom_setlong(&a, jpatchline_get_hidden(l)))
#undef MAXHOST_LINE_GETTER

t_max_err setHidden(t_object *l, t_object *, long ac, t_atom *av) {
    return ac < 1 ? t_max_err(MAX_ERR_GENERIC) : jpatchline_set_hidden(l, atom_getlong(av) != 0);
}

t_max_err getColor(t_object *l, t_object *, long *ac, t_atom **av) {
    t_jrgba c;
    jpatchline_get_color(l, &c);
    t_atom a[4];
    jrgbatoatoms(&c, a);
    return maxhost_hand_out_atoms(a, 4, ac, av);
}

t_max_err setColor(t_object *l, t_object *, long ac, t_atom *av) {
    // Red, green and blue are the least accepted. ac is passed on whole, so a fourth atom reaches
    // atomstojrgba too.
    if (ac < 3)
        return MAX_ERR_GENERIC;
    t_jrgba c;
    atomstojrgba(ac, av, &c);
    return jpatchline_set_color(l, &c);
}

void addLineAttr(t_class *c, const char *name, const char *type, method get, method set) {
    // An attribute without a setter is closed to both code and user; one with a setter gets no
    // flags.
    const long flags = set ? 0 : ATTR_SET_OPAQUE | ATTR_SET_OPAQUE_USER;
    class_addattr(c, attribute_new(name, gensym(type), flags, get, set));
}

t_class *makeLineClass() {
    t_class *c = noboxClass(line_class, "jpatchline", asMethod(lineNewMethod),
                            asMethod(lineFreeMethod), sizeof(PatchLineObject));
    // box1 is the first attribute added below, so finding it means an earlier call has already
    // filled the class. Without this check each call would add the attributes again.
    if (!c || class_attr_get(c, gensym("box1")))
        return c;
#define M(fn) reinterpret_cast<method>(fn)
    addLineAttr(c, "box1", "object", M(getBox1), nullptr);
    addLineAttr(c, "box2", "object", M(getBox2), nullptr);
    addLineAttr(c, "outletnum", "long", M(getOutletNum), nullptr);
    addLineAttr(c, "inletnum", "long", M(getInletNum), nullptr);
    addLineAttr(c, "nextline", "object", M(getNextLine), nullptr);
    addLineAttr(c, "hidden", "char", M(getHidden), M(setHidden));
    addLineAttr(c, "color", "float64", M(getColor), M(setColor));
#undef M
    return c;
}

// A line that is not in the list is no error. dropLine and the failure path of connectInPatcher
// both rely on that.
void eraseFrom(std::vector<PatchLineRecord *> &lines, PatchLineRecord *line) {
    auto it = std::find(lines.begin(), lines.end(), line);
    if (it != lines.end())
        lines.erase(it);
}

PatchLineRecord *findLine(t_object *src, long outlet, t_object *dst, long inlet) {
    PatchBoxRecord *r = boxRecordOf(src);
    if (!r)
        return nullptr;
    // A box's list holds the cords that enter it as well as those that leave it, hence the
    // comparison of src too.
    for (PatchLineRecord *l : r->lines)
        if (l->src == src && l->outlet == outlet && l->dst == dst && l->inlet == inlet)
            return l;
    return nullptr;
}

} // namespace

t_class *patchLineClass() {
    return makeLineClass();
}

bool isPatchLine(const void *x) {
    return line_class && isInstanceOf(x, line_class);
}

t_object *lineObjectOf(PatchLineRecord *line) {
    // The object is made on first demand and kept in the record, so later calls return the same
    // one. makeLineClass comes first because object_new looks the class up by name. The answer is
    // null if the object cannot be made.
    if (!line->line && makeLineClass()) {
        auto *l = static_cast<PatchLineObject *>(object_new(CLASS_NOBOX, gensym("jpatchline")));
        if (l) {
            l->d = line;
            line->line = &l->ob;
        }
    }
    return line->line;
}

t_max_err connectInPatcher(t_object *src, long outlet, t_object *dst, long inlet, bool hidden) {
    PatchBoxRecord *from = boxRecordOf(src);
    PatchBoxRecord *to = boxRecordOf(dst);
    // Both boxes must be in a patcher's list, and in that of the same patcher.
    if (!from || !to || !from->inList || !to->inList || from->patcher != to->patcher)
        return MAX_ERR_INVALID_PTR;
    // Allocated before the connection is made, so running out of memory here leaves nothing to
    // undo.
    auto *line = new (std::nothrow) PatchLineRecord;
    if (!line)
        return MAX_ERR_OUT_OF_MEM;
    const t_max_err err = maxhost_connect(src, outlet, dst, inlet);
    if (err != MAX_ERR_NONE) {
        delete line;
        return err;
    }
    line->patcher = from->patcher;
    line->src = src;
    line->outlet = outlet;
    line->dst = dst;
    line->inlet = inlet;
    line->hidden = hidden;
    try {
        from->lines.push_back(line);
        // A cord from a box to itself is recorded once, not twice, in that box's list.
        if (to != from)
            to->lines.push_back(line);
    } catch (const std::bad_alloc &) {
        // Either push_back may have thrown. If it was the first, the line is not in the list and
        // this does nothing; if the second, the entry already made is removed.
        eraseFrom(from->lines, line);
        maxhost_disconnect(src, outlet, dst, inlet);
        delete line;
        return MAX_ERR_OUT_OF_MEM;
    }
    PatcherRecord &p = *asPatcher(line->patcher)->d;
    // Appends at the tail. In an empty list lastLine is null, so prev becomes null and the line is
    // stored as firstLine as well.
    line->prev = p.lastLine;
    (p.lastLine ? p.lastLine->next : p.firstLine) = line;
    p.lastLine = line;
    // Comes last, so clients see a cord that is fully linked. With no clients, no patchline object
    // is made here.
    if (hasClients(line->patcher))
        notifyPatcher(line->patcher, gensym("newobject"), lineObjectOf(line));
    return MAX_ERR_NONE;
}

t_max_err disconnectInPatcher(t_object *src, long outlet, t_object *dst, long inlet) {
    PatchLineRecord *line = findLine(src, outlet, dst, inlet);
    if (!line)
        return MAX_ERR_GENERIC;
    dropLine(line);
    return MAX_ERR_NONE;
}

// Takes the cord out of the patcher's list, both boxes and the cord index, then deletes the
// record. The caller's pointer is dead afterwards.
void dropLine(PatchLineRecord *line) {
    if (PatcherObject *po = asPatcher(line->patcher)) {
        // A cord whose patchline object was never made goes without a notice.
        if (line->line && hasClients(line->patcher))
            notifyPatcher(line->patcher, gensym("free"), line->line);
        // A neighbour that is missing means this line is at an end of the list, so firstLine or
        // lastLine is moved instead. For a sole cord both become null.
        PatcherRecord &p = *po->d;
        (line->prev ? line->prev->next : p.firstLine) = line->next;
        (line->next ? line->next->prev : p.lastLine) = line->prev;
    }
    if (PatchBoxRecord *r = boxRecordOf(line->src))
        eraseFrom(r->lines, line);
    if (PatchBoxRecord *r = boxRecordOf(line->dst))
        eraseFrom(r->lines, line);
    maxhost_disconnect(line->src, line->outlet, line->dst, line->inlet);
    // Both links are cleared before object_free, because lineFreeMethod would otherwise find the
    // record and call dropLine on it a second time.
    if (t_object *l = line->line) {
        reinterpret_cast<PatchLineObject *>(l)->d = nullptr;
        line->line = nullptr;
        object_free(l);
    }
    delete line;
}

} // namespace maxhost

using maxhost::recordOfLine;

extern "C" {

t_max_err maxhost_patcher_connect(t_object *src, long outlet, t_object *dst, long inlet,
                                  long hidden) {
    return maxhost::connectInPatcher(src, outlet, dst, inlet, hidden != 0);
}

t_max_err maxhost_patcher_disconnect(t_object *src, long outlet, t_object *dst, long inlet) {
    return maxhost::disconnectInPatcher(src, outlet, dst, inlet);
}

t_object *jpatchline_get_box1(t_object *l) {
    maxhost::PatchLineRecord *d = recordOfLine(l);
    return d ? maxhost::boxOfObject(d->src) : nullptr;
}
t_object *jpatchline_get_box2(t_object *l) {
    maxhost::PatchLineRecord *d = recordOfLine(l);
    return d ? maxhost::boxOfObject(d->dst) : nullptr;
}
long jpatchline_get_outletnum(t_object *l) {
    maxhost::PatchLineRecord *d = recordOfLine(l);
    // Outlets count from 0, so -1 is what tells a missing cord from the first outlet.
    return d ? d->outlet : -1;
}
long jpatchline_get_inletnum(t_object *l) {
    maxhost::PatchLineRecord *d = recordOfLine(l);
    return d ? d->inlet : -1;
}
// Walking the cords this way makes a patchline object for each one reached that has none yet. Null
// marks the last cord, and also an l without a cord.
t_object *jpatchline_get_nextline(t_object *b) {
    maxhost::PatchLineRecord *d = recordOfLine(b);
    return d && d->next ? maxhost::lineObjectOf(d->next) : nullptr;
}
char jpatchline_get_hidden(t_object *l) {
    maxhost::PatchLineRecord *d = recordOfLine(l);
    return d && d->hidden ? 1 : 0;
}
t_max_err jpatchline_set_hidden(t_object *l, char c) {
    maxhost::PatchLineRecord *d = recordOfLine(l);
    if (!d)
        return MAX_ERR_INVALID_PTR;
    // Changes the record alone; the patcher's clients are not notified from here.
    d->hidden = c != 0;
    return MAX_ERR_NONE;
}
t_max_err jpatchline_get_color(t_object *l, t_jrgba *prgba) {
    maxhost::PatchLineRecord *d = recordOfLine(l);
    if (!d || !prgba)
        return MAX_ERR_INVALID_PTR;
    *prgba = d->color;
    return MAX_ERR_NONE;
}
t_max_err jpatchline_set_color(t_object *l, t_jrgba *prgba) {
    maxhost::PatchLineRecord *d = recordOfLine(l);
    if (!d || !prgba)
        return MAX_ERR_INVALID_PTR;
    d->color = *prgba;
    return MAX_ERR_NONE;
}

// Where the cord leaves its outlet and enters its inlet, from the boxes' patching rectangles
// and their port counts, as the ports are spread along the edges.
namespace {
// Ports are 7 wide and the answer is the middle of one. With width 67 and 3 ports the step is (67
// - 7) / 2 = 30, so the points lie 3.5, 33.5 and 63.5 from the left edge, the last as far from the
// right edge as the first is from the left.
t_max_err portPoint(t_object *box, long index, long count, bool bottom, double *x, double *y) {
    t_rect r;
    if (!x || !y || jbox_get_patching_rect(box, &r) != MAX_ERR_NONE)
        return MAX_ERR_INVALID_PTR;
    const double port = 7.;
    // A single port has no spacing to compute; the step of 0 avoids dividing by zero and puts it
    // at the left edge.
    const double step = count > 1 ? (r.width - port) / static_cast<double>(count - 1) : 0.;
    *x = r.x + static_cast<double>(index) * step + port / 2.;
    *y = bottom ? r.y + r.height : r.y;
    return MAX_ERR_NONE;
}
} // namespace
t_max_err jpatchline_get_startpoint(t_object *l, double *x, double *y) {
    // Outlets sit on the bottom edge of the source box, hence true; jpatchline_get_endpoint passes
    // false for the top edge of the destination.
    maxhost::PatchLineRecord *d = recordOfLine(l);
    return d ? portPoint(jpatchline_get_box1(l), d->outlet, maxhost_outlet_count(d->src), true, x,
                         y)
             : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err jpatchline_get_endpoint(t_object *l, double *x, double *y) {
    maxhost::PatchLineRecord *d = recordOfLine(l);
    return d ? portPoint(jpatchline_get_box2(l), d->inlet, maxhost_inlet_count(d->dst), false, x, y)
             : t_max_err(MAX_ERR_INVALID_PTR);
}
// A cord of the host goes straight from outlet to inlet: no midpoints, never pending.
long jpatchline_get_nummidpoints(t_object *l) {
    // 0 is the answer for an existing cord, -1 for an l that has none.
    return recordOfLine(l) ? 0 : -1;
}
char jpatchline_get_pending(t_object *) {
    return 0;
}

} // extern "C"
