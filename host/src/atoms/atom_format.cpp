// Atoms written and read by a format string (atom_setformat, atom_getformat), atoms from what
// an object or a binbuf holds (atom_setobjval, atom_setattrval, atom_setbinbuf), and
// atomisstring.
#include "atoms/atom_parse.h"

#include "ext.h"
#include "ext_obex.h"
#include "ext_obex_util.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

// Hands the atoms to the caller as atom_setparse does: into *av when *ac says it holds enough,
// else into a new array for the caller to sysmem_freeptr; *ac is then the count.
t_max_err giveAtoms(const std::vector<t_atom> &atoms, long *ac, t_atom **av) {
    const long n = static_cast<long>(atoms.size());
    if (n > 0) {
        char alloc = 0;
        const t_max_err err = atom_alloc_array(n, ac, av, &alloc);
        if (err != MAX_ERR_NONE)
            return err;
        std::memcpy(*av, atoms.data(), atoms.size() * sizeof(t_atom));
    }
    *ac = n;
    return MAX_ERR_NONE;
}

// Appends the atoms of a value the caller receives in a new array, then frees it.
t_max_err appendHeld(std::vector<t_atom> &atoms, t_max_err err, long n, t_atom *held) {
    if (err == MAX_ERR_NONE && n > 0 && held)
        atoms.insert(atoms.end(), held, held + n);
    if (held)
        sysmem_freeptr(held);
    return err;
}

t_max_err appendObjval(std::vector<t_atom> &atoms, t_object *obj) {
    long n = 0;
    t_atom *held = nullptr;
    const t_max_err err = obj ? object_getvalueof(obj, &n, &held) : t_max_err(MAX_ERR_INVALID_PTR);
    return appendHeld(atoms, err, n, held);
}

t_max_err appendAttrval(std::vector<t_atom> &atoms, t_symbol *attrname, t_object *obj) {
    long n = 0;
    t_atom *held = nullptr;
    const t_max_err err = obj && attrname ? object_attr_getvalueof(obj, attrname, &n, &held)
                                          : t_max_err(MAX_ERR_INVALID_PTR);
    return appendHeld(atoms, err, n, held);
}

t_max_err appendBinbuf(std::vector<t_atom> &atoms, void *buf) {
    if (!buf)
        return MAX_ERR_INVALID_PTR;
    long p1 = 0, p2 = 0;
    t_atom a;
    while (binbuf_getatom(static_cast<t_binbuf *>(buf), &p1, &p2, &a) == 0)
        atoms.push_back(a);
    return MAX_ERR_NONE;
}

// One array token of atom_setformat: a long count, then a pointer to that many values.
template <typename T, typename Set>
void appendArray(std::vector<t_atom> &atoms, va_list &args, Set set) {
    const long n = va_arg(args, long);
    const T *vals = va_arg(args, const T *);
    for (long i = 0; vals && i < n; ++i) {
        t_atom a;
        set(&a, vals[i]);
        atoms.push_back(a);
    }
}

