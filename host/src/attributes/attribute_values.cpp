// Reading and writing an attribute's value: through its accessors, in the owner's record at its
// offset, or in the attribute object itself.
#include "attributes/attribute_values.h"
#include "attributes/attributes.h"

#include <cmath>
#include <cstring>
#include <vector>
#include <new>

namespace maxhost {

namespace {

using Getter = t_max_err (*)(t_object *, t_object *, long *, t_atom **);
using Setter = t_max_err (*)(t_object *, t_object *, long, t_atom *);

// The value types the host stores, interned once so a type is told by its symbol rather than
// by comparing its text.
t_symbol *const typeLong = gensym("long");
t_symbol *const typeChar = gensym("char");
t_symbol *const typeFloat = gensym("float");
t_symbol *const typeFloat32 = gensym("float32"); // the same C float, by the name Max gives it
t_symbol *const typeFloat64 = gensym("float64");
t_symbol *const typeSymbol = gensym("symbol");
t_symbol *const typeAtom = gensym("atom");
t_symbol *const typeObject = gensym("object");
// Fields of other widths: a 32-bit int, a path id (t_filepath), a t_atom_long by its own name.
t_symbol *const typeInt32 = gensym("int32");
t_symbol *const typeFilepath = gensym("filepath");
t_symbol *const typeAtomLong = gensym("atom_long");

char *slot(t_object *x, const maxhost::AttributeState *d) {
    return reinterpret_cast<char *>(x) + d->offset;
}

// A count offset of 0 is a list of fixed size (the platform's CLASS_ATTR_*_ARRAY macros pass
// 0): offset 0 is the object's header, never a count.
long storedCount(t_object *x, const maxhost::AttributeState *d) {
    if (d->offsetCount < 0)
        return 1;
    // A fixed array (CLASS_ATTR_*_ARRAY passes 0 for its count's place, which is the object's
    // header) always holds its size.
    if (d->offsetCount == 0)
        return d->size;
    long n = 0;
    std::memcpy(&n, reinterpret_cast<char *>(x) + d->offsetCount, sizeof n);
    if (n < 0)
        return 0;
    return n > d->size ? d->size : n;
}

void setStoredCount(t_object *x, const maxhost::AttributeState *d, long n) {
    if (d->offsetCount > 0) // never into the header of a fixed array's object
        std::memcpy(reinterpret_cast<char *>(x) + d->offsetCount, &n, sizeof n);
}

// One stored value to an atom; false when the type has no storage the host knows.
bool readSlot(const char *p, t_symbol *type, t_atom *out) {
    if (type == typeInt32) {
        t_int32 v;
        std::memcpy(&v, p, sizeof v);
        atom_setlong(out, v);
    } else if (type == typeFilepath) {
        t_filepath v;
        std::memcpy(&v, p, sizeof v);
        atom_setlong(out, v);
    } else if (type == typeLong || type == typeAtomLong) {
        t_atom_long v;
        std::memcpy(&v, p, sizeof v);
        atom_setlong(out, v);
    } else if (type == typeChar) {
        atom_setlong(out, static_cast<unsigned char>(*p));
    } else if (type == typeFloat || type == typeFloat32) {
        float v;
        std::memcpy(&v, p, sizeof v);
        atom_setfloat(out, v);
    } else if (type == typeFloat64) {
        double v;
        std::memcpy(&v, p, sizeof v);
        atom_setfloat(out, v);
    } else if (type == typeSymbol) {
        t_symbol *v;
        std::memcpy(&v, p, sizeof v);
        atom_setsym(out, v); // a slot never set reads as the empty symbol
    } else if (type == typeAtom) {
        std::memcpy(out, p, sizeof *out);
    } else if (type == typeObject) {
        t_object *v;
        std::memcpy(&v, p, sizeof v);
        atom_setobj(out, v);
    } else {
        return false;
    }
    return true;
}

long slotSize(t_symbol *type) {
    if (type == typeLong || type == typeAtomLong)
        return sizeof(t_atom_long);
    if (type == typeInt32)
        return sizeof(t_int32);
    if (type == typeFilepath)
        return sizeof(t_filepath);
    if (type == typeChar)
        return 1;
    if (type == typeFloat || type == typeFloat32)
        return sizeof(float);
    if (type == typeFloat64)
        return sizeof(double);
    if (type == typeSymbol)
        return sizeof(t_symbol *);
    if (type == typeAtom)
        return sizeof(t_atom);
    if (type == typeObject)
        return sizeof(t_object *);
    return 0;
}

void writeSlot(char *p, t_symbol *type, const t_atom *in) {
    if (type == typeInt32) {
        t_int32 v = static_cast<t_int32>(atom_getlong(in));
        std::memcpy(p, &v, sizeof v);
    } else if (type == typeFilepath) {
        t_filepath v = static_cast<t_filepath>(atom_getlong(in));
        std::memcpy(p, &v, sizeof v);
    } else if (type == typeLong || type == typeAtomLong) {
        t_atom_long v = atom_getlong(in);
        std::memcpy(p, &v, sizeof v);
    } else if (type == typeChar) {
        *p = static_cast<char>(atom_getlong(in));
    } else if (type == typeFloat || type == typeFloat32) {
        float v = static_cast<float>(atom_getfloat(in));
        std::memcpy(p, &v, sizeof v);
    } else if (type == typeFloat64) {
        double v = atom_getfloat(in);
        std::memcpy(p, &v, sizeof v);
    } else if (type == typeSymbol) {
        t_symbol *v = atom_getsym(in);
        std::memcpy(p, &v, sizeof v);
    } else if (type == typeAtom) {
        std::memcpy(p, in, sizeof *in);
    } else if (type == typeObject) {
        t_object *v = static_cast<t_object *>(atom_getobj(in));
        std::memcpy(p, &v, sizeof v);
    }
}

// Hands out `count` atoms from `source`: into the caller's array when one comes in, else into a
// new one.
t_max_err handOut(const t_atom *source, long count, long *argc, t_atom **argv) {
    if (*argc > 0 && *argv) {
        const long n = count < *argc ? count : *argc;
        if (n > 0)
            std::memcpy(*argv, source, sizeof(t_atom) * static_cast<size_t>(n));
        *argc = n;
        return MAX_ERR_NONE;
    }
    *argc = 0;
    *argv = nullptr;
    if (count <= 0)
        return MAX_ERR_NONE;
    auto *out =
        reinterpret_cast<t_atom *>(sysmem_newptr(sizeof(t_atom) * static_cast<size_t>(count)));
    if (!out)
        return MAX_ERR_OUT_OF_MEM;
    std::memcpy(out, source, sizeof(t_atom) * static_cast<size_t>(count));
    *argc = count;
    *argv = out;
    return MAX_ERR_NONE;
}

} // namespace

namespace {

t_max_err readUnfiltered(t_object *x, t_object *attr, long *argc, t_atom **argv) {
    maxhost::AttributeState *d = attrData(attr);
    if (!d || !argc || !argv)
        return MAX_ERR_INVALID_PTR;
    if (d->flags & ATTR_GET_OPAQUE)
        return MAX_ERR_GENERIC;
    if (d->get)
        return reinterpret_cast<Getter>(d->get)(x, attr, argc, argv);
    if (d->dynamic)
        return handOut(d->value.data(), static_cast<long>(d->value.size()), argc, argv);
    long count = storedCount(x, d);
    long width = slotSize(d->type);
    if (!width)
        return MAX_ERR_GENERIC;
    t_atom small[8];
    std::vector<t_atom> large;
    t_atom *values = small;
    if (count > 8) {
        try {
            large.resize(static_cast<size_t>(count));
        } catch (const std::bad_alloc &) {
            return MAX_ERR_OUT_OF_MEM;
        }
        values = large.data();
    }
    const char *p = slot(x, d);
    for (long i = 0; i < count; ++i)
        readSlot(p + i * width, d->type, &values[i]);
    // An atom attribute that was never set holds nothing.
    if (d->offsetCount < 0 && count == 1 && values[0].a_type == A_NOTHING)
        count = 0;
    return handOut(values, count, argc, argv);
}

} // namespace

namespace {

// A number scaled by a filter's factor becomes a float: 50 scaled by 0.01 is 0.5, which a
// float attribute keeps whole and a long one converts as it converts any float set to it.
void scaleAtom(t_atom &a, double factor) {
    if (a.a_type == A_FLOAT)
        a.a_w.w_float *= factor;
    else if (a.a_type == A_LONG)
        atom_setfloat(&a, static_cast<double>(a.a_w.w_long) * factor);
}

// Clips a number to the bounds in use, keeping its type (an int stays an int, the bound
// truncated toward it).
void clipToBounds(t_atom &a, bool useMin, double min, bool useMax, double max) {
    if (a.a_type == A_FLOAT) {
        if (useMin && a.a_w.w_float < min)
            a.a_w.w_float = min;
        if (useMax && a.a_w.w_float > max)
            a.a_w.w_float = max;
    } else if (a.a_type == A_LONG) {
        const double v = static_cast<double>(a.a_w.w_long);
        if (useMin && v < min)
            a.a_w.w_long = static_cast<t_atom_long>(std::ceil(min));
        if (useMax && v > max)
            a.a_w.w_long = static_cast<t_atom_long>(std::floor(max));
    }
}

using FilterProc = t_max_err (*)(void *, void *, long, t_atom *);

} // namespace

// What is read passes the get filters: the factor, then the clip, then the external's
// procedure, all on the atoms handed out (the stored value stays as it is).
t_max_err readAttributeValue(t_object *x, t_object *attr, long *argc, t_atom **argv) {
    const t_max_err err = readUnfiltered(x, attr, argc, argv);
    const maxhost::AttributeState *d = attrData(attr);
    if (err != MAX_ERR_NONE || !d || *argc <= 0 || !*argv)
        return err;
    if (d->scaleGet || d->getClipMin || d->getClipMax)
        for (long i = 0; i < *argc; ++i) {
            if (d->scaleGet)
                scaleAtom((*argv)[i], d->getScale);
            clipToBounds((*argv)[i], d->getClipMin, d->getMin, d->getClipMax, d->getMax);
        }
    if (d->getProc)
        reinterpret_cast<FilterProc>(d->getProc)(x, attr, *argc, *argv);
    return err;
}

namespace {

// A number set passes the set filters: the factor, then the clip.
void clipAtom(t_atom &a, const maxhost::AttributeState &d) {
    if (d.scaleSet)
        scaleAtom(a, d.setScale);
    clipToBounds(a, d.clipMin, d.minValue, d.clipMax, d.maxValue);
}

} // namespace

t_max_err writeAttributeValue(t_object *x, t_object *attr, long argc, t_atom *argv) {
    maxhost::AttributeState *d = attrData(attr);
    if (!d)
        return MAX_ERR_INVALID_PTR;
    if (d->flags & ATTR_SET_OPAQUE)
        return MAX_ERR_GENERIC;
    if (argc < 0 || (argc > 0 && !argv))
        return MAX_ERR_INVALID_PTR;
    std::vector<t_atom> clipped;
    if ((d->clipMin || d->clipMax || d->scaleSet || d->setProc) && argc > 0) {
        try {
            clipped.assign(argv, argv + argc);
        } catch (const std::bad_alloc &) {
            return MAX_ERR_OUT_OF_MEM;
        }
        for (t_atom &a : clipped)
            clipAtom(a, *d);
        argv = clipped.data();
        // The external's filter changes the host's copy, never the caller's atoms; an error it
        // answers refuses the value, as nothing was stored.
        if (d->setProc) {
            const t_max_err refused = reinterpret_cast<FilterProc>(d->setProc)(x, attr, argc, argv);
            if (refused != MAX_ERR_NONE)
                return refused;
        }
    }
    if (d->set)
        return reinterpret_cast<Setter>(d->set)(x, attr, argc, argv);
    if (d->dynamic)
        return attrStoreAtoms(d, argc, argv);
    long width = slotSize(d->type);
    if (!width)
        return MAX_ERR_GENERIC;
    if (d->offsetCount < 0) {
        // A scalar set with no value keeps the value it has.
        if (argc >= 1)
            writeSlot(slot(x, d), d->type, &argv[0]);
        return MAX_ERR_NONE;
    }
    long n = argc < d->size ? argc : d->size;
    char *p = slot(x, d);
    for (long i = 0; i < n; ++i)
        writeSlot(p + i * width, d->type, &argv[i]);
    setStoredCount(x, d, n);
    return MAX_ERR_NONE;
}

} // namespace maxhost

extern "C" t_max_err maxhost_hand_out_atoms(const t_atom *source, long count, long *ac,
                                            t_atom **av) {
    if (!ac || !av)
        return MAX_ERR_INVALID_PTR;
    return maxhost::handOut(source, count, ac, av);
}
