// Checks the atoms of a message against a type pattern, one letter per atom.
#ifndef LUMO_RENAME_ATOM_PATTERN_H
#define LUMO_RENAME_ATOM_PATTERN_H

#include "ext.h"

// True when there are exactly as many atoms as letters and each atom has the letter's type:
// 'l' or 'i' an integer, 'f' a float, 's' a symbol, 'n' an integer or a float. Any other letter
// matches nothing.
bool atoms_match_pattern(const char *pattern, unsigned long argc, const t_atom *argv);

#endif
