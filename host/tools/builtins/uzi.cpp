// "uzi", Max's bang loop: "bang" sends N bangs at once (N the argument, 1 by default), each
// step sending its index (counting from the second argument, 1 by default) out of the right
// outlet before its bang out of the left one; after the last, a bang leaves the middle outlet.
// An int at the left inlet sets N and starts; at the right inlet it sets N only. "pause"
// ("break") stops in the middle, "resume" ("continue") carries on from there, "offset N"
// changes the first index. A bang while it is already looping (from one of its outlets)
// starts the loop over.
#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_uzi {
    t_object ob;
    long inlet;
    void *out_bang, *out_done, *out_index;
    t_atom_long times, base;
    t_atom_long next; // the step to do next, from 0
    bool paused;
    unsigned long run; // counts starts, so a loop started over from inside stops the old one
};

t_class *uzi_class = nullptr;

void *uzi_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_uzi *>(object_alloc(uzi_class));
    if (!x)
        return nullptr;
    const long plain = plainArgumentCount(ac, av);
    warnUnsupportedAttributes(&x->ob, ac, av);
    x->times = plain > 0 ? longOf(av[0]) : 1;
    x->base = plain > 1 ? longOf(av[1]) : 1;
    x->next = 0;
    x->paused = false;
    x->run = 0;
    proxy_new(x, 1, &x->inlet);
    x->out_index = outlet_new(x, nullptr);
    x->out_done = outlet_new(x, nullptr);
    x->out_bang = outlet_new(x, nullptr);
    return x;
}

void uziLoop(t_uzi *x) {
    const unsigned long run = x->run;
    x->paused = false;
    while (x->next < x->times) {
        const t_atom_long i = x->next++;
        outlet_int(x->out_index, x->base + i);
        outlet_bang(x->out_bang);
        if (x->paused || x->run != run)
            return;
    }
    outlet_bang(x->out_done);
}

void uziStart(t_uzi *x) {
    ++x->run;
    x->next = 0;
    uziLoop(x);
}

void uzi_int(t_uzi *x, t_atom_long n) {
    x->times = n;
    if (proxy_getinlet(&x->ob) == 0)
        uziStart(x);
}
void uzi_float(t_uzi *x, double f) {
    uzi_int(x, truncateLong(f));
}
void uzi_bang(t_uzi *x) {
    if (proxy_getinlet(&x->ob) == 0)
        uziStart(x);
}
void uzi_pause(t_uzi *x) {
    x->paused = true;
}
void uzi_resume(t_uzi *x) {
    if (x->paused)
        uziLoop(x);
}
void uzi_offset(t_uzi *x, t_atom_long n) {
    x->base = n;
}

} // namespace

BuiltinClass builtinUzi() {
    return {{{"uzi", &uzi_class}},
            sizeof(t_uzi),
            uzi_new,
            nullptr,
            {{"int", uzi_int, {A_LONG}},
             {"float", uzi_float, {A_FLOAT}},
             {"bang", uzi_bang},
             {"pause", uzi_pause},
             {"break", uzi_pause},
             {"stop", uzi_pause},
             {"resume", uzi_resume},
             {"continue", uzi_resume},
             {"offset", uzi_offset, {A_LONG}}}};
}

} // namespace maxhost_tool
