// Dictionary entries tied to objects: an object's attribute stored in an entry and set back
// from one, binbufs and objects held without being owned, and atoms read with a default.
#include "dictionaries/dictionary_record.h"
#include "ext_obex.h"

#include <cstring>

namespace {

bool isAtomArrayAtom(const t_atom *a) {
    return a && atom_gettype(a) == A_OBJ && atom_getobj(a) &&
           object_classname(atom_getobj(a)) == gensym("atomarray");
}

// The atoms a default names: an atom holding an atom array (the platform speaks of the
// default as an atom array) gives the array's atoms, any other atom itself; none gives none.
void defaultAtoms(t_atom *def, long *argc, t_atom **argv) {
    *argc = 0;
    *argv = nullptr;
    if (isAtomArrayAtom(def)) {
        atomarray_getatoms(reinterpret_cast<t_atomarray *>(atom_getobj(def)), argc, argv);
    } else if (def) {
        *argc = 1;
        *argv = def;
    }
}

} // namespace

extern "C" {

t_max_err dictionary_appendattribute(t_dictionary *d, t_symbol *key, t_symbol *attrname,
                                     t_object *obj) {
    if (!d || !key || !attrname || !obj)
        return MAX_ERR_INVALID_PTR;
    long ac = 0;
    t_atom *av = nullptr;
    t_max_err err = object_attr_getvalueof(obj, attrname, &ac, &av);
    if (err == MAX_ERR_NONE)
        err = dictionary_appendatoms(d, key, ac, av);
    if (av)
        sysmem_freeptr(av);
    return err;
}

t_max_err dictionary_getattribute(const t_dictionary *d, t_symbol *key, t_symbol *attrname,
                                  t_object *obj) {
    if (!d || !attrname || !obj)
        return MAX_ERR_INVALID_PTR;
    long ac = 0;
    t_atom *av = nullptr;
    const t_max_err err = dictionary_getatoms(d, key, &ac, &av);
    if (err != MAX_ERR_NONE)
        return err;
    return object_attr_setvalueof(obj, attrname, ac, av);
}

// Owned from then on, as dictionary_appendobject owns what it is given; anything but a binbuf
// is refused, so a wrong pointer is not freed as one later.
t_max_err dictionary_appendbinbuf(t_dictionary *d, t_symbol *key, void *value) {
    if (!value || object_classname(value) != gensym("binbuf")) {
        error("dictionary_appendbinbuf: not a binbuf");
        return MAX_ERR_INVALID_PTR;
    }
    return dictionary_appendobject(d, key, static_cast<t_object *>(value));
}

// The flags are the datastore flags of hashtabs and linked lists: with OBJ_FLAG_REF or
// OBJ_FLAG_DATA the dictionary only points at the object and never frees it; otherwise it owns
// it, as dictionary_appendobject does.
t_max_err dictionary_appendobject_flags(t_dictionary *d, t_symbol *key, t_object *value,
                                        long flags) {
    if (!(flags & (OBJ_FLAG_REF | OBJ_FLAG_DATA)))
        return dictionary_appendobject(d, key, value);
    if (!d || !key)
        return MAX_ERR_INVALID_PTR;
    t_atom a;
    atom_setobj(&a, value);
    return dictionary_appendatom(d, key, &a);
}

// The entry's atoms (the dictionary's), or the default's when there is no such key.
t_max_err dictionary_getdefatoms(t_dictionary *d, t_symbol *key, long *argc, t_atom **argv,
                                 t_atom *def) {
    if (!argc || !argv)
        return MAX_ERR_INVALID_PTR;
    if (dictionary_getatoms(d, key, argc, argv) == MAX_ERR_NONE)
        return MAX_ERR_NONE;
    defaultAtoms(def, argc, argv);
    return MAX_ERR_NONE;
}

// A copy in a new block the caller frees with sysmem_freeptr, of the entry's atoms or the
// default's.
t_max_err dictionary_copydefatoms(t_dictionary *d, t_symbol *key, long *argc, t_atom **argv,
                                  t_atom *def) {
    if (!argc || !argv)
        return MAX_ERR_INVALID_PTR;
    if (dictionary_copyatoms(d, key, argc, argv) == MAX_ERR_NONE)
        return MAX_ERR_NONE;
    long ac = 0;
    t_atom *av = nullptr;
    defaultAtoms(def, &ac, &av);
    *argc = 0;
    *argv = nullptr;
    if (ac <= 0)
        return MAX_ERR_NONE;
    auto *copy =
        reinterpret_cast<t_atom *>(sysmem_newptr(static_cast<t_ptr_size>(ac) * sizeof(t_atom)));
    if (!copy)
        return MAX_ERR_OUT_OF_MEM;
    std::memcpy(copy, av, static_cast<size_t>(ac) * sizeof(t_atom));
    *argc = ac;
    *argv = copy;
    return MAX_ERR_NONE;
}

} // extern "C"
