// Time values as atoms: the forms a user types for a time (500, 500 ms, 4n, 8nd, 16nt, 1 2 0,
// 1.2.0, 480 ticks, 2 hz, 44100 samples, 00:00:01.500) read into ticks and milliseconds, and
// written back in a unit.
#include "ext.h"
#include "ext_obex.h"
#include "ext_itm.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool isNumber(const t_atom *a) {
    return atom_gettype(a) == A_LONG || atom_gettype(a) == A_FLOAT;
}

// The length of a note value (4n, 8nd, 16nt) in ticks, or a negative number when s is none.
double noteValueTicks(const char *s) {
    char *end = nullptr;
    const long n = std::strtol(s, &end, 10);
    if (end == s || n <= 0 || *end != 'n')
        return -1.0;
    double ticks = itm_getresolution() * 4.0 / static_cast<double>(n);
    ++end;
    if (*end == 'd') {
        ticks *= 1.5;
        ++end;
    } else if (*end == 't') {
        ticks *= 2.0 / 3.0;
        ++end;
    }
    return *end == '\0' ? ticks : -1.0;
}

// hh:mm:ss with optional fractions of a second; negative when s is not that form.
double clockTextMs(const char *s) {
    unsigned h = 0, m = 0;
    double sec = 0.0;
    int used = 0;
    if (std::sscanf(s, "%u:%u:%lf%n", &h, &m, &sec, &used) != 3 || s[used] != '\0' || m >= 60 ||
        sec < 0.0 || sec >= 60.0)
        return -1.0;
    return ((static_cast<double>(h) * 60.0 + static_cast<double>(m)) * 60.0 + sec) * 1000.0;
}

// 1.2.0 as a symbol: bars, beats and units with dots.
bool dottedBbu(const char *s, double bbu[3]) {
    int used = 0;
    long bars = 0, beats = 0;
    double units = 0.0;
    if (std::sscanf(s, "%ld.%ld.%lf%n", &bars, &beats, &units, &used) != 3 || s[used] != '\0')
        return false;
    bbu[0] = static_cast<double>(bars);
    bbu[1] = static_cast<double>(beats);
    bbu[2] = units;
    return true;
}

enum class Kind { Invalid, Fixed, Ticks, Bbu };

struct Parsed {
    Kind kind = Kind::Invalid;
    double value = 0.0; // ms when fixed, ticks when tempo-relative
    double bbu[3] = {0.0, 0.0, 0.0};
    t_symbol *unit = nullptr;
};

Parsed withUnit(double v, t_symbol *unit) {
    Parsed p;
    p.unit = unit;
    const char *u = unit->s_name;
    if (!std::strcmp(u, "ms")) {
        p.kind = Kind::Fixed;
        p.value = v;
    } else if (!std::strcmp(u, "ticks")) {
        p.kind = Kind::Ticks;
        p.value = v;
    } else if (!std::strcmp(u, "hz")) {
        if (v > 0.0) { // a rate of no cycles has no period
            p.kind = Kind::Fixed;
            p.value = 1000.0 / v;
        }
    } else if (!std::strcmp(u, "samples")) {
        p.kind = Kind::Fixed;
        p.value = itm_sampstoms(nullptr, v);
    }
    return p;
}

Parsed parseAtoms(long argc, const t_atom *argv, long flags) {
    Parsed p;
    if (argc == 1 && isNumber(argv)) {
        // A bare number is milliseconds, or ticks for a value that takes only ticks (the
        // manual's delay2 sets its tempo-only time object to a bare 0 this way).
        p.kind = (flags & TIME_FLAGS_TICKSONLY) ? Kind::Ticks : Kind::Fixed;
        p.value = atom_getfloat(argv);
        p.unit = gensym(p.kind == Kind::Ticks ? "ticks" : "ms");
    } else if (argc == 1 && atom_gettype(argv) == A_SYM) {
        const char *s = atom_getsym(argv)->s_name;
        const double note = noteValueTicks(s);
        const double clock = clockTextMs(s);
        if (note >= 0.0) {
            p.kind = Kind::Ticks;
            p.value = note;
            p.unit = atom_getsym(argv);
        } else if (clock >= 0.0) {
            p.kind = Kind::Fixed;
            p.value = clock;
            p.unit = gensym("hh:mm:ss");
        } else if (dottedBbu(s, p.bbu)) {
            p.kind = Kind::Bbu;
            p.unit = gensym("bbu");
        }
    } else if (argc == 2 && isNumber(argv) && atom_gettype(argv + 1) == A_SYM) {
        p = withUnit(atom_getfloat(argv), atom_getsym(argv + 1));
    } else if (argc == 3 && isNumber(argv) && isNumber(argv + 1) && isNumber(argv + 2)) {
        p.kind = Kind::Bbu;
        for (int i = 0; i < 3; ++i)
            p.bbu[i] = atom_getfloat(argv + i);
        p.unit = gensym("bbu");
    }
    return p;
}

