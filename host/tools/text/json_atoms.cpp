/*
 * Turns a JSON scalar, or each element of a flat array in order, into atoms appended to the
 * caller's vector.
 */
#include "text/json_atoms.h"

#include <string>

namespace maxhost_tool {

namespace {

bool appendScalar(const Json &e, std::vector<t_atom> &out) {
    t_atom a;
    // Integers are tested first because is_number() holds for them too and would turn them into
    // floats.
    if (e.is_number_integer())
        atom_setlong(&a, e.get<t_atom_long>());
    else if (e.is_number())
        atom_setfloat(&a, e.get<double>());
    else if (e.is_string())
        atom_setsym(&a, gensym(e.get_ref<const std::string &>().c_str()));
    else
        return false;
    out.push_back(a);
    return true;
}

} // namespace

bool jsonAtoms(const Json &value, std::vector<t_atom> &out) {
    if (!value.is_array())
        return appendScalar(value, out);
    for (const Json &e : value)
        if (!appendScalar(e, out))
            return false;
    return true;
}

} // namespace maxhost_tool
