// object_new: an object of a class by name, its creation function given the caller's
// arguments as they are (pointer-sized each, as the interface's 64-bit macro passes them);
// object_new_typed: the same from atoms, converted to the creation function's argument forms.
#include "objects/nobox_class.h"
#include "objects/object_model.h"
#include "objects/typed_call.h"

#include "maxhost/host.h"

#include <cstring>

namespace {

bool named(t_symbol *s, const char *name) {
    return s && std::strcmp(s->s_name, name) == 0;
}

} // namespace

extern "C" {

// The host's own data classes are made by their own calls, with the arguments the platform's
// documentation gives them: atomarray (count, atoms), dictionary, linklist, hashtab (slots).
// Another class's creation function gets the eight arguments as they came: a caller of a class
// whose creation function takes (name, count, atoms) passes those three.
void *object_new_imp(void *p1, void *p2, void *p3, void *p4, void *p5, void *p6, void *p7, void *p8,
                     void *p9, void *p10) {
    auto *name_space = static_cast<t_symbol *>(p1);
    auto *classname = static_cast<t_symbol *>(p2);
    if (!name_space || !classname)
        return nullptr;
    if (name_space == gensym("nobox")) {
        if (named(classname, "atomarray"))
            return atomarray_new(static_cast<long>(reinterpret_cast<t_ptr_int>(p3)),
                                 static_cast<t_atom *>(p4));
        if (named(classname, "dictionary"))
            return dictionary_new();
        if (named(classname, "linklist"))
            return linklist_new();
        if (named(classname, "hashtab"))
            return hashtab_new(static_cast<long>(reinterpret_cast<t_ptr_int>(p3)));
    }
    t_class *c = class_findbyname(name_space, classname);
    if (!c && name_space == gensym("box"))
        c = maxhost_class_load(classname, nullptr);
    if (!c && name_space == gensym("nobox"))
        c = maxhost::noboxClassMadeFor(classname);
    if (!c || !c->c_data->newfn) {
        object_error(nullptr, "object_new: no class %s in %s", classname->s_name,
                     name_space->s_name);
        return nullptr;
    }
    using Raw = void *(*)(void *, void *, void *, void *, void *, void *, void *, void *);
    return reinterpret_cast<Raw>(c->c_data->newfn)(p3, p4, p5, p6, p7, p8, p9, p10);
}

// Makes an object through the class's creation function; box classes are loaded on demand.
void *object_new_typed(t_symbol *name_space, t_symbol *classname, long ac, t_atom *av) {
    if (!name_space || !classname)
        return nullptr;
    t_class *c = class_findbyname(name_space, classname);
    if (!c && name_space == gensym("box"))
        c = maxhost_class_load(classname, nullptr);
    if (!c && name_space == gensym("nobox"))
        c = maxhost::noboxClassMadeFor(classname);
    if (!c || !c->c_data->newfn)
        return nullptr;
    if (ac < 0 || (ac > 0 && !av))
        return nullptr;
    const auto &forms = c->c_data->newforms;
    if (forms.size() == 1 && forms[0] == A_GIMME) {
        using GimmeNew = void *(*)(t_symbol *, long, t_atom *);
        if (ac > 32767)
            return nullptr; // creation functions take a 16-bit count
        return reinterpret_cast<GimmeNew>(c->c_data->newfn)(classname, ac, av);
    }
    void *result = nullptr;
    if (!maxhost::callTypedCreation(c->c_data->newfn, forms, ac, av, &result))
        return nullptr;
    return result;
}

} // extern "C"
