// UI boxes: the class's attributes kept in the t_jbox header (jbox_initclass), the header filled
// from the box dictionary (jbox_new), and the box's life, redraws, focus and rectangle.
#include "graphics/dynamic_colours.h"
#include "objects/objects.h"
#include "ui/input_state.h"
#include "ui/text_fields.h"
#include "ui/ui_record.h"

#include "ext.h"
#include "ext_obex.h"

#include <cstddef>

namespace {

t_symbol *sym(const char *name) {
    return gensym(name);
}

// A null setter leaves the attribute to a plain store at `offset`. Offsets are counted from the
// start of t_jbox but applied to the external's object, so they hold only where the t_jbox header
// comes first in its struct.
void addOffsetAttribute(t_class *c, const char *name, const char *type, long offset,
                        method setter = nullptr) {
    class_addattr(c, attr_offset_new(name, gensym(type), 0, nullptr, setter, offset));
}

// A t_rect is x, y, width and height as four doubles in a row, so a four-element float64 array
// attribute can lie straight over it.
void addRectAttribute(t_class *c, const char *name, long offset) {
    class_addattr(
        c, attr_offset_array_new(name, gensym("float64"), 4, 0, nullptr, nullptr, 0, offset));
}

// Four numbers of the dictionary's entry `key`, as a rectangle.
bool dictionaryRect(t_dictionary *d, const char *key, t_rect &r) {
    long ac = 0;
    t_atom *av = nullptr;
    // The atoms stay the dictionary's, so they are not freed here. Fewer than four leave `r` as it
    // was; any beyond the fourth are ignored.
    if (dictionary_getatoms(d, gensym(key), &ac, &av) != MAX_ERR_NONE || ac < 4 || !av)
        return false;
    r = {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3)};
    return true;
}

// A missing or non-numeric entry returns false with `v` untouched. A symbol has to be refused
// here, as atom_getfloat would turn it into 0 and so look like a real value.
bool dictionaryNumber(t_dictionary *d, const char *key, double &v) {
    t_atom a;
    if (dictionary_getatom(d, gensym(key), &a) != MAX_ERR_NONE ||
        (a.a_type != A_LONG && a.a_type != A_FLOAT))
        return false;
    v = atom_getfloat(&a);
    return true;
}

// The "defaultname" of the class's attributes that have no "default": in Max the defaults
// window gives them their value; headless, that value is the class's.
void applyDefaultNames(t_object *box) {
    long count = 0;
    t_symbol **names = nullptr;
    t_class *c = object_class(box);
    if (!c || object_attr_getnames(box, &count, &names) != MAX_ERR_NONE)
        return;
    for (long i = 0; i < count; ++i) {
        t_object *attr = static_cast<t_object *>(class_attr_get(c, names[i]));
        if (!attr)
            continue;
        long ac = 0;
        t_atom *av = nullptr;
        // Only the presence of a default counts, so its atoms are freed unread. With a zero count
        // and a null pointer going in, the call allocates the atoms and the caller must free them.
        if (object_attr_getvalueof(attr, sym("default"), &ac, &av) == MAX_ERR_NONE) {
            sysmem_freeptr(av);
            continue;
        }
        ac = 0;
        av = nullptr;
        // The value goes through the attribute rather than straight into the field, so an
        // attribute with its own setter has that setter run.
        if (object_attr_getvalueof(attr, sym("defaultname"), &ac, &av) == MAX_ERR_NONE && ac > 0)
            object_attr_setvalueof(box, names[i], ac, av);
        sysmem_freeptr(av);
    }
    sysmem_freeptr(names);
}

} // namespace

