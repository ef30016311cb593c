/*
 * Finds the boxes that take part in the pattr system and moves values in and out of them. Both
 * client searches walk the box directory, compare patcher prefixes and collect an autopattr's
 * boxes through the same helper. Each call builds a new list, so names and patchers are read
 * afresh; the object pointers in it own nothing.
 */
#include "builtins/pattr_clients.h"

#include <cstring>

#include "builtins/builtin_values.h"
#include "ext_obex.h"
#include "maxhost/host.h"
#include "session/box_directory.h"

namespace maxhost_tool {

namespace {

t_max_err as_error(void *result) {
    return static_cast<t_max_err>(reinterpret_cast<t_ptr_int>(result));
}

bool is_pattr_family(t_object *x) {
    const char *c = object_classname(x)->s_name;
    return !std::strcmp(c, "pattr") || !std::strcmp(c, "autopattr") ||
           !std::strcmp(c, "pattrstorage") || !std::strcmp(c, "preset");
}

// "a/b/" as the pattr system writes a path: "a::b::".
std::string path_of(const std::string &level) {
    std::string out;
    // A trailing slash becomes a trailing "::", so a box name can be appended directly; an empty
    // level stays empty.
    for (char ch : level)
        out += ch == '/' ? std::string("::") : std::string(1, ch);
    return out;
}

std::string varname_of(t_object *x) {
    t_symbol *v = object_attr_getsym(x, gensym("varname"));
    return v ? v->s_name : "";
}

// The box's level below `prefix` ("", "sub/"...), or false when it is not in or below it.
bool level_below(t_object *x, const std::string &prefix, std::string &level) {
    const std::string p = patcher_prefix(x);
    if (p.compare(0, prefix.size(), prefix) != 0)
        return false;
    // With prefix "a/", a box in patcher "a/b/" gets level "b/", and one directly in "a/" gets "".
    level = p.substr(prefix.size());
    return true;
}

void add_named_boxes(const std::vector<t_object *> &objects, const std::string &patcher,
                     const std::string &path, std::vector<PattrClient> &out) {
    t_symbol *getvalueof = builtin_symbols().getvalueof;
    for (t_object *x : objects) {
        // The prefix must match exactly, so boxes in deeper subpatchers are left out.
        if (patcher_prefix(x) != patcher || is_pattr_family(x) || !object_getmethod(x, getvalueof))
            continue;
        const std::string name = varname_of(x);
        if (!name.empty() && !find_client(out, path + name)) // two autopattrs: one client
            out.push_back({path + name, x});
    }
}

} // namespace

bool value_of(t_object *x, std::vector<t_atom> &out) {
    t_symbol *getvalueof = builtin_symbols().getvalueof;
    // Without the method, out keeps its content, and pattr then falls back on its own stored
    // value; an error or an empty answer clears it instead.
    if (!object_getmethod(x, getvalueof))
        return false;
    long ac = 0;
    t_atom *av = nullptr;
    const t_max_err err = as_error(object_method(x, getvalueof, &ac, &av));
    if (err == MAX_ERR_NONE && av && ac > 0)
        out.assign(av, av + ac);
    else
        out.clear();
    sysmem_freeptr(av);
    return err == MAX_ERR_NONE;
}

bool set_value_of(t_object *x, long ac, t_atom *av) {
    t_symbol *setvalueof = builtin_symbols().setvalueof;
    if (!object_getmethod(x, setvalueof))
        return false;
    object_method(x, setvalueof, ac, av);
    return true;
}

std::vector<PattrClient> pattr_clients(const std::string &prefix) {
    const std::vector<t_object *> objects = directory_objects();
    std::vector<PattrClient> out;
    t_symbol *pattr = gensym("pattr"), *autopattr = gensym("autopattr");
    for (t_object *x : objects) {
        std::string level;
        if (!level_below(x, prefix, level))
            continue;
        if (object_classname(x) == pattr) {
            t_symbol *name = object_attr_getsym(x, gensym("name"));
            out.push_back({path_of(level) + (name ? name->s_name : ""), x});
        } else if (object_classname(x) == autopattr) {
            // The search needs the full patcher prefix, the client name only the part below it:
            // prefix "a/" and level "b/" search "a/b/" and name a box "b::box".
            add_named_boxes(objects, prefix + level, path_of(level), out);
        }
    }
    return out;
}

std::vector<PattrClient> autopattr_clients(t_object *autopattr) {
    std::vector<PattrClient> out;
    add_named_boxes(directory_objects(), patcher_prefix(autopattr), "", out);
    return out;
}

t_object *find_client(const std::vector<PattrClient> &clients, const std::string &name) {
    // When names repeat, the earliest entry wins.
    for (const PattrClient &c : clients)
        if (c.name == name)
            return c.object;
    return nullptr;
}

} // namespace maxhost_tool
