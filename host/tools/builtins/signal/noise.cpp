// "noise~", Max's white noise: values spread evenly over [-1, 1). The generator is fixed so
// that a script gets the same samples on every run and machine: a 64-bit linear congruential
// generator (multiplier 6364136223846793005, increment 1442695040888963407) whose upper 32
// bits, as a signed number, divided by 2^31 are the sample. Each noise~ starts from its own
// seed, the count of noise~ objects made before it in the process, so that two of them are
// not the same signal.
// Chosen where Max's pages are silent: the generator and the seeds (Max's are not documented
// and not reproduced); restarting audio does not restart the sequence. No arguments and no
// messages, as in Max; an argument is warned about.
#include <cstdint>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_noise {
    t_pxobject ob;
    std::uint64_t state;
};

t_class *noise_class = nullptr;
std::uint64_t noise_objects_made = 0;

void noise_perform64(t_object *ob, t_object *, double **, long, double **outs, long, long frames,
                     long, void *) {
    auto *x = reinterpret_cast<t_noise *>(ob);
    std::uint64_t state = x->state;
    double *out = outs[0];
    for (long i = 0; i < frames; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto high = static_cast<std::int32_t>(static_cast<std::uint32_t>(state >> 32));
        out[i] = static_cast<double>(high) * (1.0 / 2147483648.0);
    }
    x->state = state;
}

void noise_dsp64(t_noise *x, t_object *dsp64, short *, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x, noise_perform64, 0, nullptr);
}

void *noise_new(t_symbol *, long ac, t_atom *) {
    auto *x = static_cast<t_noise *>(object_alloc(noise_class));
    if (!x)
        return nullptr;
    x->state = noise_objects_made++;
    if (ac > 0)
        object_warn(&x->ob.z_ob, "noise~ takes no arguments; ignored");
    dsp_setup(&x->ob, 0);
    outlet_new(x, "signal");
    return x;
}

void noise_free(t_noise *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinNoise() {
    BuiltinClass b{{{"noise~", &noise_class}},
                   sizeof(t_noise),
                   noise_new,
                   noise_free,
                   {{"dsp64", noise_dsp64, {A_CANT}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
