// The rest of a UI box's calls: its rectangle set for a view, redraws of its peers and of its
// text field, notifications sent to it, its selection and default size, and colours kept in
// range (jgraphics_clip_rgba).
#include "ui/ui_record.h"

#include "ext.h"
#include "ext_obex.h"
#include "jpatcher_api.h"

#include <algorithm>

extern "C" {

// The rectangle of the view's mode: presentation_rect in presentation, else patching_rect, set
// through the box's attribute so that its listeners hear it.
t_max_err jbox_set_rect_for_view(t_object *box, t_object *patcherview, t_rect *rect) {
    if (!box || !rect)
        return MAX_ERR_INVALID_PTR;
    const bool presentation = patcherview_get_presentation(patcherview) != 0;
    return presentation ? jbox_set_presentation_rect(box, rect) : jbox_set_patching_rect(box, rect);
}

// A headless patcher has one view: the box's peers in other views are none, so what they would
// show is the box's own redraw.
void jbox_redrawpeers(t_jbox *b) {
    jbox_redraw(b);
}

// The text field is drawn from its text each time a picture is taken: updating it is redrawing.
void jbox_updatetextfield(t_jbox *b) {
    jbox_redraw(b);
}

// The box's own notify method, as object_notify would reach it; MAX_ERR_GENERIC when it has
// none.
t_max_err jbox_notify(t_jbox *b, t_symbol *s, t_symbol *msg, void *sender, void *data) {
    if (!b)
        return MAX_ERR_INVALID_PTR;
    method notify = zgetfn(&b->b_ob, gensym("notify"));
    if (!notify)
        return MAX_ERR_GENERIC;
    using Notify = t_max_err (*)(t_object *, t_symbol *, t_symbol *, void *, void *);
    return reinterpret_cast<Notify>(notify)(&b->b_ob, s, msg, sender, data);
}

// Selecting boxes is the editor's: in a headless view no box is ever selected.
long jbox_is_selected_in_view(t_object *, t_object *) {
    return 0;
}

// The size the class gives its patching_rect by default (its "default" attribute attribute),
// the box staying where it is. MAX_ERR_GENERIC when the class gives none.
t_max_err jbox_set_to_defaultsize(t_jbox *b, t_symbol *, short, t_atom *) {
    if (!b)
        return MAX_ERR_INVALID_PTR;
    t_object *attr =
        static_cast<t_object *>(class_attr_get(object_class(&b->b_ob), gensym("patching_rect")));
    long ac = 0;
    t_atom *av = nullptr;
    if (!attr || object_attr_getvalueof(attr, gensym("default"), &ac, &av) != MAX_ERR_NONE)
        return MAX_ERR_GENERIC;
    t_max_err err = MAX_ERR_GENERIC;
    if (ac >= 4 && av) {
        t_rect r = b->b_patching_rect;
        r.width = atom_getfloat(av + 2);
        r.height = atom_getfloat(av + 3);
        err = jbox_set_patching_rect(&b->b_ob, &r);
    }
    sysmem_freeptr(av);
    return err;
}

void jgraphics_clip_rgba(t_jrgba *rgba) {
    if (!rgba)
        return;
    for (double *c : {&rgba->red, &rgba->green, &rgba->blue, &rgba->alpha})
        *c = *c > 0 ? std::min(*c, 1.) : 0.; // a NaN (no colour at all) becomes 0
}

} // extern "C"
