// Atom arrays: a host object holding a run of atoms.
//
// An atom array does not own the objects its atoms point to, unless it carries
// ATOMARRAY_FLAG_FREECHILDREN: then freeing it frees them too (only freeing it: clearing,
// replacing or removing atoms leaves their objects alone, as the platform documents for clear).
#include "data/atomarray_record.h"
#include "objects/nobox_class.h"

#include "ext_obex_util.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

t_class *cached_class = nullptr;

void *atomArrayNewMethod() {
    return atomarray_new(0, nullptr);
}

void atomArrayFreeMethod(t_atomarray *x) {
    maxhost::AtomArrayRecord *record = x->record;
    x->record = nullptr; // a child's free method that looks at this array finds it empty
    if (record && (record->flags & ATOMARRAY_FLAG_FREECHILDREN))
        for (const t_atom &a : record->atoms)
            if (a.a_type == A_OBJ && a.a_w.w_obj)
                object_free(a.a_w.w_obj);
    delete record;
}

maxhost::AtomArrayRecord *recordOf(t_atomarray *x) {
    return x ? x->record : nullptr;
}

} // namespace

namespace maxhost {

t_class *atomArrayClass() {
    return noboxClass(cached_class, "atomarray", asMethod(atomArrayNewMethod),
                      asMethod(atomArrayFreeMethod), sizeof(t_atomarray));
}

bool isAtomArray(const void *x) {
    return cached_class && isInstanceOf(x, cached_class);
}

} // namespace maxhost

