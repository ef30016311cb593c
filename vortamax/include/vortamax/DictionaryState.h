// An object's state as a host dictionary: building it from the storable attributes, sending
// it out of the dump outlet ("dumpdict"), and applying a dictionary back to the attributes
// (the box dictionary at creation, and "dictionary <name>").
//
// Layout of a state dictionary: one entry per attribute, keyed by the attribute's name, in the
// order of appending. One atom is stored as a scalar entry (long, float rounded to single
// precision, symbol); two or more as an atom array holding the atoms unchanged.
#ifndef VORTAMAX_DICTIONARY_STATE_H
#define VORTAMAX_DICTIONARY_STATE_H

#include "ext.h"
#include "ext_dictionary.h"

namespace vortamax {

// Applies the dictionary found among the creation arguments (checked first when `check`).
// False, after the bug report "couldnt process dictionnary", when there is none, and after the
// host's report when memory ran out while applying it.
bool dictionary_process_all(t_object *x, short argc, t_atom *argv, bool check);

// Appends the current value of the attribute `name` to `d` (nothing for an empty value).
void AppendAttributeToDictionary(t_object *x, t_dictionary *d, t_symbol *name);

// The full state: the storable attributes in alphabetical order. The new dictionary belongs to
// the caller (object_free); null only when the host cannot make one.
t_dictionary *AddAttributesToDictionary(t_object *x);

// Registers `d` under a fresh unique name, sends "dictionary <name>" out of the dump outlet and
// empties `d` once the receivers are done. `d` stays the caller's to release.
void dump_dictionary(t_object *x, t_dictionary *d);

// Sets one attribute per entry of `d`, in key order. False when `d` is null or its keys cannot
// be listed; entries that fail on their own are reported and skipped.
bool parse_dictionary(t_object *x, t_dictionary *d);

// "dumpdict [name...]": the full state, or the named attributes, as a dictionary.
void dump_dict(t_object *x, t_symbol *s, unsigned long argc, t_atom *argv);

// "dictionary <name>": applies the registered dictionary of that name.
void readdict(t_object *x, t_symbol *name);

} // namespace vortamax

#endif
