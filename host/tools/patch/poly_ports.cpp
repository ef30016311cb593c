// The signal objects of a poly~'s voice that stand for its sides, and the voice's own object:
// "in~ N" (outlet: inlet N's signal, the same in every voice), "out~ N" (inlet: this voice's
// part of outlet N, which sums the voices) and "thispoly~" (`bang`: the voice's number out of
// outlet 1; `int`/`float` or a signal in inlet 1: busy while non-zero; `mute 0/1`: this
// voice's chain off or on, the state out of outlet 2 as it changes). Each finds its voice
// while it is made; outside a poly~ (or inside a pfft~ within a voice) they say so once and
// give silence, 0, or nothing.
// Chosen where Max's pages are silent (unverified): thispoly~ sends its number on loadbang as
// on bang; a busy signal is read at the last sample of each vector; the `comment` argument of
// in~ and out~ is accepted and ignored (there is no assistance to show). Left out: thispoly~'s
// automute attribute.
#include <algorithm>
#include <cstring>

#include "builtins/builtin_classes.h"
#include "patch/pfft_record.h"
#include "patch/poly_record.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

t_class *poly_in_class = nullptr;
t_class *poly_out_class = nullptr;
t_class *thispoly_class = nullptr;

// The voice being opened, when x is made right inside one (a pfft~ inside a voice opens a
// patcher of its own, whose objects are not the voice's); -1 place and null when not.
PolyVoice *joinVoice(long &place, PolyPortKind kind, long number, t_object *x) {
    PolyVoice *voice = pfftBeingOpened() ? nullptr : polyVoiceBeingOpened();
    place = voice ? polyAddPort(voice, kind, number, x) : -1;
    return place < 0 ? nullptr : voice;
}

// The side's number (argument 1, from 1); false, with an error, when it is missing.
bool readNumber(const char *cls, long ac, t_atom *av, long &number) {
    if (ac < 1 || (av[0].a_type != A_LONG && av[0].a_type != A_FLOAT) || atom_getlong(av) < 1) {
        error("%s: needs its %s number, from 1; not made", cls,
              std::strcmp(cls, "in~") ? "outlet" : "inlet");
        return false;
    }
    number = static_cast<long>(atom_getlong(av));
    if (ac > 1 && !(av[1].a_type == A_SYM && !std::strcmp(av[1].a_w.w_sym->s_name, "comment")))
        error("%s %ld: takes nothing after its number but a comment; ignored", cls, number);
    return true;
}

// ---- in~ ----

struct t_poly_in {
    t_pxobject ob;
    PolyVoice *voice;
    long place;
    long number;
};

