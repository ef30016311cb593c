/*
 * Builds the dictionary that describes a box: its class, its text and an entry for each @ group
 * among its arguments. make_box_dictionary takes the text from box_text and the groups from
 * attribute_groups, whose index spans point back into the same atoms.
 */
#include "box_dictionary.h"

#include <memory>

#include "atom_text.h"
#include "host_output.h"

namespace maxhost_tool {

namespace {

bool is_group_start(const t_atom &a) {
    // A lone "@" has no name, so it counts as an ordinary value.
    return a.a_type == A_SYM && a.a_w.w_sym && a.a_w.w_sym->s_name[0] == '@' &&
           a.a_w.w_sym->s_name[1] != '\0';
}

} // namespace

std::vector<AttributeGroup> attribute_groups(long ac, const t_atom *av) {
    std::vector<AttributeGroup> groups;
    for (long i = 0; i < ac; ++i) {
        // For 5 @size 1 2 @on, size gets first 2 and count 2, on gets first 5 and count 0; the
        // leading 5 belongs to no group.
        if (is_group_start(av[i]))
            groups.push_back(AttributeGroup{av[i].a_w.w_sym->s_name + 1, i + 1, 0});
        else if (!groups.empty())
            ++groups.back().count;
    }
    return groups;
}

std::string box_text(const char *classname, long ac, const t_atom *av) {
    std::string text = format_symbol(classname);
    if (ac > 0)
        text += " " + format_atoms(ac, av, object_label);
    return text;
}

t_dictionary *make_box_dictionary(const char *classname, long ac, const t_atom *av) {
    // Frees the unfinished dictionary on every early return.
    struct FreeObject {
        void operator()(t_dictionary *d) const { object_free(d); }
    };
    std::unique_ptr<t_dictionary, FreeObject> d(dictionary_new());
    if (!d)
        return nullptr;
    dictionary_appendsym(d.get(), gensym("maxclass"), gensym("newobj"));
    dictionary_appendstring(d.get(), gensym("text"), box_text(classname, ac, av).c_str());
    for (const AttributeGroup &g : attribute_groups(ac, av)) {
        t_symbol *key = gensym(g.name.c_str());
        // For an empty group at the end this is one past the last atom, not to be read.
        t_atom *values = const_cast<t_atom *>(av + g.first);
        if (g.count == 1) {
            dictionary_appendatom(d.get(), key, values);
            continue;
        }
        // Several values, or none ("@name" alone): an atom array, so the entry exists and the
        // object sees the group exactly as written rather than losing it.
        t_atomarray *array = atomarray_new(g.count, values);
        if (!array)
            return nullptr;
        if (dictionary_appendatomarray(d.get(), key, reinterpret_cast<t_object *>(array)) !=
            MAX_ERR_NONE) {
            object_free(array); // taken over on success only
            return nullptr;
        }
    }
    // From here the caller owns the dictionary.
    return d.release();
}

} // namespace maxhost_tool
