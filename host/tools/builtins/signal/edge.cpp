// "edge~", Max's signal transition detector: the left outlet bangs when the input goes from 0
// to non-zero, the right one when it goes from non-zero to 0. The bangs leave at scheduler
// rate: at most one per outlet for each vector in which the change happened, once that
// vector has been computed (the host runs clocks between vectors).
// Chosen where Max's pages are silent (unverified): the sample before the first after each
// start of audio counts as 0 (a signal non-zero from the start bangs once); when both changes
// happen in one vector the right outlet bangs first, as Max's outlets usually go right to
// left.
// Left out: nothing of what the pages list.
#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_edge {
    t_pxobject ob;
    void *rise_outlet;
    void *fall_outlet;
    t_clock *clock;
    double previous;
    long rose;
    long fell;
};

t_class *edge_class = nullptr;

void edge_perform64(t_object *ob, t_object *, double **ins, long, double **, long, long frames,
                    long, void *) {
    auto *x = reinterpret_cast<t_edge *>(ob);
    const double *in = ins[0];
    bool on = x->previous != 0;
    bool rose = false;
    bool fell = false;
    for (long i = 0; i < frames; ++i) {
        const bool now = in[i] != 0;
        rose |= now && !on;
        fell |= on && !now;
        on = now;
    }
    if (frames > 0)
        x->previous = in[frames - 1];
    if (rose || fell) {
        x->rose |= rose;
        x->fell |= fell;
        clock_delay(x->clock, 0);
    }
}

void edge_tick(t_edge *x) {
    const bool rose = x->rose;
    const bool fell = x->fell;
    x->rose = 0;
    x->fell = 0;
    if (fell)
        outlet_bang(x->fall_outlet);
    if (rose)
        outlet_bang(x->rise_outlet);
}

void edge_dsp64(t_edge *x, t_object *dsp64, short *, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x, edge_perform64, 0, nullptr);
}

void edge_dspstate(t_edge *x, long on) {
    if (on)
        x->previous = 0;
}

void *edge_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_edge *>(object_alloc(edge_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 1); // first: the free method calls dsp_free
    x->clock = clock_new(x, vortamax::HostMethod(edge_tick));
    if (!x->clock) {
        object_free(x);
        return nullptr;
    }
    if (plainArgumentCount(ac, av) > 0)
        object_warn(&x->ob.z_ob, "edge~ takes no arguments; ignored");
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    x->fall_outlet = bangout(x); // outlets are made right to left
    x->rise_outlet = bangout(x);
    return x;
}

void edge_free(t_edge *x) {
    dsp_free(&x->ob);
    if (x->clock)
        freeobject(x->clock);
}

} // namespace

BuiltinClass builtinEdge() {
    BuiltinClass b{{{"edge~", &edge_class}},
                   sizeof(t_edge),
                   edge_new,
                   edge_free,
                   {{"dsp64", edge_dsp64, {A_CANT}}, {"dspstate", edge_dspstate, {A_CANT}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
