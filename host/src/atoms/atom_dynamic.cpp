// Atoms on the stack when they fit, else from the heap: the caller keeps a small array and asks
// for as many atoms as it needs.
#include "ext.h"

extern "C" {

// The caller's array when request_count atoms fit in it, else a new one of request_count atoms
// (NULL, with a console error, when none can be had).
t_atom *atom_dynamic_start(const t_atom *static_array, long static_count, long request_count) {
    if (request_count <= static_count && static_array)
        return const_cast<t_atom *>(static_array);
    if (request_count <= 0)
        return const_cast<t_atom *>(static_array);
    auto *atoms = reinterpret_cast<t_atom *>(
        sysmem_newptrclear(static_cast<t_ptr_size>(request_count) * sizeof(t_atom)));
    if (!atoms)
        error("atom_dynamic_start: out of memory for %ld atoms", request_count);
    return atoms;
}

// Frees what atom_dynamic_start made; the caller's own array is left alone.
void atom_dynamic_end(const t_atom *static_array, t_atom *request_array) {
    if (request_array && request_array != static_array)
        sysmem_freeptr(request_array);
}

} // extern "C"
