// The geometry and colour values of the patcher interface as attributes and dictionary
// entries: rectangles, points, sizes and colours read and set as arrays of numbers, and the
// old font numbers and sizes.
#include "jpatcher_api.h"

#include "ext_obex_util.h"
#include "maxhost/host.h"

namespace {

// Reads `count` numbers of attribute `name` (fewer than that is an error, nothing written).
t_max_err getNumbers(t_object *o, t_symbol *name, double *out, long count) {
    if (!o || !name || !out)
        return MAX_ERR_INVALID_PTR;
    long ac = 0;
    t_atom *av = nullptr;
    t_max_err err = object_attr_getvalueof(o, name, &ac, &av);
    if (err != MAX_ERR_NONE)
        return err;
    if (ac < count) {
        err = MAX_ERR_GENERIC;
    } else {
        // Numbers past `count` are ignored: a point read from an attribute of four numbers takes
        // the first two.
        for (long i = 0; i < count; ++i)
            out[i] = atom_getfloat(av + i);
    }
    // object_attr_getvalueof hands over memory that the caller must free, so a short attribute
    // comes through here too instead of returning at the count check.
    sysmem_freeptr(av);
    return err;
}

// `count` may be at most 4, the room in the local atom array; the callers pass 2 for points and
// sizes, 4 for rectangles and colours.
t_max_err setNumbers(t_object *o, t_symbol *name, const double *in, long count) {
    if (!o || !name || !in)
        return MAX_ERR_INVALID_PTR;
    t_atom av[4];
    for (long i = 0; i < count; ++i)
        atom_setfloat(av + i, in[i]);
    return object_attr_setvalueof(o, name, count, av);
}

// Unlike getNumbers, this frees nothing: dictionary_getatoms points `av` at atoms the dictionary
// still owns, and freeing them would damage the entry. A short entry is an error and leaves `out`
// untouched.
t_max_err getDictionaryNumbers(t_dictionary *d, t_symbol *key, double *out, long count) {
    if (!d || !key || !out)
        return MAX_ERR_INVALID_PTR;
    long ac = 0;
    t_atom *av = nullptr;
    const t_max_err err = dictionary_getatoms(d, key, &ac, &av);
    if (err != MAX_ERR_NONE)
        return err;
    if (ac < count)
        return MAX_ERR_GENERIC;
    for (long i = 0; i < count; ++i)
        out[i] = atom_getfloat(av + i);
    return MAX_ERR_NONE;
}

// As in setNumbers, `count` must not pass the 4 atoms of the local array.
t_max_err appendDictionaryNumbers(t_dictionary *d, t_symbol *key, const double *in, long count) {
    if (!d || !key || !in)
        return MAX_ERR_INVALID_PTR;
    t_atom av[4];
    for (long i = 0; i < count; ++i)
        atom_setfloat(av + i, in[i]);
    return dictionary_appendatoms(d, key, count, av);
}

} // namespace

