// The gestures of a user on a UI box, delivered as the platform's event methods in the box's
// view: the mouse entering, moving, pressing, dragging, releasing and leaving, the wheel, and
// keys with the focus they need. The view remembers which box the mouse is over, which one is
// pressed and which one has the keys, so the methods come in the order a real mouse makes.
#include "objects/objects.h"
#include "ui/input_state.h"
#include "ui/text_fields.h"
#include "ui/ui_record.h"

#include "ext.h"
#include "ext_obex.h"
#include "maxhost/ui_view.h"

namespace {

using MouseMethod = void (*)(t_object *, t_object *, t_pt, long);

void sendMouse(t_object *box, t_object *view, const char *name, t_pt pt, long modifiers) {
    maxhost::noteGesture(view, box, pt, modifiers);
    if (method m = zgetfn(box, gensym(name)))
        reinterpret_cast<MouseMethod>(m)(box, view, pt, modifiers);
}

bool inside(t_object *box, t_object *view, t_pt pt) {
    t_rect r;
    if (jbox_get_rect_for_view(box, view, &r) != MAX_ERR_NONE)
        return false;
    return pt.x >= 0 && pt.y >= 0 && pt.x < r.width && pt.y < r.height;
}

t_max_err refuse(const char **problem, const char *why) {
    if (problem)
        *problem = why;
    return MAX_ERR_GENERIC;
}

// A box freed without jbox_free (its external forgot it) is dropped by the view rather than
// called: the view's hold on it would otherwise outlive it.
void dropFreedBoxes(maxhost::ViewRecord &v) {
    for (t_object **held : {&v.hovered, &v.pressed, &v.focused})
        if (*held && !maxhost::isLiveObject(*held))
            *held = nullptr;
}

// The mouse is now over `box` (or over no box when it is null): leave and enter as it moves.
void hoverOver(maxhost::ViewRecord &v, t_object *box, t_pt pt, long modifiers) {
    dropFreedBoxes(v);
    if (v.hovered == box)
        return;
    if (t_object *before = v.hovered) {
        v.hovered = nullptr;
        sendMouse(before, &v.ob, "mouseleave", pt, modifiers);
    }
    v.hovered = box;
    if (box)
        sendMouse(box, &v.ob, "mouseenter", pt, modifiers);
}

} // namespace

extern "C" {

t_max_err maxhost_box_gesture(t_object *box, maxhost_gesture gesture, double x, double y,
                              long modifiers, const char **problem) {
    if (!box || !maxhost::uiBoxRecord(box))
        return refuse(problem, "it is no UI box");
    t_object *view = maxhost::viewOfBox(box);
    maxhost::ViewRecord *v = maxhost::viewRecord(view);
    if (!v)
        return refuse(problem, "it has no view");
    const t_pt pt = {x, y};
    auto *header = reinterpret_cast<t_jbox *>(box);
    dropFreedBoxes(*v);
    switch (gesture) {
    case MAXHOST_GESTURE_PRESS:
        // Clicks on a box that ignores them reach what lies under it in Max; here nothing.
        if (header->b_ignoreclick)
            return refuse(problem, "the box ignores clicks (ignoreclick 1)");
        if (v->pressed)
            return refuse(problem, "the mouse is pressed already: release it first");
        hoverOver(*v, box, pt, modifiers);
        v->pressed = box;
        v->last = pt;
        if (header->b_hilitable)
            jbox_grabfocus(header);
        sendMouse(box, view, "mousedown", pt, modifiers | eLeftButton);
        return MAX_ERR_NONE;
    case MAXHOST_GESTURE_DRAG:
        if (v->pressed != box)
            return refuse(problem, "the mouse was not pressed on this box");
        if (header->b_mousedragdelta) {
            // The delta since the last point, as a number box drags with the cursor hidden.
            const t_pt delta = {pt.x - v->last.x, pt.y - v->last.y};
            sendMouse(box, view, "mousedragdelta", delta, modifiers | eLeftButton);
        } else {
            sendMouse(box, view, "mousedrag", pt, modifiers | eLeftButton);
        }
        v->last = pt;
        return MAX_ERR_NONE;
    case MAXHOST_GESTURE_RELEASE:
        if (v->pressed != box)
            return refuse(problem, "the mouse was not pressed on this box");
        v->pressed = nullptr;
        sendMouse(box, view, "mouseup", pt, modifiers);
        if (!inside(box, view, pt))
            hoverOver(*v, nullptr, pt, modifiers);
        return MAX_ERR_NONE;
    case MAXHOST_GESTURE_MOVE:
        if (v->pressed)
            return refuse(problem, "the mouse is pressed: drag it, or release it first");
        if (!inside(box, view, pt)) {
            if (v->hovered == box)
                hoverOver(*v, nullptr, pt, modifiers);
            return MAX_ERR_NONE;
        }
        if (v->hovered != box)
            hoverOver(*v, box, pt, modifiers);
        else
            sendMouse(box, view, "mousemove", pt, modifiers);
        return MAX_ERR_NONE;
    case MAXHOST_GESTURE_LEAVE:
        if (v->pressed == box)
            return refuse(problem, "the mouse is pressed on this box: release it first");
        if (v->hovered == box)
            hoverOver(*v, nullptr, pt, modifiers);
        return MAX_ERR_NONE;
    }
    return refuse(problem, "no such gesture");
}

t_max_err maxhost_box_wheel(t_object *box, double x, double y, long modifiers, double dx, double dy,
                            const char **problem) {
    if (!box || !maxhost::uiBoxRecord(box))
        return refuse(problem, "it is no UI box");
    t_object *view = maxhost::viewOfBox(box);
    maxhost::ViewRecord *v = maxhost::viewRecord(view);
    if (!v)
        return refuse(problem, "it has no view");
    const t_pt pt = {x, y};
    // The wheel turns over the box the mouse is over: it moves there first.
    if (!v->pressed)
        hoverOver(*v, box, pt, modifiers);
    maxhost::noteGesture(view, box, pt, modifiers);
    if (method m = zgetfn(box, gensym("mousewheel")))
        reinterpret_cast<void (*)(t_object *, t_object *, t_pt, long, double, double)>(m)(
            box, view, pt, modifiers, dx, dy);
    return MAX_ERR_NONE;
}

t_max_err maxhost_box_key(t_object *box, long keycode, long modifiers, long textcharacter,
                          const char **problem) {
    if (!box || !maxhost::uiBoxRecord(box))
        return refuse(problem, "it is no UI box");
    t_object *view = maxhost::viewOfBox(box);
    if (!maxhost::viewRecord(view))
        return refuse(problem, "it has no view");
    jbox_grabfocus(reinterpret_cast<t_jbox *>(box));
    maxhost::noteKeys(modifiers);
    // A box with a text field types into it (the keys go to the field, not the box's key
    // method), as a box does in Max while its field is being edited.
    if (maxhost::textFieldKey(box, view, keycode, modifiers, textcharacter))
        return MAX_ERR_NONE;
    using KeyMethod = long (*)(t_object *, t_object *, long, long, long);
    if (method m = zgetfn(box, gensym("key")))
        reinterpret_cast<KeyMethod>(m)(box, view, keycode, modifiers, textcharacter);
    if (method m = zgetfn(box, gensym("keyup")))
        reinterpret_cast<KeyMethod>(m)(box, view, keycode, modifiers, textcharacter);
    return MAX_ERR_NONE;
}

} // extern "C"
