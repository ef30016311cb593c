// The numbers a signal class takes as its first arguments (clip~, thresh~, slide~, curve~),
// each into a place of its own.
#ifndef MAXHOST_TOOL_BUILTINS_SIGNAL_NUMBER_ARGUMENTS_H
#define MAXHOST_TOOL_BUILTINS_SIGNAL_NUMBER_ARGUMENTS_H

#include <initializer_list>

#include "ext.h"

namespace maxhost_tool {

// Argument i of the plain arguments (before any "@name") goes into places[i]; arguments past
// the places are not read. One that is not a number is an error of x ("the arguments are
// WHAT; WORD ignored"), and its place keeps the value it had: a typo in a box costs that one
// value, not the box.
void readNumberArguments(t_object *x, long ac, const t_atom *av, const char *what,
                         std::initializer_list<double *> places);

} // namespace maxhost_tool

#endif
