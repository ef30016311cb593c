/*
 * Wires a host class and its objects to the services they share: assist and list-taking messages,
 * a dump outlet, a version report and the stored documentation of messages. The documentation
 * hangs on the class's "classdescription" attribute as a dictionary that maps a message name to an
 * atom array. class_doc_method creates the entry and class_doc_method_arg extends it, so they must
 * run in that order for a given name. The dump outlet follows the same pattern: AddDumpOutlet
 * stores it on the object, and getdumpoutlet finds it again under the same symbol.
 */
#include "vortamax/ServiceHelpers.h"

#include "vortamax/CommonSymbols.h"

#include "ext_dictionary.h"

namespace vortamax {

namespace {

/* The "methods" dictionary of the class's "classdescription" attribute, or null. With
 * create, a missing dictionary is made and attached. */
t_dictionary *methodDocumentation(t_class *c, bool create) {
    t_object *description = static_cast<t_object *>(class_attr_get(c, gensym("classdescription")));
    if (description == nullptr)
        return nullptr;

    t_symbol *methods = gensym("methods");
    auto *dictionary = reinterpret_cast<t_dictionary *>(object_attr_getobj(description, methods));
    if (dictionary != nullptr || !create)
        return dictionary;

    dictionary = dictionary_new();
    if (dictionary == nullptr)
        return nullptr;
    if (object_addattr_format(description, "methods", gensym("object"), 0, "o", dictionary) !=
        MAX_ERR_NONE) {
        // The attribute did not take it, so nobody else will free it.
        object_free(dictionary);
        return nullptr;
    }
    return dictionary;
}

} // namespace

void AddAssistMethod(t_class *c, method assist) {
    class_addmethod(c, assist, "assist", A_CANT, 0);
}

void AddMethodGimme(t_class *c, method m, const char *name) {
    // The post names no object because a class being set up has no instance to post for.
    if (class_addmethod(c, m, name, A_GIMME, 0) != MAX_ERR_NONE)
        object_post(nullptr, "error when adding method %s", name);
}

void AddClassFlagNewDictionary(t_class *c) {
    c->c_flags |= CLASS_FLAG_NEWDICTIONARY;
}

void AddDumpOutlet(t_object *x) {
    void *outlet = outlet_new(x, nullptr);
    object_obex_store(x, _sym_dumpout, static_cast<t_object *>(outlet));
}

void *getdumpoutlet(t_object *x) {
    t_object *outlet = nullptr;
    if (object_obex_lookup(x, _sym_dumpout, &outlet) != MAX_ERR_NONE || outlet == nullptr) {
        object_error(x, "no dump outlet");
        return nullptr;
    }
    return outlet;
}

void postversion(t_object *x) {
    t_object *version = static_cast<t_object *>(object_attr_get(x, gensym("externalversion")));
    if (version == nullptr) {
        object_error(x, "Couldnt get external version");
        return;
    }
    // A zero count with a null pointer asks the host to allocate the atoms, which is why they are
    // freed below on every path that received them.
    long count = 0;
    t_atom *atoms = nullptr;
    const t_max_err err =
        object_attr_getvalueof(version, _vortamax_common_symbols->s_label, &count, &atoms);
    if (err == MAX_ERR_NONE && count > 0 && atoms != nullptr && atom_gettype(atoms) == A_SYM)
        object_post(x, "Version %s", atom_getsym(atoms)->s_name);
    else
        object_post(x, "unknown version");
    if (atoms != nullptr)
        sysmem_freeptr(atoms);
}

void class_doc_method(t_class *c, const char *name, const char *text) {
    t_dictionary *dictionary = methodDocumentation(c, true);
    if (dictionary == nullptr)
        return;

    // Atom 0 is the text and atom 1 a fixed zero, so argument pairs start at index 2. Text "Sets
    // gain" with one argument "value" of type "float" ends as four atoms: Sets gain, 0, value,
    // float.
    t_atom entry[2];
    atom_setsym(entry, gensym(text));
    atom_setlong(entry + 1, 0);
    t_atomarray *documentation = atomarray_new(2, entry);
    if (documentation == nullptr)
        return;
    // Once appended, the array belongs to the dictionary; it is freed here only when the append
    // fails.
    if (dictionary_appendobject(dictionary, gensym(name),
                                reinterpret_cast<t_object *>(documentation)) != MAX_ERR_NONE)
        object_free(documentation);
}

// An argument for a message without an entry is dropped silently. Calls append, so their order is
// the order of the arguments on the page.
void class_doc_method_arg(t_class *c, const char *name, const char *description, const char *type) {
    t_dictionary *dictionary = methodDocumentation(c, false);
    if (dictionary == nullptr)
        return;

    t_object *documentation = nullptr;
    if (dictionary_getobject(dictionary, gensym(name), &documentation) != MAX_ERR_NONE ||
        documentation == nullptr)
        return;

    t_atom argument[2];
    atom_setsym(argument, gensym(description));
    atom_setsym(argument + 1, gensym(type));
    atomarray_appendatoms(reinterpret_cast<t_atomarray *>(documentation), 2, argument);
}

} // namespace vortamax
