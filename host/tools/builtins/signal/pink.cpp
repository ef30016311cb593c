// "pink~", Max's pink noise (equal power per octave, falling 3 dB an octave), values in
// [-1, 1]. Made by the Voss-McCartney method: 16 random rows, row k drawn anew every 2^(k+1)
// samples (on sample n, the row numbered by the trailing zero bits of n), plus one white
// value each sample; the sample is their sum divided by 17. The values are whole numbers
// from noise~'s generator (a 64-bit linear congruential generator, multiplier
// 6364136223846793005, increment 1442695040888963407; the upper 32 bits as a signed number),
// so that the sum is exact and the sample is sum / (17 * 2^31).
// Chosen where Max's pages are silent (the algorithm is not documented; Max's is not
// reproduced): the method above; each pink~ starts from its own seed, 0x9E3779B97F4A7C15
// times one more than the count of pink~ objects made before it in the process, the rows
// drawn when it is made, so a script gets the same samples on every run and machine;
// restarting audio does not restart the sequence. No arguments and no messages, as in Max;
// an argument is warned about.
#include <cstdint>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

constexpr int kPinkRows = 16;

struct t_pink {
    t_pxobject ob;
    std::uint64_t state;
    std::uint32_t counter;
    std::int64_t sum; // of the rows
    std::int32_t rows[kPinkRows];
};

t_class *pink_class = nullptr;
std::uint64_t pink_objects_made = 0;

inline std::int32_t pinkDraw(std::uint64_t &state) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(state >> 32));
}

inline int trailingZeros(std::uint32_t n) {
    int k = 0;
    while (!(n & 1u)) {
        n >>= 1;
        ++k;
    }
    return k;
}

void pink_perform64(t_object *ob, t_object *, double **, long, double **outs, long, long frames,
                    long, void *) {
    auto *x = reinterpret_cast<t_pink *>(ob);
    std::uint64_t state = x->state;
    std::uint32_t counter = x->counter;
    std::int64_t sum = x->sum;
    double *out = outs[0];
    constexpr double kScale = 1.0 / (17.0 * 2147483648.0);
    for (long i = 0; i < frames; ++i) {
        ++counter;
        if (counter != 0) {
            const int k = trailingZeros(counter);
            if (k < kPinkRows) {
                sum -= x->rows[k];
                x->rows[k] = pinkDraw(state);
                sum += x->rows[k];
            }
        }
        const std::int32_t white = pinkDraw(state);
        out[i] = static_cast<double>(sum + white) * kScale;
    }
    x->state = state;
    x->counter = counter;
    x->sum = sum;
}

void pink_dsp64(t_pink *x, t_object *dsp64, short *, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x, pink_perform64, 0, nullptr);
}

void *pink_new(t_symbol *, long ac, t_atom *) {
    auto *x = static_cast<t_pink *>(object_alloc(pink_class));
    if (!x)
        return nullptr;
    x->state = 0x9E3779B97F4A7C15ULL * (++pink_objects_made);
    x->sum = 0;
    for (std::int32_t &row : x->rows) {
        row = pinkDraw(x->state);
        x->sum += row;
    }
    if (ac > 0)
        object_warn(&x->ob.z_ob, "pink~ takes no arguments; ignored");
    dsp_setup(&x->ob, 0);
    outlet_new(x, "signal");
    return x;
}

void pink_free(t_pink *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinPink() {
    BuiltinClass b{{{"pink~", &pink_class}},
                   sizeof(t_pink),
                   pink_new,
                   pink_free,
                   {{"dsp64", pink_dsp64, {A_CANT}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
