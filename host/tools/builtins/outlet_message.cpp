/*
 * Flattens a message into one list of atoms, and words the error line for senders whose atom count
 * does not fit a short.
 */
#include "builtins/outlet_message.h"

#include <limits>

#include "builtins/selectors.h"

namespace maxhost_tool {

void reportTooLong(t_object *owner, t_symbol *s, long ac) {
    object_error(owner, "%s: %ld atoms, at most %d fit in one message", s->s_name, ac,
                 std::numeric_limits<short>::max());
}

std::vector<t_atom> messageAtoms(t_symbol *s, long ac, const t_atom *av) {
    std::vector<t_atom> atoms;
    if (selectorIsAtom(s, ac, av)) {
        t_atom a;
        atom_setsym(&a, s);
        atoms.push_back(a);
    }
    // A zero or negative count copies nothing, so "foo" alone gives one atom and a null selector
    // none.
    if (ac > 0)
        atoms.insert(atoms.end(), av, av + ac);
    return atoms;
}

} // namespace maxhost_tool
