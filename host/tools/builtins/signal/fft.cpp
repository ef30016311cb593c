// "fft~" and "ifft~", Max's transforms of a signal in frames: each takes the complex signal of
// its two inlets (real, imaginary), transforms every frame of POINTS samples with FFTW (fft~
// forward, ifft~ inverse), and gives the result one bin per sample over the POINTS samples that
// follow the frame from its outlets: 1 real part, 2 imaginary part, 3 sync, the bin's index
// (0 .. POINTS - 1). The arguments are POINTS (a power of two, 512 by default), the interval
// from one frame to the next (POINTS by default, at least POINTS) and the offset, the samples
// after audio starts before the first interval begins (0). Overlapping frames take several
// objects with offsets, as in Max. Each compile of the chain starts again from silence.
// Chosen where Max's pages are silent (unverified): a frame is the last POINTS samples of each
// interval, so the bins of a frame come out from the sample after its last one on; the sync
// counts 0 .. POINTS - 1 from the start of every interval (the first one too, over the bins of
// an empty result), and all three outlets give 0 during the offset and, when the interval is
// longer than POINTS, in the samples after the last bin; the transforms are plain sums, with
// no scaling either way (a cosine of amplitude 1 on bin k gives POINTS / 2 there, and fft~ into
// ifft~ gives the input times POINTS); POINTS that is no power of two from 2 to 65536 is an
// error and the next power of two in that range is used; an interval below POINTS is an error
// and POINTS is used; a negative offset is 0. The plans are FFTW_ESTIMATE | FFTW_NO_SIMD, as
// pfft~'s, so the samples are the same on every run.
// Left out: the attributes; an "@name" argument is warned about.
#include <cstring>

#include <fftw3.h>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

constexpr long kLargestPoints = 65536;

struct t_fft {
    t_pxobject ob;
    long points;
    long interval;
    long offset;
    long position;          // in the interval; negative while the offset runs
    fftw_complex *frame;    // the samples of the frame being gathered
    fftw_complex *spectrum; // the result being given out
    fftw_plan plan;         // frame -> spectrum
};

t_class *fft_class = nullptr;
t_class *ifft_class = nullptr;

// Per sample: the bin of the last result (or 0), then the input gathered into the frame, and at
// the interval's end the frame transformed. Both inputs are read before any output is written,
// so the outputs may share the inputs' memory.
void fft_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long, long frames,
                   long, void *) {
    auto *x = reinterpret_cast<t_fft *>(ob);
    const double *real_in = ins[0];
    const double *imaginary_in = ins[1];
    double *real_out = outs[0];
    double *imaginary_out = outs[1];
    double *sync = outs[2];
    const long points = x->points;
    const long interval = x->interval;
    const long gather_from = interval - points;
    fftw_complex *frame = x->frame;
    const fftw_complex *spectrum = x->spectrum;
    long position = x->position;
    for (long i = 0; i < frames; ++i) {
        const double re = real_in[i];
        const double im = imaginary_in[i];
        if (position < 0) {
            real_out[i] = imaginary_out[i] = sync[i] = 0;
            ++position;
            continue;
        }
        if (position < points) {
            real_out[i] = spectrum[position][0];
            imaginary_out[i] = spectrum[position][1];
            sync[i] = static_cast<double>(position);
        } else {
            real_out[i] = imaginary_out[i] = sync[i] = 0;
        }
        if (position >= gather_from) {
            frame[position - gather_from][0] = re;
            frame[position - gather_from][1] = im;
        }
        if (++position == interval) {
            fftw_execute(x->plan);
            position = 0;
        }
    }
    x->position = position;
}

void fft_dsp64(t_fft *x, t_object *dsp64, short *, double, long, long) {
    const auto bytes = static_cast<std::size_t>(x->points) * sizeof(fftw_complex);
    std::memset(x->frame, 0, bytes);
    std::memset(x->spectrum, 0, bytes);
    x->position = -x->offset;
    object_method(dsp64, gensym("dsp_add64"), x, fft_perform64, 0, nullptr);
}

long powerOfTwoPoints(t_object *x, long asked) {
    long points = 2;
    while (points < asked && points < kLargestPoints)
        points *= 2;
    if (points != asked)
        object_error(x, "the number of points is a power of two from 2 to %ld; %ld taken for %ld",
                     kLargestPoints, points, asked);
    return points;
}

void *fftMake(t_class *c, int sign, long ac, t_atom *av) {
    auto *x = static_cast<t_fft *>(object_alloc(c));
    if (!x)
        return nullptr;
    t_object *ob = &x->ob.z_ob;
    const long n = plainArgumentCount(ac, av);
    x->points = powerOfTwoPoints(ob, n > 0 ? static_cast<long>(atom_getlong(av)) : 512);
    const long interval = n > 1 ? static_cast<long>(atom_getlong(av + 1)) : x->points;
    if (interval < x->points)
        object_error(ob, "the interval is at least the number of points (%ld); %ld taken for %ld",
                     x->points, x->points, interval);
    x->interval = interval < x->points ? x->points : interval;
    const long offset = n > 2 ? static_cast<long>(atom_getlong(av + 2)) : 0;
    x->offset = offset > 0 ? offset : 0;
    warnUnsupportedAttributes(ob, ac, av);
    dsp_setup(&x->ob, 2);
    for (int k = 0; k < 3; ++k)
        outlet_new(x, "signal");
    x->frame = fftw_alloc_complex(static_cast<std::size_t>(x->points));
    x->spectrum = fftw_alloc_complex(static_cast<std::size_t>(x->points));
    if (x->frame && x->spectrum)
        x->plan = fftw_plan_dft_1d(static_cast<int>(x->points), x->frame, x->spectrum, sign,
                                   FFTW_ESTIMATE | FFTW_NO_SIMD);
    if (!x->plan) {
        object_error(ob, "no memory for a transform of %ld points", x->points);
        object_free(x);
        return nullptr;
    }
    return x;
}

void *fftNew(t_symbol *, long ac, t_atom *av) {
    return fftMake(fft_class, FFTW_FORWARD, ac, av);
}

void *ifftNew(t_symbol *, long ac, t_atom *av) {
    return fftMake(ifft_class, FFTW_BACKWARD, ac, av);
}

void fft_free(t_fft *x) {
    dsp_free(&x->ob);
    if (x->plan)
        fftw_destroy_plan(x->plan);
    fftw_free(x->frame);
    fftw_free(x->spectrum);
}

BuiltinClass fftClassNamed(const char *name, t_class **c,
                           void *(*creator)(t_symbol *, long, t_atom *)) {
    BuiltinClass b{{{name, c}}, sizeof(t_fft), creator, fft_free, {{"dsp64", fft_dsp64, {A_CANT}}}};
    b.dsp = true;
    return b;
}

} // namespace

BuiltinClass builtinFft() {
    return fftClassNamed("fft~", &fft_class, fftNew);
}

BuiltinClass builtinIfft() {
    return fftClassNamed("ifft~", &ifft_class, ifftNew);
}

} // namespace maxhost_tool
