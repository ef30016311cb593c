// Atom arrays: a host object holding a run of atoms, laid out as the platform's (ac, av, flags),
// the atoms in one sysmem block whose room is the block's size (sysmem_ptrsize answers the
// size asked for).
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
    t_atom *atoms = x->av;
    const long n = x->ac;
    x->av = nullptr; // a child's free method that looks at this array finds it empty
    x->ac = 0;
    if (x->flags & ATOMARRAY_FLAG_FREECHILDREN)
        for (long i = 0; i < n; ++i)
            if (atoms[i].a_type == A_OBJ && atoms[i].a_w.w_obj)
                object_free(atoms[i].a_w.w_obj);
    sysmem_freeptr(atoms);
}

long roomOf(const t_atomarray *x) {
    return x->av ? static_cast<long>(sysmem_ptrsize(x->av) / sizeof(t_atom)) : 0;
}

// Room for n atoms at least, growing by doubling; false (the array unchanged) when memory runs
// out.
bool reserve(t_atomarray *x, long n) {
    const long room = roomOf(x);
    if (n <= room)
        return true;
    long grown = room < 4 ? 4 : room * 2;
    if (grown < n)
        grown = n;
    auto *block = reinterpret_cast<t_atom *>(
        sysmem_resizeptr(x->av, static_cast<t_ptr_size>(grown) * sizeof(t_atom)));
    if (!block)
        return false;
    x->av = block;
    return true;
}

// A fresh block holding the atoms exactly, or null (ac 0 is no block and no failure).
bool copyOf(long ac, const t_atom *av, t_atom **out) {
    *out = nullptr;
    if (ac <= 0)
        return true;
    *out = reinterpret_cast<t_atom *>(sysmem_newptr(static_cast<t_ptr_size>(ac) * sizeof(t_atom)));
    if (!*out)
        return false;
    std::memcpy(*out, av, static_cast<size_t>(ac) * sizeof(t_atom));
    return true;
}

bool usable(const t_atomarray *x) {
    return x != nullptr;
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
    x->ac = 0;
    x->av = nullptr;
    x->flags = 0;
    if (av && ac > 0) {
        if (!copyOf(ac, av, &x->av)) {
            object_free(x);
            return nullptr;
        }
        x->ac = ac;
    }
    return x;
}

// On failure the array keeps its previous atoms.
t_max_err atomarray_setatoms(t_atomarray *x, long ac, t_atom *av) {
    if (!usable(x) || (ac > 0 && !av))
        return MAX_ERR_INVALID_PTR;
    t_atom *fresh = nullptr;
    if (!copyOf(ac, av, &fresh))
        return MAX_ERR_OUT_OF_MEM;
    sysmem_freeptr(x->av);
    x->av = fresh;
    x->ac = ac > 0 ? ac : 0;
    return MAX_ERR_NONE;
}

// The pointer stays valid until the array changes; an empty array answers NULL.
t_max_err atomarray_getatoms(t_atomarray *x, long *ac, t_atom **av) {
    if (!usable(x) || !ac || !av)
        return MAX_ERR_INVALID_PTR;
    *ac = x->ac;
    *av = x->ac ? x->av : nullptr;
    return MAX_ERR_NONE;
}

// An empty array answers a count of 0 and NULL; out of memory answers the same and
// MAX_ERR_OUT_OF_MEM.
t_max_err atomarray_copyatoms(t_atomarray *x, long *ac, t_atom **av) {
    if (!ac || !av)
        return MAX_ERR_INVALID_PTR;
    *ac = 0;
    *av = nullptr;
    if (!usable(x) || !maxhost::isAtomArray(x))
        return MAX_ERR_INVALID_PTR;
    if (!copyOf(x->ac, x->av, av))
        return MAX_ERR_OUT_OF_MEM;
    *ac = x->ac;
    return MAX_ERR_NONE;
}

t_atom_long atomarray_getsize(t_atomarray *x) {
    return usable(x) ? static_cast<t_atom_long>(x->ac) : 0;
}

