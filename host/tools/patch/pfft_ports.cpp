// The objects of a pfft~'s patcher that stand for its sides: "fftin~ N [WINDOW]" (inlet N's
// signal as the bins of each frame: outlets real part, imaginary part, bin index), "fftout~ N
// [WINDOW]" (inlets real and imaginary part: the bins of outlet N's frames), "in N" (the
// messages of inlet N) and "out N" (messages out of outlet N). Each finds its pfft~ while it
// is made; outside a pfft~ they say so once and give silence or nothing. `in` and `out` made
// inside a voice of a poly~ (and no pfft~ within it) are that poly~'s sides instead.
#include <algorithm>
#include <cstring>

#include "builtins/builtin_classes.h"
#include "builtins/outlet_message.h"
#include "patch/pfft_record.h"
#include "patch/poly_record.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

t_class *fftin_class = nullptr;
t_class *fftout_class = nullptr;
t_class *pfft_in_class = nullptr;
t_class *pfft_out_class = nullptr;

// The side's number (argument 1, from 1) and window (argument 2, for fftin~ and fftout~; a
// word that names none is left in badWindow). False, with an error, when the number is
// missing or below 1.
bool readPort(const char *cls, long ac, t_atom *av, bool windowed, long &number, FftWindow &window,
              t_symbol *&badWindow) {
    window = FftWindow::hanning;
    badWindow = nullptr;
    if (ac < 1 || (av[0].a_type != A_LONG && av[0].a_type != A_FLOAT) || atom_getlong(av) < 1) {
        error("%s: needs its %s number, from 1; not made", cls,
              std::strcmp(cls, "fftin~") && std::strcmp(cls, "in") ? "outlet" : "inlet");
        return false;
    }
    number = static_cast<long>(atom_getlong(av));
    if (!windowed) {
        if (ac > 1)
            error("%s %ld: takes no argument after its number; ignored", cls, number);
        return true;
    }
    if (ac > 1 && (av[1].a_type != A_SYM || !fftWindowNamed(av[1].a_w.w_sym->s_name, window)))
        badWindow = av[1].a_type == A_SYM ? av[1].a_w.w_sym : gensym("(a number)");
    if (ac > 2)
        error("%s %ld: takes nothing after its window; ignored", cls, number);
    return true;
}

void reportBadWindow(t_object *x, t_symbol *badWindow) {
    if (badWindow)
        object_error(x, "no window %s (the windows are %s): hanning is used", badWindow->s_name,
                     fftWindowChoices());
}

// Makes x a side of the pfft~ being opened. False outside one, and when memory runs out (the
// error said so): owner is then null.
bool joinPfft(t_pfft *&owner, long &place, PfftPortKind kind, long number, FftWindow window,
              t_object *x) {
    owner = pfftBeingOpened();
    place = owner ? pfftAddPort(owner, kind, number, window, x) : -1;
    if (place < 0)
        owner = nullptr;
    return owner != nullptr;
}

// ---- fftin~ ----

struct t_fftin {
    t_pxobject ob;
    t_pfft *owner;
    long place; // in the owner's ports
    long slot;  // the owner's analysis it reads; -1 outside a pfft~
};

