/*
 * Finds the boxes whose values can be stored and moves those values in and out by calling methods
 * on the objects. Client lists are rebuilt from the box directory on each call, with names
 * relative to the asking patcher, and findClient then turns a name back into an object. The
 * pointers in a list are borrowed, so no list should outlive the boxes it names.
 */
#include "builtins/pattr_clients.h"

#include <cstring>

#include "builtins/builtin_values.h"
#include "ext_obex.h"
#include "maxhost/host.h"
#include "session/box_directory.h"

namespace maxhost_tool {

namespace {

t_max_err asError(void *result) {
    return static_cast<t_max_err>(reinterpret_cast<t_ptr_int>(result));
}

// A pattr answers "getvalueof" too: without this test, one that also has a varname could be listed
// twice.
bool isPattrFamily(t_object *x) {
    const char *c = object_classname(x)->s_name;
    return !std::strcmp(c, "pattr") || !std::strcmp(c, "autopattr") ||
           !std::strcmp(c, "pattrstorage") || !std::strcmp(c, "preset");
}

// "a/b/" as the pattr system writes a path: "a::b::".
std::string pathOf(const std::string &level) {
    std::string out;
    for (char ch : level)
        out += ch == '/' ? std::string("::") : std::string(1, ch);
    return out;
}

std::string varnameOf(t_object *x) {
    t_symbol *v = object_attr_getsym(x, gensym("varname"));
    return v ? v->s_name : "";
}

// The box's level below `prefix` ("", "sub/"...), or false when it is not in or below it.
bool levelBelow(t_object *x, const std::string &prefix, std::string &level) {
    // With prefix "sub/", a box in "sub/in/" gives level "in/", while one in "subway/" fails on
    // the slash. An empty prefix matches every box.
    const std::string p = patcherPrefix(x);
    if (p.compare(0, prefix.size(), prefix) != 0)
        return false;
    level = p.substr(prefix.size());
    return true;
}

void addNamedBoxes(const std::vector<t_object *> &objects, const std::string &patcher,
                   const std::string &path, std::vector<PattrClient> &out) {
    t_symbol *getvalueof = builtinSymbols().getvalueof;
    for (t_object *x : objects) {
        if (patcherPrefix(x) != patcher || isPattrFamily(x) || !object_getmethod(x, getvalueof))
            continue;
        const std::string name = varnameOf(x);
        if (!name.empty() && !findClient(out, path + name)) // two autopattrs: one client
            out.push_back({path + name, x});
    }
}

} // namespace

// Without the method, out keeps what the caller put there, which pattr relies on to fall back to
// its own value; an error or an empty answer clears it.
bool valueOf(t_object *x, std::vector<t_atom> &out) {
    t_symbol *getvalueof = builtinSymbols().getvalueof;
    if (!object_getmethod(x, getvalueof))
        return false;
    long ac = 0;
    t_atom *av = nullptr;
    const t_max_err err = asError(object_method(x, getvalueof, &ac, &av));
    if (err == MAX_ERR_NONE && av && ac > 0)
        out.assign(av, av + ac);
    else
        out.clear();
    sysmem_freeptr(av);
    return err == MAX_ERR_NONE;
}

// True means only that the method exists: the error code it returns is dropped.
bool setValueOf(t_object *x, long ac, t_atom *av) {
    t_symbol *setvalueof = builtinSymbols().setvalueof;
    if (!object_getmethod(x, setvalueof))
        return false;
    object_method(x, setvalueof, ac, av);
    return true;
}

std::vector<PattrClient> pattrClients(const std::string &prefix) {
    const std::vector<t_object *> objects = directoryObjects();
    std::vector<PattrClient> out;
    t_symbol *pattr = gensym("pattr"), *autopattr = gensym("autopattr");
    for (t_object *x : objects) {
        std::string level;
        if (!levelBelow(x, prefix, level))
            continue;
        if (object_classname(x) == pattr) {
            t_symbol *name = object_attr_getsym(x, gensym("name"));
            out.push_back({pathOf(level) + (name ? name->s_name : ""), x});
        } else if (object_classname(x) == autopattr) {
            // The search needs the full prefix, the name only the relative part: prefix "a/" and
            // level "b/" search "a/b/" and name a box "b::dial".
            addNamedBoxes(objects, prefix + level, pathOf(level), out);
        }
    }
    return out;
}

std::vector<PattrClient> autopattrClients(t_object *autopattr) {
    std::vector<PattrClient> out;
    addNamedBoxes(directoryObjects(), patcherPrefix(autopattr), "", out);
    return out;
}

t_object *findClient(const std::vector<PattrClient> &clients, const std::string &name) {
    for (const PattrClient &c : clients)
        if (c.name == name)
            return c.object;
    return nullptr;
}

} // namespace maxhost_tool
