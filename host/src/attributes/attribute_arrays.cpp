// An attribute's values as C arrays of one type (object_attr_get*_array, _set*_array), as one
// char or object, and whether a patch may read or set it.
#include "attributes/object_attributes.h"
#include "objects/object_model.h"

#include "ext_obex.h"
#include "ext_obex_util.h"

#include <vector>

namespace {

// The number of values copied, at most max, converted as atoms convert.
template <typename T, typename Read>
long readValues(void *x, t_symbol *s, long max, T *vals, Read read) {
    // Tested before the fetch, so that no array is obtained when there is nowhere to copy it.
    if (!vals || max <= 0)
        return 0;
    long ac = 0;
    t_atom *av = nullptr;
    // The count of 0 and the null pointer ask for a new array, which this function then owns and
    // must free. A failed read returns 0, which callers cannot tell from an attribute with no
    // values.
    if (object_attr_getvalueof(x, s, &ac, &av) != MAX_ERR_NONE)
        return 0;
    // With five values and a max of 3, the first three are copied; with two values and a max of 3,
    // the third slot of vals is left untouched.
    const long n = ac < max ? ac : max;
    for (long i = 0; i < n; ++i)
        vals[i] = read(&av[i]);
    sysmem_freeptr(av);
    return n;
}

// Builds a temporary atom array and hands it over in one call to object_attr_setvalueof, whose
// error is returned as it is. The atoms live only until this function returns.
template <typename T, typename Write>
t_max_err writeValues(void *x, t_symbol *s, long count, const T *vals, Write write) {
    // A null vals is accepted with a count of 0, which goes on to the setter as a value of no
    // atoms.
    if (count < 0 || (count > 0 && !vals))
        return MAX_ERR_INVALID_PTR;
    std::vector<t_atom> atoms;
    try {
        // Sized in one step, so the loop below only fills existing slots by index.
        atoms.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    for (long i = 0; i < count; ++i)
        write(&atoms[static_cast<size_t>(i)], vals[i]);
    return object_attr_setvalueof(x, s, count, atoms.data());
}

// Gives -1 for a null object, a null name or an attribute that is not found, which keeps these
// cases apart from flags of 0, where nothing is restricted.
long flagsOf(void *x, t_symbol *s) {
    auto *o = static_cast<t_object *>(x);
    const maxhost::AttributeRef ref =
        o && s ? maxhost::lookupAttribute(o, s) : maxhost::AttributeRef{};
    return ref ? maxhost::attributeFlags(ref) : -1;
}

} // namespace

extern "C" {

long object_attr_getlong_array(void *x, t_symbol *s, long max, t_atom_long *vals) {
    return readValues(x, s, max, vals, [](const t_atom *a) { return atom_getlong(a); });
}
// The cast keeps the low eight bits and does not clamp: 300 becomes 44 and -1 becomes 255.
long object_attr_getchar_array(void *x, t_symbol *s, long max, t_uint8 *vals) {
    return readValues(x, s, max, vals,
                      [](const t_atom *a) { return static_cast<t_uint8>(atom_getlong(a)); });
}
long object_attr_getfloat_array(void *x, t_symbol *s, long max, float *vals) {
    return readValues(x, s, max, vals,
                      [](const t_atom *a) { return static_cast<float>(atom_getfloat(a)); });
}
long object_attr_getdouble_array(void *x, t_symbol *s, long max, double *vals) {
    return readValues(x, s, max, vals,
                      [](const t_atom *a) { return static_cast<double>(atom_getfloat(a)); });
}
// Values that are not symbols come out as the empty symbol, since atom_getsym does not convert.
long object_attr_getsym_array(void *x, t_symbol *s, long max, t_symbol **vals) {
    return readValues(x, s, max, vals, [](const t_atom *a) { return atom_getsym(a); });
}

t_max_err object_attr_setlong_array(void *x, t_symbol *s, long count, t_atom_long *vals) {
    return writeValues(x, s, count, vals, [](t_atom *a, t_atom_long v) { atom_setlong(a, v); });
}
// The bytes are unsigned, so 200 is stored as the long 200.
t_max_err object_attr_setchar_array(void *x, t_symbol *s, long count, const t_uint8 *vals) {
    return writeValues(x, s, count, vals, [](t_atom *a, t_uint8 v) { atom_setlong(a, v); });
}
t_max_err object_attr_setfloat_array(void *x, t_symbol *s, long count, float *vals) {
    return writeValues(x, s, count, vals, [](t_atom *a, float v) { atom_setfloat(a, v); });
}
t_max_err object_attr_setdouble_array(void *x, t_symbol *s, long count, double *vals) {
    return writeValues(x, s, count, vals, [](t_atom *a, double v) { atom_setfloat(a, v); });
}
// A null entry in vals is stored as the empty symbol, through atom_setsym.
t_max_err object_attr_setsym_array(void *x, t_symbol *s, long count, t_symbol **vals) {
    return writeValues(x, s, count, vals, [](t_atom *a, t_symbol *v) { atom_setsym(a, v); });
}

// Narrows to plain char, whose sign depends on the platform: where it is signed, a value of 200
// reads as -56, while object_attr_getchar_array gives 200.
char object_attr_getchar(void *x, t_symbol *s) {
    return static_cast<char>(object_attr_getlong(x, s));
}
// Where char is signed, a byte above 127 is passed on as a negative long.
t_max_err object_attr_setchar(void *x, t_symbol *s, char c) {
    return object_attr_setlong(x, s, c);
}
t_max_err object_attr_setobj(void *x, t_symbol *s, t_object *o) {
    t_atom a;
    atom_setobj(&a, o);
    return object_attr_setvalueof(x, s, 1, &a);
}

// 1 when a patch's message may set (or get) it: it is there and not opaque to the user.
long object_attr_usercanset(void *x, t_symbol *s) {
    const long flags = flagsOf(x, s);
    // Either opaque flag is enough to refuse, and an attribute that is not found (-1) gives 0.
    return flags >= 0 && !(flags & (ATTR_SET_OPAQUE | ATTR_SET_OPAQUE_USER)) ? 1 : 0;
}
long object_attr_usercanget(void *x, t_symbol *s) {
    const long flags = flagsOf(x, s);
    // Tests the get flags alone, so an attribute may be readable by a patch and yet not settable,
    // or the reverse.
    return flags >= 0 && !(flags & (ATTR_GET_OPAQUE | ATTR_GET_OPAQUE_USER)) ? 1 : 0;
}

} // extern "C"