// An index outside 0..size-1 answers MAX_ERR_GENERIC and leaves *av untouched.
t_max_err atomarray_getindex(t_atomarray *x, long index, t_atom *av) {
    if (!usable(x) || !av)
        return MAX_ERR_INVALID_PTR;
    if (index < 0 || index >= x->ac)
        return MAX_ERR_GENERIC;
    *av = x->av[index];
    return MAX_ERR_NONE;
}

void atomarray_appendatom(t_atomarray *x, t_atom *a) {
    atomarray_appendatoms(x, 1, a);
}

// The call has no result, so running out of memory is reported on the console; the array then
// keeps the atoms it had.
void atomarray_appendatoms(t_atomarray *x, long ac, t_atom *av) {
    if (!usable(x) || ac <= 0 || !av)
        return;
    // av may point into this very array, whose block may move: copied first.
    t_atom *added = nullptr;
    if (!copyOf(ac, av, &added) || !reserve(x, x->ac + ac)) {
        sysmem_freeptr(added);
        object_error(&x->ob, "atomarray: out of memory, %ld atoms not appended", ac);
        return;
    }
    std::memcpy(x->av + x->ac, added, static_cast<size_t>(ac) * sizeof(t_atom));
    x->ac += ac;
    sysmem_freeptr(added);
}

void atomarray_clear(t_atomarray *x) {
    if (usable(x))
        x->ac = 0;
}

void atomarray_flags(t_atomarray *x, long flags) {
    if (usable(x))
        x->flags = flags;
}

long atomarray_getflags(t_atomarray *x) {
    return usable(x) ? x->flags : 0;
}

// An index outside 0..size-1 answers MAX_ERR_GENERIC and changes nothing.
t_max_err atomarray_setindex(t_atomarray *x, long index, t_atom *av) {
    if (!usable(x) || !av)
        return MAX_ERR_INVALID_PTR;
    if (index < 0 || index >= x->ac)
        return MAX_ERR_GENERIC;
    x->av[index] = *av;
    return MAX_ERR_NONE;
}

// An index outside the array removes nothing.
void atomarray_chuckindex(t_atomarray *x, long index) {
    if (!usable(x) || index < 0 || index >= x->ac)
        return;
    std::memmove(x->av + index, x->av + index + 1,
                 static_cast<size_t>(x->ac - index - 1) * sizeof(t_atom));
    --x->ac;
}

// The duplicate shares the objects of the atoms, so it never owns them: it starts without
// ATOMARRAY_FLAG_FREECHILDREN whatever the original carries, or the objects would be freed
// twice.
void *atomarray_duplicate(t_atomarray *x) {
    if (!usable(x))
        return nullptr;
    return atomarray_new(x->ac, x->av);
}

// The clone's dictionaries and atom arrays are copies, which it owns (it carries
// ATOMARRAY_FLAG_FREECHILDREN once it holds one). Another kind of object cannot be copied, and
// sharing it would leave the clone unable to say what it owns: an array holding one is not
// cloned (NULL, with a console message), as when memory runs out.
void *atomarray_clone(t_atomarray *x) {
    if (!usable(x))
        return nullptr;
    t_atomarray *copy = atomarray_new(0, nullptr);
    if (!copy)
        return nullptr;
    if (!reserve(copy, x->ac)) {
        object_free(copy);
        return nullptr;
    }
    for (long i = 0; i < x->ac; ++i) {
        t_atom a = x->av[i];
        if (a.a_type == A_OBJ && a.a_w.w_obj) {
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
            copy->flags = ATOMARRAY_FLAG_FREECHILDREN; // a failure frees the copies made
            atom_setobj(&a, child);
        }
        copy->av[copy->ac++] = a; // room reserved above
    }
    return copy;
}

void atomarray_funall(t_atomarray *x, method fun, void *arg) {
    if (!usable(x) || !fun)
        return;
    // The function may change the array: it sees the atoms as they were when the call began.
    t_atom *atoms = nullptr;
    const long n = x->ac;
    if (!copyOf(n, x->av, &atoms)) {
        object_error(&x->ob, "atomarray: out of memory, funall not run");
        return;
    }
    auto each = reinterpret_cast<void (*)(t_atom *, void *)>(fun);
    for (long i = 0; i < n; ++i)
        each(&atoms[i], arg);
    sysmem_freeptr(atoms);
}

} // extern "C"
