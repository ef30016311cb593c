// "attrui", Max's attribute editor, headless. It stands for the attribute named by "attr" of
// the boxes its outlet is corded to: a value it is given (a number, a list, a symbol: what a
// user would type in it) leaves as "ATTR VALUE...", and it then reads the value back from the
// first corded box that has the attribute, as its get<attr> gives it, so it shows what the box
// took. "bang" reads the value back and sends it again; "loadbang" (a patch opening) reads it
// without output. Its value (what it shows) takes part in the pattr system.
// Left out: the look ("attr_display", "displaymode", "attrfilter" are kept, nothing is drawn),
// change notification (it reads the value back when it sends and when banged, not when the
// box changes on its own).
#include <cstddef>
#include <new>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"
#include "maxhost/host.h"
#include "builtins/outlet_message.h"

namespace maxhost_tool {

namespace {

struct t_attrui {
    t_object ob;
    void *outlet;
    t_symbol *attr;
    t_atom_long attr_display, displaymode;
    std::vector<t_atom> *shown;
};

t_class *attrui_class = nullptr;

void *attrui_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_attrui *>(object_alloc(attrui_class));
    if (!x)
        return nullptr;
    x->shown = new (std::nothrow) std::vector<t_atom>();
    if (!x->shown) {
        object_free(x);
        return nullptr;
    }
    x->attr = builtinSymbols().empty;
    x->attr_display = x->displaymode = 0;
    x->outlet = outlet_new(x, nullptr);
    processAttributeArguments(x, ac, av);
    return x;
}

void attrui_free(t_attrui *x) {
    delete x->shown;
}

// Reads the attribute of the first corded box that has it; false when none has.
bool readBack(t_attrui *x) {
    if (x->attr == builtinSymbols().empty)
        return false;
    t_object *targets[16];
    const long n = maxhost_outlet_targets(&x->ob, 0, targets, 16);
    for (long i = 0; i < n && i < 16; ++i) {
        if (!object_attr_get(targets[i], x->attr))
            continue;
        long ac = 0;
        t_atom *av = nullptr;
        if (object_attr_getvalueof(targets[i], x->attr, &ac, &av) == MAX_ERR_NONE) {
            x->shown->assign(av, av + (ac > 0 ? ac : 0));
            sysmem_freeptr(av);
            return true;
        }
        sysmem_freeptr(av);
    }
    return false;
}

void sendValue(t_attrui *x, long ac, t_atom *av) {
    if (x->attr == builtinSymbols().empty) {
        object_error(&x->ob, "no attribute to edit: set attr first");
        return;
    }
    sendAnything(&x->ob, x->outlet, x->attr, ac, av);
    if (!readBack(x))
        object_warn(&x->ob, "no box corded to it has the attribute %s", x->attr->s_name);
}

// A bang reads the value back from the box the attribute is on, and sends it.
void attruiBang(t_attrui *x) {
    try {
        if (!readBack(x))
            object_warn(&x->ob, "no box corded to it has the attribute %s", x->attr->s_name);
        std::vector<t_atom> v = *x->shown;
        sendValue(x, static_cast<long>(v.size()), v.data());
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "bang: out of memory");
    }
}

// Any other message is the new value, its selector first unless it is a plain value's.
void attruiAnything(t_attrui *x, t_symbol *s, long ac, t_atom *av) {
    try {
        const long n = messageItems(s, ac, av, nullptr, 0);
        std::vector<t_atom> v(static_cast<std::size_t>(n));
        messageItems(s, ac, av, v.data(), n);
        sendValue(x, n, v.data());
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "%s: out of memory", s->s_name);
    }
}

void attruiLoadbang(t_attrui *x) {
    readBack(x);
}

t_max_err attruiGetvalueof(t_attrui *x, long *ac, t_atom **av) {
    return maxhost_hand_out_atoms(x->shown->data(), static_cast<long>(x->shown->size()), ac, av);
}
t_max_err attruiSetvalueof(t_attrui *x, long ac, t_atom *av) {
    if (ac > 0 && av)
        sendValue(x, ac, av);
    return MAX_ERR_NONE;
}

void attrui_attributes(t_class *c) {
    t_symbol *along = gensym("long");
    class_addattr(c, attr_offset_new("attr", gensym("symbol"), 0, nullptr, nullptr,
                                     offsetof(t_attrui, attr)));
    class_addattr(c, attr_offset_new("attr_display", along, 0, nullptr, nullptr,
                                     offsetof(t_attrui, attr_display)));
    class_addattr(c, attr_offset_new("displaymode", along, 0, nullptr, nullptr,
                                     offsetof(t_attrui, displaymode)));
}

} // namespace

BuiltinClass builtinAttrui() {
    BuiltinClass b{{{"attrui", &attrui_class}},
                   sizeof(t_attrui),
                   attrui_new,
                   attrui_free,
                   openMethods(attruiAnything, {{"bang", attruiBang},
                                                {"loadbang", attruiLoadbang},
                                                {"getvalueof", attruiGetvalueof, {A_CANT}},
                                                {"setvalueof", attruiSetvalueof, {A_CANT}}})};
    b.add_attributes = attrui_attributes;
    return b;
}

} // namespace maxhost_tool
