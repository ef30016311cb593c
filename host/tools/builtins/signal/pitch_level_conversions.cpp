// "mtof~", "ftom~", "dbtoa~" and "atodb~", Max's signal conversions of pitch and level, one
// signal inlet and one signal outlet each, per sample:
//   mtof~  f = base * 2^((m - 69) / 12)        ftom~  m = 69 + 12 * log2(f / base)
//   dbtoa~ a = 10^(dB / 20)                    atodb~ dB = 20 * log10(a)
// mtof~ and ftom~ have the attribute "base" (440 by default: the frequency of note 69).
// While no signal is connected, an int or float at the inlet is the input, a constant signal
// from the next vector on.
// Chosen where Max's pages are silent (unverified): the formulas above (the pages name the
// conversions but give none); ftom~ of 0 Hz or less, and of a base of 0 or less, gives 0
// rather than -inf or nan; atodb~ takes the magnitude of a negative amplitude, and gives
// -999 dB for 0 (and never less), so that what follows never sees -inf.
// Left out: nothing of what the pages list.
#include <cmath>
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_convert {
    t_pxobject ob;
    double base;  // mtof~ and ftom~: the frequency of note 69
    double value; // the input while no signal is connected
    long connected;
};

constexpr double kLowestDb = -999;

t_class *mtof_class = nullptr;
t_class *ftom_class = nullptr;
t_class *dbtoa_class = nullptr;
t_class *atodb_class = nullptr;

inline double mtofOf(double m, double base) {
    return base * std::pow(2.0, (m - 69) / 12);
}

inline double ftomOf(double f, double base) {
    if (!(f > 0) || !(base > 0))
        return 0;
    return 69 + 12 * std::log2(f / base);
}

inline double dbtoaOf(double db, double) {
    return std::pow(10.0, db / 20);
}

inline double atodbOf(double a, double) {
    const double db = 20 * std::log10(std::fabs(a));
    return db > kLowestDb ? db : kLowestDb; // also for -inf at 0
}

// One perform routine per conversion: a signal in, or the number while none is connected.
template <double (*Convert)(double, double)>
void convertPerform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                      long frames, long, void *) {
    const auto *x = reinterpret_cast<t_convert *>(ob);
    const double base = x->base;
    double *out = outs[0];
    if (!x->connected) {
        const double v = Convert(x->value, base);
        for (long i = 0; i < frames; ++i)
            out[i] = v;
        return;
    }
    const double *in = ins[0];
    for (long i = 0; i < frames; ++i)
        out[i] = Convert(in[i], base);
}

template <double (*Convert)(double, double)>
void convertDsp64(t_convert *x, t_object *dsp64, short *count, double, long, long) {
    x->connected = count[0] != 0;
    object_method(dsp64, gensym("dsp_add64"), x, convertPerform64<Convert>, 0, nullptr);
}

void convert_float(t_convert *x, double v) {
    x->value = v;
}

void convert_int(t_convert *x, t_atom_long v) {
    x->value = static_cast<double>(v);
}

void *convertNew(t_class *c, long ac, t_atom *av) {
    auto *x = static_cast<t_convert *>(object_alloc(c));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 1);
    x->base = 440;
    if (plainArgumentCount(ac, av) > 0)
        object_warn(&x->ob.z_ob, "%s takes no arguments; ignored", object_classname(x)->s_name);
    outlet_new(x, "signal");
    return x;
}

void *mtofNew(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_convert *>(convertNew(mtof_class, ac, av));
    if (x)
        processAttributeArguments(x, ac, av);
    return x;
}

void *ftomNew(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_convert *>(convertNew(ftom_class, ac, av));
    if (x)
        processAttributeArguments(x, ac, av);
    return x;
}

void *dbtoaNew(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_convert *>(convertNew(dbtoa_class, ac, av));
    if (x)
        warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    return x;
}

void *atodbNew(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_convert *>(convertNew(atodb_class, ac, av));
    if (x)
        warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    return x;
}

void convert_free(t_convert *x) {
    dsp_free(&x->ob);
}

void base_attribute(t_class *c) {
    class_addattr(c, attr_offset_new("base", gensym("float64"), 0, nullptr, nullptr,
                                     offsetof(t_convert, base)));
}

template <double (*Convert)(double, double), typename New>
BuiltinClass convertClass(const char *name, t_class **c, New *creator) {
    BuiltinClass b{{{name, c}},
                   sizeof(t_convert),
                   creator,
                   convert_free,
                   {{"dsp64", convertDsp64<Convert>, {A_CANT}},
                    {"float", convert_float, {A_FLOAT}},
                    {"int", convert_int, {A_LONG}}}};
    b.dsp = true;
    return b;
}

} // namespace

BuiltinClass builtinMtofSignal() {
    BuiltinClass b = convertClass<mtofOf>("mtof~", &mtof_class, mtofNew);
    b.add_attributes = base_attribute;
    return b;
}

BuiltinClass builtinFtomSignal() {
    BuiltinClass b = convertClass<ftomOf>("ftom~", &ftom_class, ftomNew);
    b.add_attributes = base_attribute;
    return b;
}

BuiltinClass builtinDbtoaSignal() {
    return convertClass<dbtoaOf>("dbtoa~", &dbtoa_class, dbtoaNew);
}

BuiltinClass builtinAtodbSignal() {
    return convertClass<atodbOf>("atodb~", &atodb_class, atodbNew);
}

} // namespace maxhost_tool
