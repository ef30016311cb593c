// "umenu", Max's pop-up menu, headless: its items (the "items" attribute, items separated by
// commas, as a patch saves them; "append", "insert N", "delete N", "clear") and the chosen one.
// "int N" chooses item N (from 0; beyond the ends, the first or the last) and sends, right to
// left, the item out of the middle outlet (a number as a number, words as a message box sends
// them) and N out of the left one; "bang" sends the chosen item again; "set N" chooses without
// output; "symbol TEXT" chooses the item of that text and sends, "setsymbol TEXT" chooses it
// silently; "count" sends "count N" out of the right outlet. A click sends the chosen item. The
// index takes part in the preset object and the pattr system.
// Left out: the look, "checkitem", "enableitem" and the other display messages (taken and
// ignored, with a warning once), a choice by the mouse.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

using Items = std::vector<std::vector<t_atom>>;

struct t_umenu {
    t_object ob;
    void *out_index, *out_item, *out_dump;
    Items *items;
    t_atom_long chosen; // -1: none
    bool warned_display;
};

t_class *umenu_class = nullptr;

void *umenu_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_umenu *>(object_alloc(umenu_class));
    if (!x)
        return nullptr;
    x->items = new (std::nothrow) Items();
    if (!x->items) {
        object_free(x);
        return nullptr;
    }
    x->chosen = -1;
    x->warned_display = false;
    x->out_dump = outlet_new(x, nullptr);
    x->out_item = outlet_new(x, nullptr);
    x->out_index = outlet_new(x, nullptr);
    processAttributeArguments(x, ac, av);
    return x;
}

void umenu_free(t_umenu *x) {
    delete x->items;
}

bool isComma(const t_atom &a) {
    return a.a_type == A_SYM && !std::strcmp(a.a_w.w_sym->s_name, ",");
}

t_max_err items_set(t_umenu *x, void *, long ac, t_atom *av) try {
    Items items;
    std::vector<t_atom> current;
    for (long i = 0; i < ac; ++i) {
        if (isComma(av[i])) {
            items.push_back(current);
            current.clear();
        } else {
            current.push_back(av[i]);
        }
    }
    if (!current.empty())
        items.push_back(current);
    *x->items = std::move(items);
    if (x->chosen >= static_cast<t_atom_long>(x->items->size()))
        x->chosen = x->items->empty() ? -1 : 0;
    return MAX_ERR_NONE;
} catch (const std::bad_alloc &) {
    return MAX_ERR_OUT_OF_MEM;
}

t_max_err items_get(t_umenu *x, void *, long *ac, t_atom **av) try {
    std::vector<t_atom> all;
    t_atom comma;
    atom_setsym(&comma, gensym(","));
    for (std::size_t i = 0; i < x->items->size(); ++i) {
        if (i)
            all.push_back(comma);
        all.insert(all.end(), (*x->items)[i].begin(), (*x->items)[i].end());
    }
    return maxhost_hand_out_atoms(all.data(), static_cast<long>(all.size()), ac, av);
} catch (const std::bad_alloc &) {
    return MAX_ERR_OUT_OF_MEM;
}

void umenuOutput(t_umenu *x) {
    if (x->chosen < 0)
        return;
    const t_atom_long n = x->chosen;
    const std::vector<t_atom> item = (*x->items)[static_cast<std::size_t>(n)];
    sendItems(&x->ob, x->out_item, static_cast<long>(item.size()), item.data());
    outlet_int(x->out_index, n);
}

bool choose(t_umenu *x, t_atom_long n) {
    if (x->items->empty()) {
        object_error(&x->ob, "the menu has no items");
        return false;
    }
    const auto last = static_cast<t_atom_long>(x->items->size()) - 1;
    x->chosen = n < 0 ? 0 : n > last ? last : n;
    return true;
}

void umenu_int(t_umenu *x, t_atom_long n) {
    if (choose(x, n))
        umenuOutput(x);
}
void umenu_float(t_umenu *x, double f) {
    umenu_int(x, truncateLong(f));
}
void umenu_bang(t_umenu *x) {
    umenuOutput(x);
}
void umenu_click(t_umenu *x) {
    umenuOutput(x);
}
void umenu_set(t_umenu *x, t_symbol *, long ac, t_atom *av) {
    if (ac > 0)
        choose(x, longOf(av[0]));
}

// The item whose text is the symbol: a one-word item equal to it, or the words joined by spaces.
t_atom_long findItem(t_umenu *x, t_symbol *s) {
    for (std::size_t i = 0; i < x->items->size(); ++i) {
        std::string text;
        for (const t_atom &a : (*x->items)[i]) {
            char buf[64];
            if (!text.empty())
                text += ' ';
            if (a.a_type == A_SYM)
                text += a.a_w.w_sym->s_name;
            else if (a.a_type == A_LONG)
                std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(a.a_w.w_long)),
                    text += buf;
            else
                std::snprintf(buf, sizeof buf, "%g", a.a_w.w_float), text += buf;
        }
        if (text == s->s_name)
            return static_cast<t_atom_long>(i);
    }
    object_error(&x->ob, "no item %s", s->s_name);
    return -1;
}

