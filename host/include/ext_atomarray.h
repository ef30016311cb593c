/*
 * Host interface: atom arrays, host objects holding a list of atoms, released with
 * object_free.
 */
#ifndef MAXHOST_EXT_ATOMARRAY_H
#define MAXHOST_EXT_ATOMARRAY_H

#include "ext_mess.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
/* An array with this flag owns the objects of its A_OBJ atoms and frees them with itself. */
enum t_atomarray_flags { ATOMARRAY_FLAG_FREECHILDREN = 1 };

/* The fields are the platform's: externals read ac and av directly. av is one block of at least
 * ac atoms (NULL when empty), which moves when the array grows. */
struct _atomarray {
    t_object ob;
    long ac;
    t_atom *av;
    long flags;
};
#endif

/* ---- atom arrays ---- */
/* atom arrays: src/data/atomarray.cpp */
t_atomarray *atomarray_new(long ac, t_atom *av);
t_max_err atomarray_setatoms(t_atomarray *x, long ac, t_atom *av);
/* The array's own atoms, not a copy. */
t_max_err atomarray_getatoms(t_atomarray *x, long *ac, t_atom **av);
/* A copy of the atoms for the caller to sysmem_freeptr. */
t_max_err atomarray_copyatoms(t_atomarray *x, long *ac, t_atom **av);
t_atom_long atomarray_getsize(t_atomarray *x);
t_max_err atomarray_getindex(t_atomarray *x, long index, t_atom *av);
void atomarray_appendatom(t_atomarray *x, t_atom *a);
void atomarray_appendatoms(t_atomarray *x, long ac, t_atom *av);
void atomarray_clear(t_atomarray *x);
void atomarray_flags(t_atomarray *x, long flags);
long atomarray_getflags(t_atomarray *x);
t_max_err atomarray_setindex(t_atomarray *x, long index, t_atom *av);
void atomarray_chuckindex(t_atomarray *x, long index);
/* A new array holding the same atoms (their objects shared, not owned). */
void *atomarray_duplicate(t_atomarray *x);
/* A new array in which the dictionaries and atom arrays of the atoms are copies of their own. */
void *atomarray_clone(t_atomarray *x);
void atomarray_funall(t_atomarray *x, method fun, void *arg);

END_USING_C_LINKAGE

#endif
