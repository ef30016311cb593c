/*
 * Turns a box's creation arguments into the dictionary its class receives. attributeGroups splits
 * the atoms into "@name" groups by index, and makeBoxDictionary copies the groups in after
 * "maxclass" and "text". addSavedBoxEntries runs afterwards on the same dictionary, so entries
 * made from the arguments win over saved ones.
 */
#include "patch/box_dictionary.h"

#include <memory>

#include "session/host_output.h"
#include "text/atom_text.h"
#include "text/json_dictionary.h"

namespace maxhost_tool {

namespace {

bool isGroupStart(const t_atom &a) {
    // The type is tested before the union is read as a symbol. A lone "@" fails the last test and
    // counts as an ordinary value.
    return a.a_type == A_SYM && a.a_w.w_sym && a.a_w.w_sym->s_name[0] == '@' &&
           a.a_w.w_sym->s_name[1] != '\0';
}

} // namespace

std::vector<AttributeGroup> attributeGroups(long ac, const t_atom *av) {
    std::vector<AttributeGroup> groups;
    for (long i = 0; i < ac; ++i) {
        // For 440 @range 0 127 @hidden, 440 is skipped, "range" gets first 2 and count 2, and
        // "hidden" gets first 5 and count 0.
        if (isGroupStart(av[i]))
            groups.push_back(AttributeGroup{av[i].a_w.w_sym->s_name + 1, i + 1, 0});
        else if (!groups.empty())
            ++groups.back().count;
    }
    return groups;
}

std::string boxText(const char *classname, long ac, const t_atom *av) {
    std::string text = formatSymbol(classname);
    if (ac > 0)
        text += " " + formatAtoms(ac, av, objectLabel);
    return text;
}

t_dictionary *makeBoxDictionary(const char *classname, long ac, const t_atom *av,
                                const char *text) {
    // Frees the half-built dictionary on each early return; release() at the end hands it to the
    // caller.
    struct FreeObject {
        void operator()(t_dictionary *d) const { object_free(d); }
    };
    std::unique_ptr<t_dictionary, FreeObject> d(dictionary_new());
    if (!d)
        return nullptr;
    dictionary_appendsym(d.get(), gensym("maxclass"), gensym("newobj"));
    // The temporary string from boxText lives until this call ends, so its pointer must not be
    // kept past it.
    dictionary_appendstring(d.get(), gensym("text"),
                            text ? text : boxText(classname, ac, av).c_str());
    for (const AttributeGroup &g : attributeGroups(ac, av)) {
        t_symbol *key = gensym(g.name.c_str());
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
    return d.release();
}

void addSavedBoxEntries(t_dictionary *d, const Json &saved, std::vector<std::string> &problems) {
    if (!saved.is_object())
        return;
    for (const auto &entry : saved.items()) {
        const std::string &key = entry.key();
        // "maxclass" and "text" are present already when makeBoxDictionary made d, so a saved
        // "maxclass" does not replace "newobj".
        if (key == "patcher" || dictionary_hasentry(d, gensym(key.c_str())))
            continue;
        std::string error;
        if (!dictionaryAppendJson(d, key, entry.value(), error))
            problems.push_back("entry \"" + key + "\" left out of the box dictionary: " + error);
    }
}

} // namespace maxhost_tool
