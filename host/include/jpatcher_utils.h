/*
 * Host interface: small helpers that go with the patcher interface: copying and posting atoms,
 * posting a dictionary, taking an object of a given class out of an atom.
 */
#ifndef MAXHOST_JPATCHER_UTILS_H
#define MAXHOST_JPATCHER_UTILS_H

#include "ext_prefix.h"
#include "ext_mess.h"

BEGIN_USING_C_LINKAGE

/* src/patching/patcher_utils.cpp */
/* argv2 must have room for argc1 atoms. */
void atom_copy(long argc1, t_atom *argv1, t_atom *argv2);
/* One console line with the atoms as text. */
void postargs(long argc, t_atom *argv);
/* The dictionary's entries on the console, one line each. */
void postdictionary(t_object *d);
/* *x is the object of atom idx when it is an instance of cls (by class name), else NULL. */
t_max_err atom_arg_getobjclass(t_object **x, long idx, long argc, t_atom *argv, t_symbol *cls);
void *atom_getobjclass(t_atom *av, t_symbol *cls);
/* The object's method of that name, as object_getmethod answers it. */
method my_object_getmethod(void *obj, t_symbol *s);

END_USING_C_LINKAGE

#endif