void *fftin_new(t_symbol *, long ac, t_atom *av) {
    long number = 0;
    FftWindow window;
    t_symbol *badWindow = nullptr;
    if (!readPort("fftin~", ac, av, true, number, window, badWindow))
        return nullptr;
    auto *x = static_cast<t_fftin *>(object_alloc(fftin_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 0);
    reportBadWindow(&x->ob.z_ob, badWindow);
    outlet_new(x, "signal"); // bin index
    outlet_new(x, "signal"); // imaginary part
    outlet_new(x, "signal"); // real part
    x->slot = -1;
    if (!joinPfft(x->owner, x->place, PfftPortKind::fftin, number, window, &x->ob.z_ob) &&
        !pfftBeingOpened())
        object_warn(&x->ob.z_ob, "is not inside a pfft~: its outlets give silence");
    return x;
}

void fftin_free(t_fftin *x) {
    dsp_free(&x->ob);
    if (x->owner)
        pfftRemovePort(x->owner, x->place);
}

void fftinPerform64(t_fftin *x, t_object *, double **, long, double **outs, long numouts,
                    long sampleframes, long, void *) {
    const FftFrames &frames = x->owner->record->frames;
    const long n = std::min(sampleframes, x->owner->record->layout.bins());
    const double *from[] = {frames.analysisReal(x->slot), frames.analysisImag(x->slot),
                            frames.binIndex()};
    for (long o = 0; o < numouts && o < 3; ++o)
        std::memcpy(outs[o], from[o], sizeof(double) * static_cast<std::size_t>(n));
}

void fftin_dsp64(t_fftin *x, t_object *dsp64, short *, double, long, long) {
    x->slot = x->owner ? x->owner->record->ports[static_cast<std::size_t>(x->place)].slot : -1;
    if (x->slot >= 0)
        dsp_add64(dsp64, &x->ob.z_ob, reinterpret_cast<t_perfroutine64>(fftinPerform64), 0,
                  nullptr);
}

// ---- fftout~ ----

struct t_fftout {
    t_pxobject ob;
    t_pfft *owner;
    long place;
    long slot; // the owner's signal outlet it adds its bins to; -1 outside a pfft~
};

void *fftout_new(t_symbol *, long ac, t_atom *av) {
    long number = 0;
    FftWindow window;
    t_symbol *badWindow = nullptr;
    if (!readPort("fftout~", ac, av, true, number, window, badWindow))
        return nullptr;
    auto *x = static_cast<t_fftout *>(object_alloc(fftout_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 2);
    reportBadWindow(&x->ob.z_ob, badWindow);
    x->slot = -1;
    if (!joinPfft(x->owner, x->place, PfftPortKind::fftout, number, window, &x->ob.z_ob) &&
        !pfftBeingOpened())
        object_warn(&x->ob.z_ob, "is not inside a pfft~: what reaches it goes nowhere");
    return x;
}

void fftout_free(t_fftout *x) {
    dsp_free(&x->ob);
    if (x->owner)
        pfftRemovePort(x->owner, x->place);
}

// Several fftout~ of one outlet add up.
void fftoutPerform64(t_fftout *x, t_object *, double **ins, long numins, double **, long,
                     long sampleframes, long, void *) {
    FftFrames &frames = x->owner->record->frames;
    const long n = std::min(sampleframes, x->owner->record->layout.bins());
    double *to[] = {frames.synthesisReal(x->slot), frames.synthesisImag(x->slot)};
    for (long i = 0; i < numins && i < 2; ++i)
        for (long k = 0; k < n; ++k)
            to[i][k] += ins[i][k];
}

void fftout_dsp64(t_fftout *x, t_object *dsp64, short *, double, long, long) {
    x->slot = x->owner ? x->owner->record->ports[static_cast<std::size_t>(x->place)].slot : -1;
    if (x->slot >= 0)
        dsp_add64(dsp64, &x->ob.z_ob, reinterpret_cast<t_perfroutine64>(fftoutPerform64), 0,
                  nullptr);
}

// ---- in, out ----

struct t_pfft_in {
    t_object ob;
    void *outlet;
    t_pfft *owner;
    long place;
    PolyVoice *voice; // the poly~ voice it belongs to instead, or null
};

// Joins the poly~ voice being opened when no pfft~ is opened inside it: true when it did.
bool joinPolyVoice(PolyVoice *&voice, long &place, PolyPortKind kind, long number, t_object *x) {
    voice = pfftBeingOpened() ? nullptr : polyVoiceBeingOpened();
    place = voice ? polyAddPort(voice, kind, number, x) : -1;
    if (place < 0)
        voice = nullptr;
    return voice != nullptr || (polyVoiceBeingOpened() && !pfftBeingOpened());
}

void *pfft_in_new(t_symbol *, long ac, t_atom *av) {
    long number = 0;
    FftWindow unused;
    t_symbol *none = nullptr;
    if (!readPort("in", ac, av, false, number, unused, none))
        return nullptr;
    auto *x = static_cast<t_pfft_in *>(object_alloc(pfft_in_class));
    if (!x)
        return nullptr;
    x->outlet = outlet_new(x, nullptr);
    x->owner = nullptr;
    if (joinPolyVoice(x->voice, x->place, PolyPortKind::in, number, &x->ob))
        return x;
    if (!joinPfft(x->owner, x->place, PfftPortKind::in, number, FftWindow::square, &x->ob) &&
        !pfftBeingOpened())
        object_warn(&x->ob, "is not inside a pfft~ or poly~: nothing comes out of it");
    return x;
}

void pfft_in_free(t_pfft_in *x) {
    if (x->owner)
        pfftRemovePort(x->owner, x->place);
    if (x->voice)
        polyRemovePort(x->voice, x->place);
}

struct t_pfft_out {
    t_object ob;
    t_pfft *owner;
    long place;
    long number;
    PolyVoice *voice; // the poly~ voice it belongs to instead, or null
};

void *pfft_out_new(t_symbol *, long ac, t_atom *av) {
    long number = 0;
    FftWindow unused;
    t_symbol *none = nullptr;
    if (!readPort("out", ac, av, false, number, unused, none))
        return nullptr;
    auto *x = static_cast<t_pfft_out *>(object_alloc(pfft_out_class));
    if (!x)
        return nullptr;
    x->number = number;
    x->owner = nullptr;
    if (joinPolyVoice(x->voice, x->place, PolyPortKind::out, number, &x->ob))
        return x;
    if (!joinPfft(x->owner, x->place, PfftPortKind::out, number, FftWindow::square, &x->ob) &&
        !pfftBeingOpened())
        object_warn(&x->ob, "is not inside a pfft~ or poly~: what reaches it goes nowhere");
    return x;
}

void pfft_out_free(t_pfft_out *x) {
    if (x->owner)
        pfftRemovePort(x->owner, x->place);
    if (x->voice)
        polyRemovePort(x->voice, x->place);
}

void pfft_out_anything(t_pfft_out *x, t_symbol *s, long ac, t_atom *av) {
    if (x->voice)
        polySendOut(x->voice, x->number, s, ac, av);
    else
        pfftSendOut(x->owner, x->number, s, ac, av);
}

void add_dsp(t_class *c) {
    class_dspinit(c);
}

} // namespace

void pfftDetachPort(const PfftPort &port) {
    switch (port.kind) {
    case PfftPortKind::fftin: reinterpret_cast<t_fftin *>(port.object)->owner = nullptr; break;
    case PfftPortKind::fftout: reinterpret_cast<t_fftout *>(port.object)->owner = nullptr; break;
    case PfftPortKind::in: reinterpret_cast<t_pfft_in *>(port.object)->owner = nullptr; break;
    case PfftPortKind::out: reinterpret_cast<t_pfft_out *>(port.object)->owner = nullptr; break;
    }
}

void polyDetachMessagePort(const PolyPort &port) {
    if (port.kind == PolyPortKind::in)
        reinterpret_cast<t_pfft_in *>(port.object)->voice = nullptr;
    else if (port.kind == PolyPortKind::out)
        reinterpret_cast<t_pfft_out *>(port.object)->voice = nullptr;
}

void pfftInSend(t_object *in, t_symbol *s, long ac, t_atom *av) {
    auto *x = reinterpret_cast<t_pfft_in *>(in);
    sendMessage(&x->ob, x->outlet, s, ac, av);
}

BuiltinClass builtinFftin() {
    BuiltinClass c{{{"fftin~", &fftin_class}},
                   sizeof(t_fftin),
                   fftin_new,
                   fftin_free,
                   {{"dsp64", fftin_dsp64, {A_CANT}}}};
    c.add_attributes = add_dsp;
    return c;
}

BuiltinClass builtinFftout() {
    BuiltinClass c{{{"fftout~", &fftout_class}},
                   sizeof(t_fftout),
                   fftout_new,
                   fftout_free,
                   {{"dsp64", fftout_dsp64, {A_CANT}}}};
    c.add_attributes = add_dsp;
    return c;
}

BuiltinClass builtinPfftIn() {
    return {{{"in", &pfft_in_class}}, sizeof(t_pfft_in), pfft_in_new, pfft_in_free, {}};
}

BuiltinClass builtinPfftOut() {
    return {{{"out", &pfft_out_class}},
            sizeof(t_pfft_out),
            pfft_out_new,
            pfft_out_free,
            {{"anything", pfft_out_anything, {A_GIMME}}}};
}

} // namespace maxhost_tool
