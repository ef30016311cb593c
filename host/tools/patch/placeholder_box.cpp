/*
 * Makes boxes that accept messages without doing a real object's work: one kind prints what it
 * receives, the other drops it. Each kind has one class, built on first use, whose single
 * "anything" method handles what arrives. A placeholder's extra inlets are proxies that share the
 * object's inlet field, through which the printing method learns where a message came in.
 */
#include "patch/placeholder_box.h"

#include <cstdio>

#include "ext_obex.h"
#include "maxhost/host.h"
#include "session/host_output.h"
#include "text/atom_text.h"
#include "vortamax/HostMethod.h"

namespace maxhost_tool {

namespace {

struct t_placeholder {
    t_object ob;
    long inlet;
};

// Written like an "out" line, selector included, so the two read alike.
void placeholder_anything(t_placeholder *x, t_symbol *s, long ac, t_atom *av) {
    // Building the line can throw, for instance when memory runs out, and an exception must not
    // pass into the host code that called this method.
    try {
        std::string line = "in " + object_label(&x->ob);
        if (const long inlet = proxy_getinlet(&x->ob))
            line += " " + std::to_string(inlet);
        line += ": " + format_symbol(s->s_name);
        if (ac > 0)
            line += " " + format_atoms(ac, av, object_label);
        print_line(line);
    } catch (...) {
        report_output_failure("a placeholder line could not be printed");
    }
}

void inert_anything(t_object *, t_symbol *, long, t_atom *) {}

// Neither class is registered under a name: only a patch being opened makes these boxes.
t_class *placeholder_class() {
    static t_class *c = [] {
        t_class *k = class_new("placeholder", nullptr, nullptr, sizeof(t_placeholder), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(placeholder_anything), "anything", A_GIMME, 0);
        return k;
    }();
    return c;
}

t_class *inert_class() {
    static t_class *c = [] {
        t_class *k = class_new("inert", nullptr, nullptr, sizeof(t_object), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(inert_anything), "anything", A_GIMME, 0);
        return k;
    }();
    return c;
}

const char *plural(long n) {
    return n == 1 ? "" : "s";
}

} // namespace

t_object *placeholder_new(const std::string &name, const std::string &why, long inlets,
                          long outlets) {
    auto *x = static_cast<t_placeholder *>(object_alloc(placeholder_class()));
    if (!x)
        return nullptr;
    maxhost_set_boxname(&x->ob, name.c_str()); // so that the warning names the box
    // The object itself is the left inlet, so proxies start at 1: 3 inlets make proxies 1 and 2.
    for (long i = 1; i < inlets; ++i)
        proxy_new(x, i, &x->inlet);
    // The outlet pointers are not kept, since nothing is sent from them.
    for (long i = 0; i < outlets; ++i)
        outlet_new(x, nullptr);
    object_warn(&x->ob, "%s; a placeholder with %ld inlet%s and %ld outlet%s stands in",
                why.c_str(), inlets, plural(inlets), outlets, plural(outlets));
    return &x->ob;
}

t_object *inert_box_new(long inlets) {
    auto *x = static_cast<t_object *>(object_alloc(inert_class()));
    if (!x)
        return nullptr;
    // No inlet field is given, because inert_anything never asks where a message came in.
    for (long i = 1; i < inlets; ++i)
        proxy_new(x, i, nullptr);
    return x;
}

} // namespace maxhost_tool
