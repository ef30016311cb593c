// "count~", Max's sample counter: while counting, the outlet sends the count, one more on each
// sample, starting at the minimum; when the next count would reach the maximum it goes back
// to the minimum, so the maximum itself never leaves (a maximum of 0 is no limit). The
// arguments are the minimum (0), the maximum (0), a flag to count from the start of audio (0)
// and the autoreset flag (0: when on, the count goes back to the minimum at each start of
// audio; also the attribute "autoreset"). Inlet 1: bang counts from the minimum (again); an
// int sets the minimum and counts from it; "list MIN MAX ONOFF AUTORESET"; "min N" and
// "set N" give a new minimum taken at the next wrap. Inlet 2: an int, the maximum. Floats are
// taken as ints in every inlet.
// Chosen where Max's pages are silent (unverified): "stop" stops counting; while not counting
// the outlet holds the last count sent (the minimum before any); a maximum at or below the
// minimum keeps the count at the minimum; a message takes effect at the start of the next
// vector.
// Left out: a signal at inlet 1 (Max's meaning is not documented): it is not read.
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_count {
    t_pxobject ob;
    long long minimum;
    long long maximum; // 0: no limit
    long long next;    // the next count to send
    long long held;    // sent while not counting
    long long pending_minimum;
    long has_pending;
    long counting;
    long autoreset;
};

t_class *count_class = nullptr;

void count_perform64(t_object *ob, t_object *, double **, long, double **outs, long, long frames,
                     long, void *) {
    auto *x = reinterpret_cast<t_count *>(ob);
    double *out = outs[0];
    if (!x->counting) {
        const auto held = static_cast<double>(x->held);
        for (long i = 0; i < frames; ++i)
            out[i] = held;
        return;
    }
    long long next = x->next;
    long long sent = x->held;
    const long long maximum = x->maximum;
    for (long i = 0; i < frames; ++i) {
        sent = next;
        out[i] = static_cast<double>(sent);
        ++next;
        if (maximum != 0 && next >= maximum) {
            if (x->has_pending) {
                x->minimum = x->pending_minimum;
                x->has_pending = 0;
            }
            next = x->minimum;
        }
    }
    x->held = sent;
    x->next = next;
}

void count_dsp64(t_count *x, t_object *dsp64, short *, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x, count_perform64, 0, nullptr);
}

void count_dspstate(t_count *x, long on) {
    if (on && x->autoreset)
        x->next = x->minimum;
}

void countStart(t_count *x) {
    x->next = x->minimum;
    x->counting = 1;
}

void count_bang(t_count *x) {
    countStart(x);
}

void count_int(t_count *x, t_atom_long v) {
    if (proxy_getinlet(&x->ob.z_ob) == 1) {
        x->maximum = v;
        return;
    }
    x->minimum = v;
    x->has_pending = 0;
    countStart(x);
}

void count_float(t_count *x, double v) {
    count_int(x, static_cast<t_atom_long>(v));
}

void count_set_minimum_later(t_count *x, t_atom_long v) {
    x->pending_minimum = v;
    x->has_pending = 1;
}

void count_stop(t_count *x) {
    x->counting = 0;
}

// The arguments' four values, from creation or a list.
void countSettings(t_count *x, long ac, const t_atom *av) {
    for (long i = 0; i < ac && i < 4; ++i) {
        if (av[i].a_type != A_LONG && av[i].a_type != A_FLOAT) {
            object_error(&x->ob.z_ob,
                         "the values are minimum, maximum, on/off and autoreset; %s ignored",
                         atom_getsym(av + i)->s_name);
            continue;
        }
        const t_atom_long v = atom_getlong(av + i);
        if (i == 0) {
            x->minimum = v;
            x->next = v;
            x->held = v;
            x->has_pending = 0;
        } else if (i == 1) {
            x->maximum = v;
        } else if (i == 2) {
            x->counting = v != 0;
            x->next = x->minimum;
        } else {
            x->autoreset = v != 0;
        }
    }
}

void count_list(t_count *x, t_symbol *, long ac, t_atom *av) {
    countSettings(x, ac, av);
}

void *count_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_count *>(object_alloc(count_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 2);
    countSettings(x, plainArgumentCount(ac, av), av);
    processAttributeArguments(x, ac, av);
    outlet_new(x, "signal");
    return x;
}

void count_free(t_count *x) {
    dsp_free(&x->ob);
}

void count_attributes(t_class *c) {
    class_addattr(c, attr_offset_new("autoreset", gensym("long"), 0, nullptr, nullptr,
                                     offsetof(t_count, autoreset)));
}

} // namespace

BuiltinClass builtinCountSignal() {
    BuiltinClass b{{{"count~", &count_class}},
                   sizeof(t_count),
                   count_new,
                   count_free,
                   {{"dsp64", count_dsp64, {A_CANT}},
                    {"dspstate", count_dspstate, {A_CANT}},
                    {"bang", count_bang},
                    {"int", count_int, {A_LONG}},
                    {"float", count_float, {A_FLOAT}},
                    {"list", count_list, {A_GIMME}},
                    {"min", count_set_minimum_later, {A_LONG}},
                    {"set", count_set_minimum_later, {A_LONG}},
                    {"stop", count_stop}}};
    b.dsp = true;
    b.add_attributes = count_attributes;
    return b;
}

} // namespace maxhost_tool
