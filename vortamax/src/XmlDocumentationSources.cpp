// Reading what a class documents about itself for its reference page.
#include "vortamax/XmlDocumentation.h"

#include "ext_dictionary.h"
#include "vortamax/HostOwned.h"
#include "vortamax/StateReadFaults.h"

namespace vortamax {

namespace {

std::string SymbolText(const t_atom &a) {
    const t_symbol *s = atom_getsym(&a);
    return s && s->s_name ? s->s_name : "";
}

// The class attribute "classdescription" of the object's class; posts `missingReport` (with
// the attribute's name) when the class has none.
t_object *ClassDescriptionAttribute(t_object *x, const char *missingReport) {
    t_object *attribute =
        static_cast<t_object *>(class_attr_get(object_class(x), gensym("classdescription")));
    if (!attribute)
        object_post(nullptr, missingReport, "classdescription");
    return attribute;
}

// The documentation object `name` hung on the attribute, when it is of the host class
// `classname`; the atom-array and dictionary calls must not be handed another kind of object.
t_object *DocumentationObject(t_object *attribute, const char *name, const char *classname) {
    auto *found = static_cast<t_object *>(object_attr_getobj(attribute, gensym(name)));
    if (!found || object_classname(found) != gensym(classname))
        return nullptr;
    return found;
}

// All atoms of an atom array; empty for none.
std::vector<t_atom> AtomsOf(t_object *array) {
    std::vector<t_atom> atoms;
    if (!array)
        return atoms;
    auto *a = reinterpret_cast<t_atomarray *>(array);
    const t_atom_long size = atomarray_getsize(a);
    for (t_atom_long i = 0; i < size; ++i) {
        t_atom atom;
        atom_setsym(&atom, gensym(""));
        atomarray_getindex(a, static_cast<long>(i), &atom);
        atoms.push_back(atom);
    }
    return atoms;
}

// The symbol texts of the documentation array `name`, for the inlet and outlet lists.
void ReadTexts(t_object *x, const char *name, const char *missingReport,
               std::vector<std::string> &texts) {
    texts.clear();
    t_object *attribute = ClassDescriptionAttribute(x, missingReport);
    if (!attribute)
        return;
    for (const t_atom &a : AtomsOf(DocumentationObject(attribute, name, "atomarray")))
        texts.push_back(SymbolText(a));
}

} // namespace

void MaxXmlDocumentation::GetObjectListOfInletsDescription(std::vector<std::string> &texts) const {
    ReadTexts(object, "inlets",
              "MaxXmlDocumentation::GetObjectListOfInletsDescription no %s class attribute", texts);
}

void MaxXmlDocumentation::GetObjectListOfOutletsDescription(std::vector<std::string> &texts) const {
    ReadTexts(object, "outlets",
              "MaxXmlDocumentation::GetObjectListOfOutletsDescription no %s class attribute",
              texts);
}

void MaxXmlDocumentation::GetObjectListOfArguments(std::vector<std::string> &names,
                                                   std::vector<std::string> &descriptions,
                                                   std::vector<std::string> &types) const {
    names.clear();
    descriptions.clear();
    types.clear();
    t_object *attribute = ClassDescriptionAttribute(
        object, "MaxXmlDocumentation::GetObjectListOfArguments no %s class attribute");
    if (!attribute)
        return;
    const std::vector<t_atom> atoms =
        AtomsOf(DocumentationObject(attribute, "arguments", "atomarray"));
    // Whole triples only: atoms after the last one are ignored.
    for (std::size_t k = 0; k + 2 < atoms.size(); k += 3) {
        names.push_back(SymbolText(atoms[k]));
        descriptions.push_back(SymbolText(atoms[k + 1]));
        types.push_back(SymbolText(atoms[k + 2]));
    }
}

void MaxXmlDocumentation::GetObjectSeeAlsoList(std::vector<std::string> &names) const {
    names.clear();
    std::string text;
    for (char c : MaxAttribute(object, "classseealso").GetLabel(""))
        if (c != ' ')
            text += c;
    // Split at every comma, empty pieces included: a text without a comma is one name.
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type comma = text.find(',', start);
        names.push_back(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

void MaxXmlDocumentation::getObjectMethodsDescription(
    std::vector<MethodDescription> &methods) const {
    methods.clear();
    t_object *attribute = ClassDescriptionAttribute(
        object, "MaxXmlDocumentation::getObjectMethodsDescription no %s class attribute");
    if (!attribute)
        return;
    auto *d =
        reinterpret_cast<t_dictionary *>(DocumentationObject(attribute, "methods", "dictionary"));
    if (!d)
        return;
    DictionaryKeys listed(d);
    const t_max_err err = dictionary_getkeys_ordered(d, &listed.count, &listed.keys);
    if (err != MAX_ERR_NONE || listed.count < 0) {
        // A page without its messages would be taken for the whole page.
        NoteStateReadFault();
        return;
    }
    for (long i = 0; i < listed.count; ++i) {
        t_object *entry = nullptr;
        // An entry that is not an atom array documents nothing readable: it is skipped rather
        // than printed as a message without name or text.
        if (dictionary_getobject(d, listed.keys[i], &entry) != MAX_ERR_NONE || !entry ||
            object_classname(entry) != gensym("atomarray"))
            continue;
        const std::vector<t_atom> atoms = AtomsOf(entry);
        MethodDescription m;
        m.name = listed.keys[i]->s_name;
        if (!atoms.empty())
            m.description = SymbolText(atoms[0]);
        // Atoms 2 and 3 are the first argument, 4 and 5 the second...; an odd last atom is ignored.
        for (std::size_t k = 2; k + 1 < atoms.size(); k += 2) {
            m.argumentsDescription.push_back(SymbolText(atoms[k]));
            m.argumentsType.push_back(SymbolText(atoms[k + 1]));
        }
        methods.push_back(m);
    }
}

} // namespace vortamax
