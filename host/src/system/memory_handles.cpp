// Memory beyond plain pointers: copies, handles (a pointer to a block that may move when
// resized) and atom arrays grown for a caller.
#include "maxhost/host.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// A handle is the address of the first field; the size rides along behind it.
struct Handle {
    char *block;
    t_ptr_size size;
};

Handle *asHandle(t_handle h) {
    return reinterpret_cast<Handle *>(h);
}

t_handle newHandle(t_ptr_size size, bool clear) {
    auto *h = reinterpret_cast<Handle *>(sysmem_newptr(sizeof(Handle)));
    if (!h)
        return nullptr;
    h->block = clear ? sysmem_newptrclear(size) : sysmem_newptr(size);
    if (!h->block) {
        sysmem_freeptr(h);
        return nullptr;
    }
    h->size = size;
    return reinterpret_cast<t_handle>(h);
}

} // namespace

extern "C" {

// The bytes added when the block grows are zero.
t_ptr sysmem_resizeptrclear(void *ptr, t_ptr_size newsize) {
    const t_ptr_size old = sysmem_ptrsize(ptr);
    t_ptr p = sysmem_resizeptr(ptr, newsize);
    if (p && newsize > old)
        std::memset(p + old, 0, newsize - old);
    return p;
}

// The blocks may overlap, as memmove allows.
void sysmem_copyptr(const void *src, void *dst, t_ptr_size bytes) {
    if (src && dst && bytes)
        std::memmove(dst, src, bytes);
}

t_handle sysmem_newhandle(t_ptr_size size) {
    return newHandle(size, false);
}
t_handle sysmem_newhandleclear(t_ptr_size size) {
    return newHandle(size, true);
}

// On failure the handle keeps its old block and size.
t_max_err sysmem_resizehandle(t_handle handle, t_ptr_size newsize) {
    Handle *h = asHandle(handle);
    if (!h)
        return MAX_ERR_INVALID_PTR;
    t_ptr p = sysmem_resizeptr(h->block, newsize);
    if (!p)
        return MAX_ERR_OUT_OF_MEM;
    h->block = p;
    h->size = newsize;
    return MAX_ERR_NONE;
}

t_ptr_size sysmem_handlesize(t_handle handle) {
    Handle *h = asHandle(handle);
    return h ? h->size : 0;
}

void sysmem_freehandle(t_handle handle) {
    Handle *h = asHandle(handle);
    if (!h)
        return;
    sysmem_freeptr(h->block);
    sysmem_freeptr(h);
}

// Blocks never move on their own here, so locking changes nothing; the answer is the state
// before, always unlocked.
int sysmem_lockhandle(t_handle handle, int lock) {
    (void)handle;
    (void)lock;
    return 0;
}

// Appends size bytes from p to the handle's block.
t_max_err sysmem_ptrandhand(void *p, t_handle handle, t_ptr_size size) {
    Handle *h = asHandle(handle);
    if (!h || (!p && size))
        return MAX_ERR_INVALID_PTR;
    const t_ptr_size old = h->size;
    const t_max_err err = sysmem_resizehandle(handle, old + size);
    if (err != MAX_ERR_NONE)
        return err;
    if (size)
        std::memcpy(h->block + old, p, size);
    return MAX_ERR_NONE;
}

// Puts size bytes from p before the handle's content.
t_max_err sysmem_ptrbeforehand(void *p, t_handle handle, t_ptr_size size) {
    Handle *h = asHandle(handle);
    if (!h || (!p && size))
        return MAX_ERR_INVALID_PTR;
    const t_ptr_size old = h->size;
    // p may point into the handle's own block, which the resize may move: copied first.
    t_ptr copy = size ? sysmem_newptr(size) : nullptr;
    if (size && !copy)
        return MAX_ERR_OUT_OF_MEM;
    if (size)
        std::memcpy(copy, p, size);
    const t_max_err err = sysmem_resizehandle(handle, old + size);
    if (err == MAX_ERR_NONE && size) {
        std::memmove(h->block + size, h->block, old);
        std::memcpy(h->block, copy, size);
    }
    sysmem_freeptr(copy);
    return err;
}

// A zero byte after the content unless the last byte is one already.
t_max_err sysmem_nullterminatehandle(t_handle handle) {
    Handle *h = asHandle(handle);
    if (!h)
        return MAX_ERR_INVALID_PTR;
    if (h->size > 0 && h->block[h->size - 1] == '\0')
        return MAX_ERR_NONE;
    char zero = '\0';
    return sysmem_ptrandhand(&zero, handle, 1);
}

// Makes room for at least minsize atoms: with *ac and *av set, the caller's array is used when
// it is large enough (*alloc then 0); otherwise a new array is made and *alloc set to 1, and
// the caller frees it with sysmem_freeptr.
t_max_err atom_alloc_array(long minsize, long *ac, t_atom **av, char *alloc) {
    if (!ac || !av || minsize < 0)
        return MAX_ERR_INVALID_PTR;
    if (alloc)
        *alloc = 0;
    if (*ac >= minsize && *av)
        return MAX_ERR_NONE;
    const long n = minsize > 0 ? minsize : 1;
    auto *atoms =
        reinterpret_cast<t_atom *>(sysmem_newptrclear(sizeof(t_atom) * static_cast<size_t>(n)));
    if (!atoms)
        return MAX_ERR_OUT_OF_MEM;
    *ac = n;
    *av = atoms;
    if (alloc)
        *alloc = 1;
    return MAX_ERR_NONE;
}

t_max_err atom_alloc(long *ac, t_atom **av, char *alloc) {
    return atom_alloc_array(1, ac, av, alloc);
}

} // extern "C"