// The tokens: c l f d s o a one value each (f and d a double, as C passes a float through
// "..."), C L F D S O A a long count and an array, v an object's value (getvalueof), b a
// binbuf's atoms, p text parsed as a box's text, @ an attribute's value (its name, then the
// object). Any other character (spaces, commas written to separate tokens) is passed over.
t_max_err formatToAtoms(const char *fmt, va_list &args, std::vector<t_atom> &atoms) {
    for (const char *p = fmt; *p; ++p) {
        t_atom a;
        t_max_err err = MAX_ERR_NONE;
        switch (*p) {
        case 'c': atom_setlong(&a, static_cast<unsigned char>(va_arg(args, int))); break;
        case 'l': atom_setlong(&a, va_arg(args, long)); break;
        case 'f':
        case 'd': atom_setfloat(&a, va_arg(args, double)); break;
        case 's': atom_setsym(&a, va_arg(args, t_symbol *)); break;
        case 'o': atom_setobj(&a, va_arg(args, t_object *)); break;
        case 'a': {
            const t_atom *src = va_arg(args, const t_atom *);
            if (!src)
                return MAX_ERR_INVALID_PTR;
            a = *src;
            break;
        }
        case 'C':
            appendArray<unsigned char>(atoms, args,
                                       [](t_atom *to, unsigned char v) { atom_setlong(to, v); });
            continue;
        case 'L':
            appendArray<t_atom_long>(atoms, args,
                                     [](t_atom *to, t_atom_long v) { atom_setlong(to, v); });
            continue;
        case 'F':
            appendArray<float>(atoms, args, [](t_atom *to, float v) { atom_setfloat(to, v); });
            continue;
        case 'D':
            appendArray<double>(atoms, args, [](t_atom *to, double v) { atom_setfloat(to, v); });
            continue;
        case 'S':
            appendArray<t_symbol *>(atoms, args,
                                    [](t_atom *to, t_symbol *v) { atom_setsym(to, v); });
            continue;
        case 'O':
            appendArray<t_object *>(atoms, args,
                                    [](t_atom *to, t_object *v) { atom_setobj(to, v); });
            continue;
        case 'A': appendArray<t_atom>(atoms, args, [](t_atom *to, t_atom v) { *to = v; }); continue;
        case 'v': err = appendObjval(atoms, va_arg(args, t_object *)); break;
        case 'b': err = appendBinbuf(atoms, va_arg(args, void *)); break;
        case 'p': {
            const char *text = va_arg(args, const char *);
            if (!text)
                return MAX_ERR_INVALID_PTR;
            std::vector<t_atom> parsed = maxhost::parseAtoms(text);
            atoms.insert(atoms.end(), parsed.begin(), parsed.end());
            continue;
        }
        case '@': {
            t_symbol *name = va_arg(args, t_symbol *);
            err = appendAttrval(atoms, name, va_arg(args, t_object *));
            break;
        }
        default: continue;
        }
        if (err != MAX_ERR_NONE)
            return err;
        if (*p != 'v' && *p != 'b' && *p != '@')
            atoms.push_back(a);
    }
    return MAX_ERR_NONE;
}

// One array token of atom_getformat: a long count, then a pointer to room for that many; it
// takes the atoms that are left, up to the count.
template <typename T, typename Get>
long readArray(long left, const t_atom *av, va_list &args, Get get) {
    const long n = va_arg(args, long);
    T *vals = va_arg(args, T *);
    const long take = n < left ? n : left;
    for (long i = 0; vals && i < take; ++i)
        vals[i] = get(&av[i]);
    return take < 0 ? 0 : take;
}

} // namespace

