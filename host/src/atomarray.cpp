// Atom arrays: a host object holding a run of atoms.
//
// An atom array does not own the objects its atoms point to: freeing it frees only its atoms.
#include "atomarray_record.h"
#include "nobox_class.h"

#include <cstring>
#include <new>

namespace {

t_class *cached_class = nullptr;

void *atomarray_new_method() {
    return atomarray_new(0, nullptr);
}

void atomarray_free_method(t_atomarray *x) {
    delete x->impl;
    x->impl = nullptr;
}

hostdata::AtomArrayImpl *impl_of(t_atomarray *x) {
    return x ? x->impl : nullptr;
}

} // namespace

namespace hostdata {

t_class *atomarray_class() {
    return nobox_class(cached_class, "atomarray", as_method(atomarray_new_method),
                       as_method(atomarray_free_method), sizeof(t_atomarray));
}

bool is_atomarray(const void *x) {
    return cached_class && is_instance_of(x, cached_class);
}

} // namespace hostdata

extern "C" {

// A NULL av makes an empty array whatever ac says. NULL when memory runs out.
t_atomarray *atomarray_new(long ac, t_atom *av) {
    t_class *c = hostdata::atomarray_class();
    if (!c)
        return nullptr;
    auto *x = static_cast<t_atomarray *>(object_alloc(c));
    if (!x)
        return nullptr;
    try {
        x->impl = new hostdata::AtomArrayImpl;
        if (av && ac > 0)
            x->impl->atoms.assign(av, av + ac);
    } catch (const std::bad_alloc &) {
        object_free(x); // the free method copes with a missing impl
        return nullptr;
    }
    return x;
}

// On failure the array keeps its previous atoms.
t_max_err atomarray_setatoms(t_atomarray *x, long ac, t_atom *av) {
    hostdata::AtomArrayImpl *impl = impl_of(x);
    if (!impl || (ac > 0 && !av))
        return MAX_ERR_INVALID_PTR;
    try {
        std::vector<t_atom> fresh;
        if (ac > 0)
            fresh.assign(av, av + ac);
        impl->atoms.swap(fresh);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

// The pointer stays valid until the array changes; an empty array answers NULL.
t_max_err atomarray_getatoms(t_atomarray *x, long *ac, t_atom **av) {
    hostdata::AtomArrayImpl *impl = impl_of(x);
    if (!impl || !ac || !av)
        return MAX_ERR_INVALID_PTR;
    *ac = static_cast<long>(impl->atoms.size());
    *av = impl->atoms.empty() ? nullptr : impl->atoms.data();
    return MAX_ERR_NONE;
}

// An empty array answers a count of 0 and NULL; out of memory answers the same and
// MAX_ERR_OUT_OF_MEM.
t_max_err atomarray_copyatoms(t_atomarray *x, long *ac, t_atom **av) {
    if (!ac || !av)
        return MAX_ERR_INVALID_PTR;
    *ac = 0;
    *av = nullptr;
    hostdata::AtomArrayImpl *impl = impl_of(x);
    if (!impl || !hostdata::is_atomarray(x))
        return MAX_ERR_INVALID_PTR;
    const size_t n = impl->atoms.size();
    if (n == 0)
        return MAX_ERR_NONE;
    auto *copy = reinterpret_cast<t_atom *>(sysmem_newptr(n * sizeof(t_atom)));
    if (!copy)
        return MAX_ERR_OUT_OF_MEM;
    std::memcpy(copy, impl->atoms.data(), n * sizeof(t_atom));
    *ac = static_cast<long>(n);
    *av = copy;
    return MAX_ERR_NONE;
}

t_atom_long atomarray_getsize(t_atomarray *x) {
    hostdata::AtomArrayImpl *impl = impl_of(x);
    return impl ? static_cast<t_atom_long>(impl->atoms.size()) : 0;
}

// An index outside 0..size-1 answers MAX_ERR_GENERIC and leaves *av untouched.
t_max_err atomarray_getindex(t_atomarray *x, long index, t_atom *av) {
    hostdata::AtomArrayImpl *impl = impl_of(x);
    if (!impl || !av)
        return MAX_ERR_INVALID_PTR;
    if (index < 0 || static_cast<size_t>(index) >= impl->atoms.size())
        return MAX_ERR_GENERIC;
    *av = impl->atoms[static_cast<size_t>(index)];
    return MAX_ERR_NONE;
}

void atomarray_appendatom(t_atomarray *x, t_atom *a) {
    atomarray_appendatoms(x, 1, a);
}

// The call has no result, so running out of memory is reported on the console; the array then
// keeps the atoms it had.
void atomarray_appendatoms(t_atomarray *x, long ac, t_atom *av) {
    hostdata::AtomArrayImpl *impl = impl_of(x);
    if (!impl || ac <= 0 || !av)
        return;
    try {
        // Copy first: av may point into this very array.
        std::vector<t_atom> added(av, av + ac);
        impl->atoms.insert(impl->atoms.end(), added.begin(), added.end());
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "atomarray: out of memory, %ld atoms not appended", ac);
    }
}

void atomarray_clear(t_atomarray *x) {
    if (hostdata::AtomArrayImpl *impl = impl_of(x))
        impl->atoms.clear();
}

} // extern "C"