t_atom *fillAtoms(long n, long *argc, t_atom **argv) {
    char alloc = 0;
    if (atom_alloc_array(n, argc, argv, &alloc) != MAX_ERR_NONE)
        return nullptr;
    *argc = n;
    return *argv;
}

} // namespace

extern "C" {

t_max_err itm_parse(t_itm *x, long argc, t_atom *argv, long flags, double *ticks, double *fixed,
                    t_symbol **unit, long *bbu, char *bbusource) {
    if (argc < 0 || (argc > 0 && !argv))
        return MAX_ERR_INVALID_PTR;
    Parsed p = parseAtoms(argc, argv, flags);
    if (p.kind == Kind::Invalid)
        return MAX_ERR_GENERIC;
    // TICKSONLY takes tempo-relative values only, FIXEDONLY fixed ones only.
    const bool tempoRelative = p.kind != Kind::Fixed;
    if (((flags & TIME_FLAGS_TICKSONLY) && !tempoRelative) ||
        ((flags & TIME_FLAGS_FIXEDONLY) && tempoRelative))
        return MAX_ERR_GENERIC;
    double t = 0.0, ms = 0.0;
    if (p.kind == Kind::Bbu) {
        itm_barbeatunitstoticks(x, static_cast<long>(p.bbu[0]), static_cast<long>(p.bbu[1]),
                                p.bbu[2], &t, static_cast<char>(flags & TIME_FLAGS_LOCATION));
        ms = itm_tickstoms(x, t);
    } else if (p.kind == Kind::Ticks) {
        t = p.value;
        ms = itm_tickstoms(x, t);
    } else {
        ms = p.value;
        t = itm_mstoticks(x, ms);
    }
    if ((flags & TIME_FLAGS_POSITIVE) && t < 0.0) {
        // Constrained to the start: no time before 0 (1 1 0 for a location).
        t = 0.0;
        ms = 0.0;
    }
    if (ticks)
        *ticks = t;
    if (fixed)
        *fixed = ms;
    if (unit)
        *unit = p.unit;
    if (bbusource)
        *bbusource = p.kind == Kind::Bbu ? 1 : 0;
    if (bbu && p.kind == Kind::Bbu) {
        bbu[0] = static_cast<long>(p.bbu[0]);
        bbu[1] = static_cast<long>(p.bbu[1]);
        bbu[2] = static_cast<long>(p.bbu[2]);
    }
    return MAX_ERR_NONE;
}

// Fixed units (ms, hz, samples, hh:mm:ss) are written from ms, tempo-relative ones (ticks,
// bbu, note values) from ticks: each from the value its unit measures.
void itm_format(t_itm *x, double ms, double ticks, long flags, t_symbol *unit, long *argc,
                t_atom **argv) {
    if (!argc || !argv)
        return;
    const char *u = unit && unit->s_name ? unit->s_name : "ms";
    t_atom *out = nullptr;
    if (!std::strcmp(u, "ticks") || !std::strcmp(u, "hz") || !std::strcmp(u, "samples")) {
        if (!(out = fillAtoms(2, argc, argv)))
            return;
        double v = ticks;
        if (!std::strcmp(u, "hz"))
            v = ms > 0.0 ? 1000.0 / ms : 0.0;
        else if (!std::strcmp(u, "samples"))
            v = itm_mstosamps(x, ms);
        atom_setfloat(out, v);
        atom_setsym(out + 1, gensym(u));
    } else if (!std::strcmp(u, "bbu")) {
        long bars = 0, beats = 0;
        double units = 0.0;
        itm_tickstobarbeatunits(x, ticks, &bars, &beats, &units,
                                static_cast<char>(flags & TIME_FLAGS_LOCATION));
        if (!(out = fillAtoms(3, argc, argv)))
            return;
        atom_setlong(out, bars);
        atom_setlong(out + 1, beats);
        atom_setfloat(out + 2, units);
    } else if (!std::strcmp(u, "hh:mm:ss")) {
        char text[64];
        const double total = ms > 0.0 ? ms : 0.0;
        const long long whole = static_cast<long long>(total / 1000.0);
        std::snprintf(text, sizeof text, "%02lld:%02lld:%06.3f", whole / 3600, (whole / 60) % 60,
                      total / 1000.0 - static_cast<double>(whole - whole % 60));
        if (!(out = fillAtoms(1, argc, argv)))
            return;
        atom_setsym(out, gensym(text));
    } else if (noteValueTicks(u) > 0.0) {
        // A note value is written as itself while the ticks are its length; a value that is
        // not (the resolution changed since) is written in ticks, never as a wrong note.
        const bool exact = std::fabs(noteValueTicks(u) - ticks) < 1e-6;
        if (!(out = fillAtoms(exact ? 1 : 2, argc, argv)))
            return;
        if (exact) {
            atom_setsym(out, unit);
        } else {
            atom_setfloat(out, ticks);
            atom_setsym(out + 1, gensym("ticks"));
        }
    } else {
        if (std::strcmp(u, "ms") != 0)
            error("itm_format: %s is not a unit of time; written in ms", u);
        if (!(out = fillAtoms(1, argc, argv)))
            return;
        atom_setfloat(out, ms);
    }
}

} // extern "C"