extern "C" {

t_max_err atom_setformat_va(long *ac, t_atom **av, const char *fmt, va_list args) {
    if (!ac || !av || !fmt)
        return MAX_ERR_INVALID_PTR;
    va_list mine;
    va_copy(mine, args);
    std::vector<t_atom> atoms;
    t_max_err err;
    try {
        err = formatToAtoms(fmt, mine, atoms);
    } catch (const std::bad_alloc &) {
        err = MAX_ERR_OUT_OF_MEM;
    }
    va_end(mine);
    return err == MAX_ERR_NONE ? giveAtoms(atoms, ac, av) : err;
}

t_max_err atom_setformat(long *ac, t_atom **av, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const t_max_err err = atom_setformat_va(ac, av, fmt, args);
    va_end(args);
    return err;
}

// Each token reads the next atom into the variable whose address follows, converted as the
// atom getters convert. The atoms running out before the tokens is MAX_ERR_GENERIC, the
// variables read so far set. The vbp@ tokens of atom_setformat write into nothing: refused.
t_max_err atom_getformat_va(long ac, t_atom *av, const char *fmt, va_list args) {
    if (!fmt || (ac > 0 && !av))
        return MAX_ERR_INVALID_PTR;
    va_list mine;
    va_copy(mine, args);
    long i = 0;
    t_max_err err = MAX_ERR_NONE;
    for (const char *p = fmt; *p && err == MAX_ERR_NONE; ++p) {
        const bool scalar = std::strchr("clfdsoa", *p) != nullptr;
        if (std::strchr("vbp@", *p)) {
            err = MAX_ERR_GENERIC;
            break;
        }
        if (scalar && i >= ac) {
            err = MAX_ERR_GENERIC;
            break;
        }
        const t_atom *at = av + i;
        const long left = ac - i;
        switch (*p) {
        case 'c':
            *va_arg(mine, unsigned char *) = static_cast<unsigned char>(atom_getlong(at));
            break;
        case 'l': *va_arg(mine, long *) = static_cast<long>(atom_getlong(at)); break;
        case 'f': *va_arg(mine, float *) = static_cast<float>(atom_getfloat(at)); break;
        case 'd': *va_arg(mine, double *) = atom_getfloat(at); break;
        case 's': *va_arg(mine, t_symbol **) = atom_getsym(at); break;
        case 'o': *va_arg(mine, t_object **) = static_cast<t_object *>(atom_getobj(at)); break;
        case 'a': *va_arg(mine, t_atom *) = *at; break;
        case 'C':
            i += readArray<unsigned char>(left, at, mine, [](const t_atom *x) {
                return static_cast<unsigned char>(atom_getlong(x));
            });
            continue;
        case 'L':
            i += readArray<t_atom_long>(left, at, mine,
                                        [](const t_atom *x) { return atom_getlong(x); });
            continue;
        case 'F':
            i += readArray<float>(left, at, mine, [](const t_atom *x) {
                return static_cast<float>(atom_getfloat(x));
            });
            continue;
        case 'D':
            i +=
                readArray<double>(left, at, mine, [](const t_atom *x) { return atom_getfloat(x); });
            continue;
        case 'S':
            i += readArray<t_symbol *>(left, at, mine,
                                       [](const t_atom *x) { return atom_getsym(x); });
            continue;
        case 'O':
            i += readArray<t_object *>(left, at, mine, [](const t_atom *x) {
                return static_cast<t_object *>(atom_getobj(x));
            });
            continue;
        case 'A':
            i += readArray<t_atom>(left, at, mine, [](const t_atom *x) { return *x; });
            continue;
        default: continue;
        }
        ++i;
    }
    va_end(mine);
    return err;
}

t_max_err atom_getformat(long ac, t_atom *av, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const t_max_err err = atom_getformat_va(ac, av, fmt, args);
    va_end(args);
    return err;
}

t_max_err atom_setobjval(long *ac, t_atom **av, t_object *obj) {
    if (!ac || !av)
        return MAX_ERR_INVALID_PTR;
    std::vector<t_atom> atoms;
    try {
        const t_max_err err = appendObjval(atoms, obj);
        return err == MAX_ERR_NONE ? giveAtoms(atoms, ac, av) : err;
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
}

t_max_err atom_setattrval(long *ac, t_atom **av, t_symbol *attrname, t_object *obj) {
    if (!ac || !av)
        return MAX_ERR_INVALID_PTR;
    std::vector<t_atom> atoms;
    try {
        const t_max_err err = appendAttrval(atoms, attrname, obj);
        return err == MAX_ERR_NONE ? giveAtoms(atoms, ac, av) : err;
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
}

t_max_err atom_setbinbuf(long *ac, t_atom **av, void *buf) {
    if (!ac || !av)
        return MAX_ERR_INVALID_PTR;
    std::vector<t_atom> atoms;
    try {
        const t_max_err err = appendBinbuf(atoms, buf);
        return err == MAX_ERR_NONE ? giveAtoms(atoms, ac, av) : err;
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
}

// A string object (the "string" class of the nobox name space) held by the atom.
long atomisstring(const t_atom *a) {
    if (!a || a->a_type != A_OBJ || !a->a_w.w_obj)
        return 0;
    return object_classname(a->a_w.w_obj) == gensym("string") ? 1 : 0;
}

} // extern "C"