extern "C" {

// The address of x serves as an array of four doubles, which relies on t_rect holding x, y, width
// and height side by side in that order. The null test must come before the member's address is
// taken. The point, size and colour calls below work the same way.
t_max_err object_attr_get_rect(t_object *o, t_symbol *name, t_rect *rect) {
    return rect ? getNumbers(o, name, &rect->x, 4) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err object_attr_set_rect(t_object *o, t_symbol *name, t_rect *rect) {
    return rect ? setNumbers(o, name, &rect->x, 4) : t_max_err(MAX_ERR_INVALID_PTR);
}
// The result of setNumbers is dropped, so a caller cannot learn here that the attribute was
// refused.
void object_attr_set_xywh(t_object *o, t_symbol *attr, double x, double y, double w, double h) {
    const double v[4] = {x, y, w, h};
    setNumbers(o, attr, v, 4);
}
t_max_err object_attr_getpt(t_object *o, t_symbol *name, t_pt *pt) {
    return pt ? getNumbers(o, name, &pt->x, 2) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err object_attr_setpt(t_object *o, t_symbol *name, t_pt *pt) {
    return pt ? setNumbers(o, name, &pt->x, 2) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err object_attr_getsize(t_object *o, t_symbol *name, t_size *size) {
    return size ? getNumbers(o, name, &size->width, 2) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err object_attr_setsize(t_object *o, t_symbol *name, t_size *size) {
    return size ? setNumbers(o, name, &size->width, 2) : t_max_err(MAX_ERR_INVALID_PTR);
}
// A colour of three numbers is opaque.
t_max_err object_attr_getcolor(t_object *b, t_symbol *attrname, t_jrgba *prgba) {
    if (!prgba)
        return MAX_ERR_INVALID_PTR;
    // getNumbers does not serve here: asked for 4 numbers, it would refuse a colour without alpha.
    long ac = 0;
    t_atom *av = nullptr;
    t_max_err err = object_attr_getvalueof(b, attrname, &ac, &av);
    if (err != MAX_ERR_NONE)
        return err;
    // atomstojrgba returns silently below three atoms, so the count is tested here to give the
    // caller an error rather than an unfilled colour.
    if (ac < 3)
        err = MAX_ERR_GENERIC;
    else
        atomstojrgba(ac, av, prgba);
    sysmem_freeptr(av);
    return err;
}
t_max_err object_attr_setcolor(t_object *b, t_symbol *attrname, t_jrgba *prgba) {
    return prgba ? setNumbers(b, attrname, &prgba->red, 4) : t_max_err(MAX_ERR_INVALID_PTR);
}

t_max_err jrgba_attr_get(t_jrgba *jrgba, long *argc, t_atom **argv) {
    if (!jrgba)
        return MAX_ERR_INVALID_PTR;
    t_atom a[4];
    jrgbatoatoms(jrgba, a);
    return maxhost_hand_out_atoms(a, 4, argc, argv);
}
t_max_err jrgba_attr_set(t_jrgba *jrgba, long argc, t_atom *argv) {
    // Null pointers and too few atoms give the same generic error, and the colour keeps its old
    // value.
    if (!jrgba || argc < 3 || !argv)
        return MAX_ERR_GENERIC;
    atomstojrgba(argc, argv, jrgba);
    return MAX_ERR_NONE;
}
void atomstojrgba(long argc, t_atom *argv, t_jrgba *dest) {
    if (!dest || !argv || argc < 3)
        return;
    dest->red = atom_getfloat(argv);
    dest->green = atom_getfloat(argv + 1);
    dest->blue = atom_getfloat(argv + 2);
    // Atoms 1 0 0 give alpha 1 and atoms 1 0 0 0.5 give alpha 0.5; a fifth atom is ignored.
    dest->alpha = argc > 3 ? atom_getfloat(argv + 3) : 1.;
}
// `argv` must have room for four atoms, as no count is passed to check it.
void jrgbatoatoms(t_jrgba *src, t_atom *argv) {
    if (!src || !argv)
        return;
    atom_setfloat(argv, src->red);
    atom_setfloat(argv + 1, src->green);
    atom_setfloat(argv + 2, src->blue);
    atom_setfloat(argv + 3, src->alpha);
}

t_max_err dictionary_appendjrgba(t_dictionary *d, t_symbol *key, t_jrgba *jc) {
    return jc ? appendDictionaryNumbers(d, key, &jc->red, 4) : t_max_err(MAX_ERR_INVALID_PTR);
}
// A missing (or too short) entry gives the default.
t_max_err dictionary_getdefjrgba(t_dictionary *d, t_symbol *key, t_jrgba *jc, t_jrgba *def) {
    if (!jc)
        return MAX_ERR_INVALID_PTR;
    double v[4];
    long ac = 0;
    t_atom *av = nullptr;
    // An entry 0.2 0.4 0.6 becomes 0.2 0.4 0.6 1, while one of two numbers counts as missing. With
    // neither a usable entry nor a default, the colour stays as the caller left it and the result
    // is still no error.
    if (d && key && dictionary_getatoms(d, key, &ac, &av) == MAX_ERR_NONE && ac >= 3) {
        for (long i = 0; i < 4; ++i)
            v[i] = i < ac ? atom_getfloat(av + i) : 1.;
        *jc = t_jrgba{v[0], v[1], v[2], v[3]};
    } else if (def) {
        *jc = *def;
    }
    return MAX_ERR_NONE;
}
// There is no default here: a missing or short entry is an error and `rect` keeps its values.
t_max_err dictionary_gettrect(t_dictionary *d, t_symbol *key, t_rect *rect) {
    return rect ? getDictionaryNumbers(d, key, &rect->x, 4) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err dictionary_appendtrect(t_dictionary *d, t_symbol *key, t_rect *rect) {
    return rect ? appendDictionaryNumbers(d, key, &rect->x, 4) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err dictionary_gettpt(t_dictionary *d, t_symbol *key, t_pt *pt) {
    return pt ? getDictionaryNumbers(d, key, &pt->x, 2) : t_max_err(MAX_ERR_INVALID_PTR);
}
t_max_err dictionary_appendtpt(t_dictionary *d, t_symbol *key, t_pt *pt) {
    return pt ? appendDictionaryNumbers(d, key, &pt->x, 2) : t_max_err(MAX_ERR_INVALID_PTR);
}

// An old size in points stays that size; none (0 or less) is the default 12.
double fontinfo_getsize(short oldsize) {
    return oldsize > 0 ? oldsize : 12.;
}
// Every old font number is the default font now.
t_symbol *fontinfo_getname(short /* a font number, not a count */) {
    // gensym keeps one record per text, so each call returns the same pointer.
    return gensym("Arial");
}
short fontinfo_getnumber(t_symbol *) {
    return 0;
}

} // extern "C"
