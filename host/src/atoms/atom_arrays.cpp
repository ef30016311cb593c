// Atoms to and from C arrays (atom_get*_array, atom_set*_array), text parsed into atoms
// (atom_setparse), and the argument readers of a creation function (atom_arg_get*).
#include "atoms/atom_parse.h"

#include "ext.h"
#include "ext_obex.h"
#include "ext_obex_util.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

// The first min(ac, count) atoms are read or written; a null pointer with work to do is
// refused.
template <typename T, typename Read>
t_max_err readAtoms(long ac, const t_atom *av, long count, T *vals, Read read) {
    const long n = ac < count ? ac : count;
    if (n > 0 && (!av || !vals))
        return MAX_ERR_INVALID_PTR;
    for (long i = 0; i < n; ++i)
        vals[i] = read(&av[i]);
    return MAX_ERR_NONE;
}

template <typename T, typename Write>
t_max_err writeAtoms(long ac, t_atom *av, long count, const T *vals, Write write) {
    const long n = ac < count ? ac : count;
    if (n > 0 && (!av || !vals))
        return MAX_ERR_INVALID_PTR;
    for (long i = 0; i < n; ++i)
        write(&av[i], vals[i]);
    return MAX_ERR_NONE;
}

bool isNumber(const t_atom &a) {
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}

} // namespace

extern "C" {

t_max_err atom_getchar_array(long ac, t_atom *av, long count, unsigned char *vals) {
    return readAtoms(ac, av, count, vals,
                     [](const t_atom *a) { return static_cast<unsigned char>(atom_getlong(a)); });
}
t_max_err atom_getlong_array(long ac, t_atom *av, long count, t_atom_long *vals) {
    return readAtoms(ac, av, count, vals, [](const t_atom *a) { return atom_getlong(a); });
}
t_max_err atom_getfloat_array(long ac, t_atom *av, long count, float *vals) {
    return readAtoms(ac, av, count, vals,
                     [](const t_atom *a) { return static_cast<float>(atom_getfloat(a)); });
}
t_max_err atom_getdouble_array(long ac, t_atom *av, long count, double *vals) {
    return readAtoms(ac, av, count, vals,
                     [](const t_atom *a) { return static_cast<double>(atom_getfloat(a)); });
}
t_max_err atom_getsym_array(long ac, t_atom *av, long count, t_symbol **vals) {
    return readAtoms(ac, av, count, vals, [](const t_atom *a) { return atom_getsym(a); });
}
t_max_err atom_getobj_array(long ac, t_atom *av, long count, t_object **vals) {
    return readAtoms(ac, av, count, vals,
                     [](const t_atom *a) { return static_cast<t_object *>(atom_getobj(a)); });
}
t_max_err atom_getatom_array(long ac, t_atom *av, long count, t_atom *vals) {
    return readAtoms(ac, av, count, vals, [](const t_atom *a) { return *a; });
}

t_max_err atom_setchar_array(long ac, t_atom *av, long count, unsigned char *vals) {
    return writeAtoms(ac, av, count, vals, [](t_atom *a, unsigned char v) { atom_setlong(a, v); });
}
t_max_err atom_setlong_array(long ac, t_atom *av, long count, t_atom_long *vals) {
    return writeAtoms(ac, av, count, vals, [](t_atom *a, t_atom_long v) { atom_setlong(a, v); });
}
t_max_err atom_setfloat_array(long ac, t_atom *av, long count, float *vals) {
    return writeAtoms(ac, av, count, vals, [](t_atom *a, float v) { atom_setfloat(a, v); });
}
t_max_err atom_setdouble_array(long ac, t_atom *av, long count, double *vals) {
    return writeAtoms(ac, av, count, vals, [](t_atom *a, double v) { atom_setfloat(a, v); });
}
t_max_err atom_setsym_array(long ac, t_atom *av, long count, t_symbol **vals) {
    return writeAtoms(ac, av, count, vals, [](t_atom *a, t_symbol *v) { atom_setsym(a, v); });
}
t_max_err atom_setobj_array(long ac, t_atom *av, long count, t_object **vals) {
    return writeAtoms(ac, av, count, vals, [](t_atom *a, t_object *v) { atom_setobj(a, v); });
}
t_max_err atom_setatom_array(long ac, t_atom *av, long count, t_atom *vals) {
    return writeAtoms(ac, av, count, vals, [](t_atom *a, const t_atom &v) { *a = v; });
}

// The text read as a box's text is; the atoms go into the caller's array when *ac says it is
// large enough, else into a new one the caller frees with sysmem_freeptr. *ac is the count.
t_max_err atom_setparse(long *ac, t_atom **av, const char *parsestr) {
    if (!ac || !av || !parsestr)
        return MAX_ERR_INVALID_PTR;
    std::vector<t_atom> atoms;
    try {
        atoms = maxhost::parseAtoms(parsestr);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    const long n = static_cast<long>(atoms.size());
    char alloc = 0;
    if (n > 0) {
        const t_max_err err = atom_alloc_array(n, ac, av, &alloc);
        if (err != MAX_ERR_NONE)
            return err;
        std::memcpy(*av, atoms.data(), atoms.size() * sizeof(t_atom));
    }
    *ac = n;
    return MAX_ERR_NONE;
}

// The argument at idx when it is there and of a kind that converts; else MAX_ERR_GENERIC and
// *c untouched, so a default set before stays.
t_max_err atom_arg_getlong(t_atom_long *c, long idx, long ac, const t_atom *av) {
    if (!c || !av || idx < 0 || idx >= ac || !isNumber(av[idx]))
        return MAX_ERR_GENERIC;
    *c = atom_getlong(&av[idx]);
    return MAX_ERR_NONE;
}
long atom_arg_getfloat(float *c, long idx, long ac, const t_atom *av) {
    if (!c || !av || idx < 0 || idx >= ac || !isNumber(av[idx]))
        return MAX_ERR_GENERIC;
    *c = static_cast<float>(atom_getfloat(&av[idx]));
    return MAX_ERR_NONE;
}
long atom_arg_getdouble(double *c, long idx, long ac, const t_atom *av) {
    if (!c || !av || idx < 0 || idx >= ac || !isNumber(av[idx]))
        return MAX_ERR_GENERIC;
    *c = atom_getfloat(&av[idx]);
    return MAX_ERR_NONE;
}
long atom_arg_getsym(t_symbol **c, long idx, long ac, const t_atom *av) {
    if (!c || !av || idx < 0 || idx >= ac || av[idx].a_type != A_SYM)
        return MAX_ERR_GENERIC;
    *c = av[idx].a_w.w_sym;
    return MAX_ERR_NONE;
}

} // extern "C"
