// What the pattr objects share: asking an object for its value and giving it one through its
// "getvalueof" and "setvalueof" methods, and the clients that a pattrstorage sees.
#ifndef MAXHOST_TOOL_PATTR_CLIENTS_H
#define MAXHOST_TOOL_PATTR_CLIENTS_H

#include <string>
#include <vector>

#include "ext.h"

namespace maxhost_tool {

// The object's value, through its "getvalueof" (the array it hands out is freed here).
// False when it has no such method or answers an error.
bool valueOf(t_object *x, std::vector<t_atom> &out);
// Gives the object a value through its "setvalueof". False when it has no such method.
bool setValueOf(t_object *x, long ac, t_atom *av);

struct PattrClient {
    std::string name; // "obj", or "sub::obj" for a box of the subpatcher "sub"
    t_object *object;
};

// The clients seen from the patcher whose boxes' names start with `prefix`, in creation
// order: every pattr object in it or below (named by its "name"), and every box with a
// scripting name ("varname") and a "getvalueof" method in a patcher holding an autopattr.
// The pattr objects themselves (pattr, autopattr, pattrstorage, preset) are not clients of
// autopattr.
std::vector<PattrClient> pattrClients(const std::string &prefix);
// The clients that one autopattr exposes: the named boxes of its own patcher.
std::vector<PattrClient> autopattrClients(t_object *autopattr);
// The client of that name, or null.
t_object *findClient(const std::vector<PattrClient> &clients, const std::string &name);

} // namespace maxhost_tool

#endif
