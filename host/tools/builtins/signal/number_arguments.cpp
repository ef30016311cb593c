// Reading a signal class's number arguments into their places.
#include "builtins/signal/number_arguments.h"

#include "builtins/builtin_classes.h"

namespace maxhost_tool {

// Walks the places and the plain arguments in step; places left without an argument keep the
// values the caller gave them.
void readNumberArguments(t_object *x, long ac, const t_atom *av, const char *what,
                         std::initializer_list<double *> places) {
    const long n = plainArgumentCount(ac, av);
    long i = 0;
    for (double *place : places) {
        if (i >= n)
            return;
        if (av[i].a_type == A_LONG || av[i].a_type == A_FLOAT)
            *place = atom_getfloat(av + i);
        else
            object_error(x, "the arguments are %s; %s ignored", what, atom_getsym(av + i)->s_name);
        // A rejected word still uses up its place: with two places, "foo 5" leaves the first
        // unchanged and sets the second to 5.
        ++i;
    }
}

} // namespace maxhost_tool