void umenu_symbol(t_umenu *x, t_symbol *s) {
    const t_atom_long n = findItem(x, s);
    if (n >= 0 && choose(x, n))
        umenuOutput(x);
}
void umenu_setsymbol(t_umenu *x, t_symbol *s) {
    const t_atom_long n = findItem(x, s);
    if (n >= 0)
        choose(x, n);
}

void umenu_append(t_umenu *x, t_symbol *, long ac, t_atom *av) {
    try {
        x->items->emplace_back(av, av + ac);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "append: out of memory, item not added");
    }
}
void umenu_insert(t_umenu *x, t_symbol *, long ac, t_atom *av) {
    if (ac < 1 || !isNumberAtom(av[0])) {
        object_error(&x->ob, "insert: no position");
        return;
    }
    t_atom_long n = longOf(av[0]);
    const auto size = static_cast<t_atom_long>(x->items->size());
    n = n < 0 ? 0 : n > size ? size : n;
    try {
        x->items->insert(x->items->begin() + static_cast<long>(n),
                         std::vector<t_atom>(av + 1, av + ac));
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "insert: out of memory, item not added");
        return;
    }
    if (x->chosen >= n)
        ++x->chosen;
}
void umenu_delete(t_umenu *x, t_symbol *, long ac, t_atom *av) {
    for (long i = 0; i < ac; ++i) {
        const t_atom_long n = longOf(av[i]);
        if (n < 0 || n >= static_cast<t_atom_long>(x->items->size()))
            continue;
        x->items->erase(x->items->begin() + static_cast<long>(n));
        if (x->chosen >= static_cast<t_atom_long>(x->items->size()))
            x->chosen = static_cast<t_atom_long>(x->items->size()) - 1;
    }
}
void umenu_clear(t_umenu *x) {
    x->items->clear();
    x->chosen = -1;
}
void umenu_count(t_umenu *x) {
    t_atom a;
    atom_setlong(&a, static_cast<t_atom_long>(x->items->size()));
    outlet_anything(x->out_dump, gensym("count"), 1, &a);
}
void umenu_display(t_umenu *x, t_symbol *s, long, t_atom *) {
    if (!x->warned_display)
        object_warn(&x->ob, "%s changes only the look of the menu, which is not drawn here",
                    s->s_name);
    x->warned_display = true;
}

void umenu_preset(t_umenu *x) {
    t_atom a;
    atom_setlong(&a, x->chosen < 0 ? 0 : x->chosen);
    presetLine(&x->ob, builtinSymbols().int_, 1, &a);
}
t_max_err umenu_getvalueof(t_umenu *x, long *ac, t_atom **av) {
    t_atom a;
    atom_setlong(&a, x->chosen < 0 ? 0 : x->chosen);
    return maxhost_hand_out_atoms(&a, 1, ac, av);
}
t_max_err umenu_setvalueof(t_umenu *x, long ac, t_atom *av) {
    if (ac > 0 && av)
        umenu_int(x, longOf(av[0]));
    return MAX_ERR_NONE;
}

void umenu_attributes(t_class *c) {
    class_addattr(c, attr_offset_array_new("items", gensym("atom"), 32767, 0,
                                           vortamax::HostMethod(items_get),
                                           vortamax::HostMethod(items_set), 0, 0));
}

} // namespace

BuiltinClass builtinUmenu() {
    BuiltinClass b{{{"umenu", &umenu_class}},
                   sizeof(t_umenu),
                   umenu_new,
                   umenu_free,
                   {{"int", umenu_int, {A_LONG}},
                    {"float", umenu_float, {A_FLOAT}},
                    {"bang", umenu_bang},
                    {kClickSelector, umenu_click, {A_CANT}},
                    {"set", umenu_set, {A_GIMME}},
                    {"symbol", umenu_symbol, {A_SYM}},
                    {"setsymbol", umenu_setsymbol, {A_SYM}},
                    {"append", umenu_append, {A_GIMME}},
                    {"insert", umenu_insert, {A_GIMME}},
                    {"delete", umenu_delete, {A_GIMME}},
                    {"clear", umenu_clear},
                    {"count", umenu_count},
                    {"checkitem", umenu_display, {A_GIMME}},
                    {"clearchecks", umenu_display, {A_GIMME}},
                    {"enableitem", umenu_display, {A_GIMME}},
                    {"preset", umenu_preset},
                    {"getvalueof", umenu_getvalueof, {A_CANT}},
                    {"setvalueof", umenu_setvalueof, {A_CANT}}}};
    b.add_attributes = umenu_attributes;
    return b;
}

} // namespace maxhost_tool
