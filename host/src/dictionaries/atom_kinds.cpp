// Telling which host data object an object atom holds.
#include "data/atomarray_record.h"
#include "dictionaries/dictionary_record.h"

extern "C" {

// Only an atom array counts: a dictionary is not an array of atoms, and readers that copy the
// atoms out of "an array" must not be handed one.
long atomisatomarray(t_atom *a) {
    return a && a->a_type == A_OBJ && maxhost::isAtomArray(a->a_w.w_obj) ? 1 : 0;
}

long atomisdictionary(t_atom *a) {
    return a && a->a_type == A_OBJ && maxhost::isDictionary(a->a_w.w_obj) ? 1 : 0;
}

} // extern "C"