extern "C" {

// Only JBOX_FONTATTR and JBOX_COLOR are read here, since they add attributes to the class. The
// flags that shape a single box come from jbox_new's own argument.
void jbox_initclass(t_class *c, long flags) {
    if (!c)
        return;
    // A UI class is made from a box dictionary; Max's manual has the class ask for it too, and
    // one that forgets would get no rectangle from a patch.
    c->c_flags |= CLASS_FLAG_UIOBJECT | CLASS_FLAG_NEWDICTIONARY;
    addRectAttribute(c, "patching_rect", offsetof(t_jbox, b_patching_rect));
    addRectAttribute(c, "presentation_rect", offsetof(t_jbox, b_presentation_rect));
    addOffsetAttribute(c, "presentation", "char", offsetof(t_jbox, b_presentation));
    addOffsetAttribute(c, "hidden", "char", offsetof(t_jbox, b_hidden));
    addOffsetAttribute(c, "background", "char", offsetof(t_jbox, b_background));
    addOffsetAttribute(c, "ignoreclick", "char", offsetof(t_jbox, b_ignoreclick));
    if (flags & JBOX_FONTATTR) {
        addOffsetAttribute(c, "fontname", "symbol", offsetof(t_jbox, b_fontname));
        addOffsetAttribute(c, "fontsize", "float64", offsetof(t_jbox, b_fontsize));
        addOffsetAttribute(c, "fontface", "char", offsetof(t_jbox, b_fontface));
    }
    if (flags & JBOX_COLOR) {
        class_addattr(c, attr_offset_array_new("color", gensym("float64"), 4, 0, nullptr,
                                               reinterpret_cast<method>(jgraphics_attr_setrgba), 0,
                                               offsetof(t_jbox, b_color)));
    }
}

// The header is filled in layers, later ones winning: flags, fallback values, attribute default
// names, then the dictionary. An error return after the record is made undoes nothing, so the box
// still needs jbox_free.
t_max_err jbox_new(t_jbox *b, long flags, long argc, t_atom *argv) {
    if (!b)
        return MAX_ERR_INVALID_PTR;
    t_object *box = &b->b_ob;
    // A new box is under no mouse and has no focus, even where a box freed without jbox_free
    // lay before it.
    maxhost::forgetBoxInViews(box);
    if (!maxhost::makeUiBoxRecord(box))
        return MAX_ERR_OUT_OF_MEM;
    maxhost::uiBoxRecord(box)->flags = flags;
    // Comparing with 0 gives 0 or 1 whatever the position of the flag's bit, so a high bit cannot
    // be cut off by a narrow field. JBOX_NODRAWBOX is the one read inverted: set, it clears
    // b_outline.
    b->b_drawfirstin = (flags & JBOX_DRAWFIRSTIN) != 0;
    b->b_outline = (flags & JBOX_NODRAWBOX) == 0;
    b->b_drawinlast = (flags & JBOX_DRAWINLAST) != 0;
    b->b_nogrow = (flags & JBOX_NOGROW) != 0;
    b->b_growy = (flags & JBOX_GROWY) != 0;
    b->b_growboth = (flags & JBOX_GROWBOTH) != 0;
    b->b_hilitable = (flags & JBOX_HILITE) != 0;
    b->b_mousedragdelta = (flags & JBOX_MOUSEDRAGDELTA) != 0;
    b->b_drawiolocked = (flags & JBOX_DRAWIOLOCKED) != 0;
    b->b_drawbackground = (flags & JBOX_DRAWBACKGROUND) != 0;
    b->b_noinspectfirstin = (flags & JBOX_NOINSPECTFIRSTIN) != 0;
    // Unlike the fields above, this one is only ever set here, so a value already in the header
    // survives a missing flag. A "background" entry of 0 in the dictionary still turns it off
    // below.
    if (flags & JBOX_BACKGROUND)
        b->b_background = 1;
    if (!b->b_fontname)
        b->b_fontname = sym("Arial");
    if (b->b_fontsize <= 0)
        b->b_fontsize = 12.;
    // Both sides must be unset for the fallback: a header with width 0 and height 20 is kept as it
    // is.
    if (b->b_patching_rect.width <= 0 && b->b_patching_rect.height <= 0)
        b->b_patching_rect = {0., 0., 100., 22.}; // a class without a default size
    // This has to come before the dictionary is read, or a default would overwrite what the patch
    // saved for this box.
    applyDefaultNames(box);
    // The text field is the box's from here on: freed by jbox_free, whatever jbox_new answers.
    if ((flags & JBOX_TEXTFIELD) && !b->b_textfield) {
        b->b_textfield = maxhost::makeTextField(box);
        if (!b->b_textfield)
            return MAX_ERR_OUT_OF_MEM;
    }

    t_dictionary *d = object_dictionaryarg(argc, argv);
    if (!d)
        return MAX_ERR_GENERIC;
    t_rect r;
    if (dictionaryRect(d, "patching_rect", r))
        b->b_patching_rect = r;
    if (dictionaryRect(d, "presentation_rect", r))
        b->b_presentation_rect = r;
    double v;
    if (dictionaryNumber(d, "fontsize", v) && v > 0)
        b->b_fontsize = v;
    // The two low bits are the face: 0 plain, 1 bold, 2 italic, 3 both. Fractions are cut first,
    // so 2.9 gives 2, and higher bits are dropped, so 7 gives 3 and 4 gives 0.
    if (dictionaryNumber(d, "fontface", v))
        b->b_fontface = static_cast<char>(static_cast<long>(v) & 3);
    const struct {
        const char *key;
        char t_jbox::*field;
    } flagsOfBox[] = {{"hidden", &t_jbox::b_hidden},
                      {"presentation", &t_jbox::b_presentation},
                      {"background", &t_jbox::b_background},
                      {"ignoreclick", &t_jbox::b_ignoreclick}};
    // An absent key keeps the field's earlier value, while a present one sets or clears it; any
    // non-zero number, even 0.5, is stored as 1.
    for (const auto &f : flagsOfBox)
        if (dictionaryNumber(d, f.key, v))
            b->*f.field = v != 0;
    t_symbol *s = nullptr;
    if (dictionary_getsym(d, sym("fontname"), &s) == MAX_ERR_NONE && s && s->s_name[0])
        b->b_fontname = s;
    if (dictionary_getsym(d, sym("varname"), &s) == MAX_ERR_NONE && s && s->s_name[0])
        b->b_name = s;
    long ac = 0;
    t_atom *av = nullptr;
    // A class may declare a "color" attribute of its own without JBOX_COLOR, so the class is asked
    // as well. The colour is written directly to the header, not through the attribute's setter.
    if ((flags & JBOX_COLOR || class_attr_get(object_class(box), sym("color"))) &&
        dictionary_getatoms(d, sym("color"), &ac, &av) == MAX_ERR_NONE)
        atoms_to_jrgba(ac, av, &b->b_color);
    return MAX_ERR_NONE;
}

void jbox_ready(t_jbox *b) {
    if (maxhost::UiBoxRecord *r = b ? maxhost::uiBoxRecord(&b->b_ob) : nullptr)
        r->ready = true;
}

// Views and records look boxes up by pointer, so all of them must drop this one before its memory
// can be reused. A repeated call finds no record and a null text field.
void jbox_free(t_jbox *b) {
    if (!b)
        return;
    maxhost::forgetBoxInViews(&b->b_ob);
    maxhost::forgetBoxUnderMouse(&b->b_ob);
    maxhost::forgetUiBoxRecord(&b->b_ob);
    maxhost::forgetDynamicColours(&b->b_ob);
    if (b->b_textfield) {
        object_free(b->b_textfield);
        b->b_textfield = nullptr;
    }
}

// Nothing is painted and no layer is invalidated here; the call is only counted in the box's
// record.
void jbox_redraw(t_jbox *b) {
    if (maxhost::UiBoxRecord *r = b ? maxhost::uiBoxRecord(&b->b_ob) : nullptr)
        ++r->redraws;
}

void jbox_redrawcontents(t_jbox *b) {
    jbox_redraw(b);
}

void jbox_grabfocus(t_jbox *b) {
    if (!b)
        return;
    t_object *box = &b->b_ob;
    maxhost::ViewRecord *v = maxhost::viewRecord(maxhost::viewOfBox(box));
    if (!v || v->focused == box)
        return;
    t_object *before = v->focused;
    // The new focus is stored before either method runs, so a handler that calls jbox_grabfocus on
    // this same box returns at once instead of recursing.
    v->focused = box;
    if (before && maxhost::isLiveObject(before)) // its external may have forgotten jbox_free
        if (method lost = zgetfn(before, sym("focuslost")))
            reinterpret_cast<void (*)(t_object *, t_object *)>(lost)(before, &v->ob);
    if (method gained = zgetfn(box, sym("focusgained")))
        reinterpret_cast<void (*)(t_object *, t_object *)>(gained)(box, &v->ob);
}

// A box of another kind (not a UI box) answers its "patching_rect" and "presentation_rect"
// attributes, as every box of a patcher has them.
t_max_err jbox_get_rect_for_view(t_object *box, t_object *patcherview, t_rect *rect) {
    if (!box || !rect)
        return MAX_ERR_INVALID_PTR;
    const bool presentation = patcherview_get_presentation(patcherview) != 0;
    if (class_is_ui(object_class(box))) {
        const t_jbox *b = reinterpret_cast<const t_jbox *>(box);
        // One positive side is enough for the presentation rectangle to count. With {10, 10, 0, 0}
        // the box has no place in presentation, and the patching rectangle is answered instead.
        const t_rect &p = b->b_presentation_rect;
        *rect = presentation && (p.width > 0 || p.height > 0) ? p : b->b_patching_rect;
        return MAX_ERR_NONE;
    }
    double v[4] = {0, 0, 0, 0};
    if (presentation && object_attr_getdouble_array(box, sym("presentation_rect"), 4, v) == 4 &&
        (v[2] > 0 || v[3] > 0)) {
        *rect = {v[0], v[1], v[2], v[3]};
        return MAX_ERR_NONE;
    }
    if (object_attr_getdouble_array(box, sym("patching_rect"), 4, v) != 4)
        return MAX_ERR_GENERIC;
    *rect = {v[0], v[1], v[2], v[3]};
    return MAX_ERR_NONE;
}

t_max_err jbox_set_mousedragdelta(t_object *b, char c) {
    // The record doubles as proof that `b` is a UI box: without it, the cast below could write
    // into an object that has no t_jbox header.
    maxhost::UiBoxRecord *r = b ? maxhost::uiBoxRecord(b) : nullptr;
    if (!r)
        return MAX_ERR_INVALID_PTR;
    reinterpret_cast<t_jbox *>(b)->b_mousedragdelta = c ? 1 : 0;
    return MAX_ERR_NONE;
}

} // extern "C"