extern "C" {

// A NULL av makes an empty array whatever ac says. NULL when memory runs out.
t_atomarray *atomarray_new(long ac, t_atom *av) {
    t_class *c = maxhost::atomArrayClass();
    if (!c)
        return nullptr;
    auto *x = static_cast<t_atomarray *>(object_alloc(c));
    if (!x)
        return nullptr;
    try {
        x->record = new maxhost::AtomArrayRecord;
        if (av && ac > 0)
            x->record->atoms.assign(av, av + ac);
    } catch (const std::bad_alloc &) {
        object_free(x); // the free method copes with a missing record
        return nullptr;
    }
    return x;
}

// On failure the array keeps its previous atoms.
t_max_err atomarray_setatoms(t_atomarray *x, long ac, t_atom *av) {
    maxhost::AtomArrayRecord *record = recordOf(x);
    if (!record || (ac > 0 && !av))
        return MAX_ERR_INVALID_PTR;
    try {
        std::vector<t_atom> fresh;
        if (ac > 0)
            fresh.assign(av, av + ac);
        record->atoms.swap(fresh);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

// The pointer stays valid until the array changes; an empty array answers NULL.
t_max_err atomarray_getatoms(t_atomarray *x, long *ac, t_atom **av) {
    maxhost::AtomArrayRecord *record = recordOf(x);
    if (!record || !ac || !av)
        return MAX_ERR_INVALID_PTR;
    *ac = static_cast<long>(record->atoms.size());
    *av = record->atoms.empty() ? nullptr : record->atoms.data();
    return MAX_ERR_NONE;
}

// An empty array answers a count of 0 and NULL; out of memory answers the same and
// MAX_ERR_OUT_OF_MEM.
t_max_err atomarray_copyatoms(t_atomarray *x, long *ac, t_atom **av) {
    if (!ac || !av)
        return MAX_ERR_INVALID_PTR;
    *ac = 0;
    *av = nullptr;
    maxhost::AtomArrayRecord *record = recordOf(x);
    if (!record || !maxhost::isAtomArray(x))
        return MAX_ERR_INVALID_PTR;
    const size_t n = record->atoms.size();
    if (n == 0)
        return MAX_ERR_NONE;
    auto *copy = reinterpret_cast<t_atom *>(sysmem_newptr(n * sizeof(t_atom)));
    if (!copy)
        return MAX_ERR_OUT_OF_MEM;
    std::memcpy(copy, record->atoms.data(), n * sizeof(t_atom));
    *ac = static_cast<long>(n);
    *av = copy;
    return MAX_ERR_NONE;
}

t_atom_long atomarray_getsize(t_atomarray *x) {
    maxhost::AtomArrayRecord *record = recordOf(x);
    return record ? static_cast<t_atom_long>(record->atoms.size()) : 0;
}

// An index outside 0..size-1 answers MAX_ERR_GENERIC and leaves *av untouched.
t_max_err atomarray_getindex(t_atomarray *x, long index, t_atom *av) {
    maxhost::AtomArrayRecord *record = recordOf(x);
    if (!record || !av)
        return MAX_ERR_INVALID_PTR;
    if (index < 0 || static_cast<size_t>(index) >= record->atoms.size())
        return MAX_ERR_GENERIC;
    *av = record->atoms[static_cast<size_t>(index)];
    return MAX_ERR_NONE;
}

void atomarray_appendatom(t_atomarray *x, t_atom *a) {
    atomarray_appendatoms(x, 1, a);
}

// The call has no result, so running out of memory is reported on the console; the array then
// keeps the atoms it had.
void atomarray_appendatoms(t_atomarray *x, long ac, t_atom *av) {
    maxhost::AtomArrayRecord *record = recordOf(x);
    if (!record || ac <= 0 || !av)
        return;
    try {
        // Copy first: av may point into this very array.
        std::vector<t_atom> added(av, av + ac);
        record->atoms.insert(record->atoms.end(), added.begin(), added.end());
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "atomarray: out of memory, %ld atoms not appended", ac);
    }
}

void atomarray_clear(t_atomarray *x) {
    if (maxhost::AtomArrayRecord *record = recordOf(x))
        record->atoms.clear();
}

void atomarray_flags(t_atomarray *x, long flags) {
    if (maxhost::AtomArrayRecord *record = recordOf(x))
        record->flags = flags;
}

long atomarray_getflags(t_atomarray *x) {
    maxhost::AtomArrayRecord *record = recordOf(x);
    return record ? record->flags : 0;
}

// An index outside 0..size-1 answers MAX_ERR_GENERIC and changes nothing.
t_max_err atomarray_setindex(t_atomarray *x, long index, t_atom *av) {
    maxhost::AtomArrayRecord *record = recordOf(x);
    if (!record || !av)
        return MAX_ERR_INVALID_PTR;
    if (index < 0 || static_cast<size_t>(index) >= record->atoms.size())
        return MAX_ERR_GENERIC;
    record->atoms[static_cast<size_t>(index)] = *av;
    return MAX_ERR_NONE;
}

// An index outside the array removes nothing.
void atomarray_chuckindex(t_atomarray *x, long index) {
    maxhost::AtomArrayRecord *record = recordOf(x);
    if (record && index >= 0 && static_cast<size_t>(index) < record->atoms.size())
        record->atoms.erase(record->atoms.begin() + index);
}

// The duplicate shares the objects of the atoms, so it never owns them: it starts without
// ATOMARRAY_FLAG_FREECHILDREN whatever the original carries, or the objects would be freed
// twice.
void *atomarray_duplicate(t_atomarray *x) {
    maxhost::AtomArrayRecord *record = recordOf(x);
    if (!record)
        return nullptr;
    return atomarray_new(static_cast<long>(record->atoms.size()), record->atoms.data());
}

// The clone's dictionaries and atom arrays are copies, which it owns (it carries
// ATOMARRAY_FLAG_FREECHILDREN once it holds one). Another kind of object cannot be copied, and
// sharing it would leave the clone unable to say what it owns: an array holding one is not
// cloned (NULL, with a console message), as when memory runs out.
void *atomarray_clone(t_atomarray *x) {
    maxhost::AtomArrayRecord *record = recordOf(x);
    if (!record)
        return nullptr;
    t_atomarray *copy = atomarray_new(0, nullptr);
    if (!copy)
        return nullptr;
    try {
        std::vector<t_atom> &atoms = copy->record->atoms;
        atoms.reserve(record->atoms.size());
        for (t_atom a : record->atoms) {
            if (a.a_type != A_OBJ || !a.a_w.w_obj) {
                atoms.push_back(a);
                continue;
            }
            t_object *child = nullptr;
            // Dictionaries live in the room above: they are asked for through the interface.
            if (atomisdictionary(&a))
                child = reinterpret_cast<t_object *>(
                    dictionary_clone(reinterpret_cast<t_dictionary *>(a.a_w.w_obj)));
            else if (maxhost::isAtomArray(a.a_w.w_obj))
                child = static_cast<t_object *>(
                    atomarray_clone(reinterpret_cast<t_atomarray *>(a.a_w.w_obj)));
            else
                object_error(&x->ob, "atomarray: an object of class %s cannot be cloned",
                             object_classname(a.a_w.w_obj)->s_name);
            if (!child) {
                object_free(copy);
                return nullptr;
            }
            copy->record->flags = ATOMARRAY_FLAG_FREECHILDREN; // a failure frees the copies made
            t_atom held;
            atom_setobj(&held, child);
            atoms.push_back(held);
        }
    } catch (const std::bad_alloc &) {
        object_free(copy);
        return nullptr;
    }
    return copy;
}

void atomarray_funall(t_atomarray *x, method fun, void *arg) {
    maxhost::AtomArrayRecord *record = recordOf(x);
    if (!record || !fun)
        return;
    // The function may change the array: it sees the atoms as they were when the call began.
    std::vector<t_atom> atoms;
    try {
        atoms = record->atoms;
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "atomarray: out of memory, funall not run");
        return;
    }
    auto each = reinterpret_cast<void (*)(t_atom *, void *)>(fun);
    for (t_atom &a : atoms)
        each(&a, arg);
}

} // extern "C"
