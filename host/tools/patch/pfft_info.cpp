// fftinfo~: inside a pfft~'s patcher, what its frames are: outlet 1 the FFT size, outlet 2
// the bin count of a frame (the bins of a frame: half the FFT size, the whole of it for a full
// spectrum), outlet 3 the hop, outlet 4 1 for a full spectrum, else 0; right to left, as Max's
// objects send. It reports at `bang` and each time audio starts (its dsp64, when the pfft~'s
// chain is compiled; the numbers leave on the scheduler's next pass, never from the audio
// chain itself). It reads the pfft~ as an external does, gensym("__pfft~__")->s_thing while
// it is made, and keeps the numbers: a pfft~'s layout never changes once made.
// Left out: its signal inlet, which in Max makes it report for the pfft~ whose signal reaches
// it (m5); here the inlet only takes a cord, and the pfft~ it is inside is the one reported.
// Outside a pfft~ it warns once when made and reports nothing (unverified: Max's page does
// not say what it does there).
#include "builtins/builtin_classes.h"
#include "r_pfft.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

t_class *fftinfo_class = nullptr;

struct t_fftinfo {
    t_pxobject ob;
    void *fftSize;
    void *frameSize;
    void *hop;
    void *full;
    void *clock;
    bool inside;
    long numbers[4]; // FFT size, bin count of a frame, hop, full-spectrum flag
};

void fftinfo_bang(t_fftinfo *x) {
    if (!x->inside)
        return;
    outlet_int(x->full, x->numbers[3]);
    outlet_int(x->hop, x->numbers[2]);
    outlet_int(x->frameSize, x->numbers[1]);
    outlet_int(x->fftSize, x->numbers[0]);
}

void fftinfo_tick(t_fftinfo *x) {
    fftinfo_bang(x);
}

void *fftinfo_new(t_symbol *, long ac, t_atom *) {
    auto *x = static_cast<t_fftinfo *>(object_alloc(fftinfo_class));
    if (!x)
        return nullptr;
    x->clock = clock_new(x, vortamax::HostMethod(fftinfo_tick));
    if (!x->clock) {
        object_free(x);
        return nullptr;
    }
    dsp_setup(&x->ob, 1);
    x->full = outlet_new(x, "int");
    x->hop = outlet_new(x, "int");
    x->frameSize = outlet_new(x, "int");
    x->fftSize = outlet_new(x, "int");
    if (ac > 0)
        object_error(&x->ob.z_ob, "takes no arguments; ignored");
    const auto *pfft = reinterpret_cast<const t_pfftpub *>(gensym("__pfft~__")->s_thing);
    x->inside = pfft != nullptr;
    if (!pfft) {
        object_warn(&x->ob.z_ob, "is not inside a pfft~: it reports nothing");
        return x;
    }
    x->numbers[0] = pfft->x_fftsize;
    x->numbers[1] = pfft->x_fullspect ? pfft->x_fftsize : pfft->x_fftsize / 2;
    x->numbers[2] = pfft->x_ffthop;
    x->numbers[3] = pfft->x_fullspect ? 1 : 0;
    return x;
}

void fftinfo_free(t_fftinfo *x) {
    dsp_free(&x->ob);
    if (x->clock)
        freeobject(static_cast<t_object *>(x->clock));
}

// Adds no routine: it computes nothing per vector.
void fftinfo_dsp64(t_fftinfo *x, t_object *, short *, double, long, long) {
    if (x->inside)
        clock_delay(x->clock, 0);
}

void add_dsp(t_class *c) {
    class_dspinit(c);
}

} // namespace

BuiltinClass builtinFftinfo() {
    BuiltinClass c{{{"fftinfo~", &fftinfo_class}},
                   sizeof(t_fftinfo),
                   fftinfo_new,
                   fftinfo_free,
                   {{"bang", fftinfo_bang}, {"dsp64", fftinfo_dsp64, {A_CANT}}}};
    c.add_attributes = add_dsp;
    return c;
}

} // namespace maxhost_tool
