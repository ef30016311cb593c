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
    // The host calls this as a plain method, so no exception may pass out of it.
    try {
        std::string line = "in " + objectLabel(&x->ob);
        // The left inlet is 0 and adds no number to the line.
        if (const long inlet = proxy_getinlet(&x->ob))
            line += " " + std::to_string(inlet);
        line += ": " + formatSymbol(s->s_name);
        if (ac > 0)
            line += " " + formatAtoms(ac, av, objectLabel);
        printLine(line);
    } catch (...) {
        reportOutputFailure("a placeholder line could not be printed");
    }
}

void inert_anything(t_object *, t_symbol *, long, t_atom *) {}

// Neither class is registered under a name: only a patch being opened makes these boxes.
t_class *placeholderClass() {
    static t_class *c = [] {
        t_class *k = class_new("placeholder", nullptr, nullptr, sizeof(t_placeholder), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(placeholder_anything), "anything", A_GIMME, 0);
        return k;
    }();
    return c;
}

t_class *inertClass() {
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

t_object *placeholderNew(const std::string &name, const std::string &why, long inlets,
                         long outlets) {
    auto *x = static_cast<t_placeholder *>(object_alloc(placeholderClass()));
    if (!x)
        return nullptr;
    maxhost_set_boxname(&x->ob, name.c_str()); // so that the warning names the box
    // The object itself is the left inlet, so 3 inlets take proxies 1 and 2, and 1 or 0 take none.
    for (long i = 1; i < inlets; ++i)
        proxy_new(x, i, &x->inlet);
    for (long i = 0; i < outlets; ++i)
        outlet_new(x, nullptr);
    object_warn(&x->ob, "%s; a placeholder with %ld inlet%s and %ld outlet%s stands in",
                why.c_str(), inlets, plural(inlets), outlets, plural(outlets));
    return &x->ob;
}

t_object *inertBoxNew(long inlets) {
    auto *x = static_cast<t_object *>(object_alloc(inertClass()));
    if (!x)
        return nullptr;
    // No place is given for the inlet number, because inert_anything never asks where a message
    // came in.
    for (long i = 1; i < inlets; ++i)
        proxy_new(x, i, nullptr);
    return x;
}

} // namespace maxhost_tool
