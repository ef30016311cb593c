// Atoms made in one expression, for argument lists and expected values.
#pragma once

#include "ext.h"

inline t_atom longAtom(t_atom_long v) {
    t_atom a;
    atom_setlong(&a, v);
    return a;
}
inline t_atom floatAtom(double v) {
    t_atom a;
    atom_setfloat(&a, v);
    return a;
}
inline t_atom symAtom(const char *s) {
    t_atom a;
    atom_setsym(&a, gensym(s));
    return a;
}
inline t_atom objAtom(void *o) {
    t_atom a;
    atom_setobj(&a, o);
    return a;
}