void *poly_in_new(t_symbol *, long ac, t_atom *av) {
    long number = 0;
    if (!readNumber("in~", ac, av, number))
        return nullptr;
    auto *x = static_cast<t_poly_in *>(object_alloc(poly_in_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 0);
    outlet_new(x, "signal");
    x->number = number;
    x->voice = joinVoice(x->place, PolyPortKind::signalIn, number, &x->ob.z_ob);
    if (!x->voice && !polyVoiceBeingOpened())
        object_warn(&x->ob.z_ob, "is not inside a poly~: its outlet gives silence");
    return x;
}

void poly_in_free(t_poly_in *x) {
    dsp_free(&x->ob);
    if (x->voice)
        polyRemovePort(x->voice, x->place);
}

void polyInPerform64(t_poly_in *x, t_object *, double **, long, double **outs, long,
                     long sampleframes, long, void *) {
    const double *in = polySignalIn(x->voice, x->number);
    const long n = std::min(sampleframes, polyVectorSize(x->voice));
    if (in)
        std::copy(in, in + n, outs[0]);
    else
        std::fill(outs[0], outs[0] + sampleframes, 0.0);
}

void poly_in_dsp64(t_poly_in *x, t_object *dsp64, short *, double, long, long) {
    if (x->voice)
        dsp_add64(dsp64, &x->ob.z_ob, reinterpret_cast<t_perfroutine64>(polyInPerform64), 0,
                  nullptr);
}

// ---- out~ ----

struct t_poly_out {
    t_pxobject ob;
    PolyVoice *voice;
    long place;
    long number;
    long slot; // the poly~'s signal outlet it adds to; -1 outside a poly~
};

void *poly_out_new(t_symbol *, long ac, t_atom *av) {
    long number = 0;
    if (!readNumber("out~", ac, av, number))
        return nullptr;
    auto *x = static_cast<t_poly_out *>(object_alloc(poly_out_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 1);
    x->number = number;
    x->slot = -1;
    x->voice = joinVoice(x->place, PolyPortKind::signalOut, number, &x->ob.z_ob);
    if (!x->voice && !polyVoiceBeingOpened())
        object_warn(&x->ob.z_ob, "is not inside a poly~: what reaches it goes nowhere");
    return x;
}

void poly_out_free(t_poly_out *x) {
    dsp_free(&x->ob);
    if (x->voice)
        polyRemovePort(x->voice, x->place);
}

void polyOutPerform64(t_poly_out *x, t_object *, double **ins, long, double **, long,
                      long sampleframes, long, void *) {
    double *sum = polySignalSum(x->voice, x->slot);
    const double *in = ins[0];
    const long n = std::min(sampleframes, polyVectorSize(x->voice));
    for (long k = 0; k < n; ++k)
        sum[k] += in[k];
}

void poly_out_dsp64(t_poly_out *x, t_object *dsp64, short *, double, long, long) {
    x->slot = x->voice ? polySignalOutSlot(x->voice, x->number) : -1;
    if (x->slot >= 0)
        dsp_add64(dsp64, &x->ob.z_ob, reinterpret_cast<t_perfroutine64>(polyOutPerform64), 0,
                  nullptr);
}

// ---- thispoly~ ----

struct t_thispoly {
    t_pxobject ob;
    PolyVoice *voice;
    long place;
    void *number; // outlet 1
    void *muted;  // outlet 2
};

void *thispoly_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_thispoly *>(object_alloc(thispoly_class));
    if (!x)
        return nullptr;
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    if (plainArgumentCount(ac, av) > 0)
        object_error(&x->ob.z_ob, "takes no argument; ignored");
    dsp_setup(&x->ob, 1);
    x->muted = intout(x);
    x->number = intout(x);
    x->voice = joinVoice(x->place, PolyPortKind::thispoly, 0, &x->ob.z_ob);
    if (!x->voice && !polyVoiceBeingOpened())
        object_warn(&x->ob.z_ob, "is not inside a poly~: its number is 0");
    return x;
}

void thispoly_free(t_thispoly *x) {
    dsp_free(&x->ob);
    if (x->voice)
        polyRemovePort(x->voice, x->place);
}

void thispoly_bang(t_thispoly *x) {
    outlet_int(x->number, x->voice ? x->voice->number : 0);
}

void thispoly_loadbang(t_thispoly *x) {
    thispoly_bang(x);
}

void thispoly_float(t_thispoly *x, double f) {
    if (x->voice)
        polySetBusy(x->voice, f != 0);
}

void thispoly_int(t_thispoly *x, t_atom_long n) {
    thispoly_float(x, static_cast<double>(n));
}

void thispoly_mute(t_thispoly *x, t_symbol *, long ac, t_atom *av) {
    if (ac < 1 || (av[0].a_type != A_LONG && av[0].a_type != A_FLOAT)) {
        object_error(&x->ob.z_ob, "mute needs 0 or 1; ignored");
        return;
    }
    if (x->voice)
        polySetMute(x->voice, atom_getfloat(av) != 0);
}

void thispolyPerform64(t_thispoly *x, t_object *, double **ins, long, double **, long,
                       long sampleframes, long, void *) {
    if (sampleframes > 0)
        polySetBusy(x->voice, ins[0][sampleframes - 1] != 0);
}

// Only a connected signal sets busy: otherwise the numbers do.
void thispoly_dsp64(t_thispoly *x, t_object *dsp64, short *count, double, long, long) {
    if (x->voice && count[0])
        dsp_add64(dsp64, &x->ob.z_ob, reinterpret_cast<t_perfroutine64>(thispolyPerform64), 0,
                  nullptr);
}

} // namespace

void polyDetachPort(const PolyPort &port) {
    switch (port.kind) {
    case PolyPortKind::signalIn: reinterpret_cast<t_poly_in *>(port.object)->voice = nullptr; break;
    case PolyPortKind::signalOut:
        reinterpret_cast<t_poly_out *>(port.object)->voice = nullptr;
        break;
    case PolyPortKind::thispoly:
        reinterpret_cast<t_thispoly *>(port.object)->voice = nullptr;
        break;
    case PolyPortKind::in:
    case PolyPortKind::out: polyDetachMessagePort(port); break;
    }
}

void thispolyReportMute(t_object *thispoly, bool muted) {
    outlet_int(reinterpret_cast<t_thispoly *>(thispoly)->muted, muted ? 1 : 0);
}

BuiltinClass builtinPolyIn() {
    BuiltinClass c{{{"in~", &poly_in_class}},
                   sizeof(t_poly_in),
                   poly_in_new,
                   poly_in_free,
                   {{"dsp64", poly_in_dsp64, {A_CANT}}}};
    c.dsp = true;
    return c;
}

BuiltinClass builtinPolyOut() {
    BuiltinClass c{{{"out~", &poly_out_class}},
                   sizeof(t_poly_out),
                   poly_out_new,
                   poly_out_free,
                   {{"dsp64", poly_out_dsp64, {A_CANT}}}};
    c.dsp = true;
    return c;
}

BuiltinClass builtinThispoly() {
    BuiltinClass c{{{"thispoly~", &thispoly_class}},
                   sizeof(t_thispoly),
                   thispoly_new,
                   thispoly_free,
                   {{"dsp64", thispoly_dsp64, {A_CANT}},
                    {"bang", thispoly_bang},
                    {"loadbang", thispoly_loadbang},
                    {"int", thispoly_int, {A_LONG}},
                    {"float", thispoly_float, {A_FLOAT}},
                    {"mute", thispoly_mute, {A_GIMME}}}};
    c.dsp = true;
    return c;
}

} // namespace maxhost_tool
