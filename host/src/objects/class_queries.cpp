// What may be asked of a class or an object's class: its name and name space, whether boxes
// make it, whether it is loaded (also regardless of letter case), a name compared, and the two
// methods that answer true and false.
#include "objects/classes.h"
#include "objects/object_model.h"
#include "objects/objects.h"

#include <strings.h>

extern "C" {

t_symbol *class_nameget(t_class *c) {
    return c ? c->c_sym : nullptr;
}

t_symbol *class_namespace(t_class *c) {
    return c && c->c_data ? c->c_data->nameSpace : nullptr;
}

t_symbol *object_namespace(t_object *x) {
    return x && maxhost::isLiveObject(x) ? class_namespace(maxhost::classOf(x)) : nullptr;
}

long class_is_box(t_class *c) {
    return c && (c->c_flags & CLASS_FLAG_BOX) ? 1 : 0;
}

// The flag the class's own code sets for a box drawn in the patcher; the host draws none itself,
// so this reads the flag and nothing else.
long class_is_ui(t_class *c) {
    return c && (c->c_flags & CLASS_FLAG_UIOBJECT) ? 1 : 0;
}

// Registered already; nothing is loaded to find it (class_findbyname, as this host's, loads
// nothing either).
t_class *class_getifloaded(t_symbol *name_space, t_symbol *classname) {
    return class_findbyname(name_space, classname);
}

// The exact name first; else the first class of the name space whose name differs only in
// letter case.
t_class *class_findbyname_casefree(t_symbol *name_space, t_symbol *classname) {
    if (!name_space || !classname)
        return nullptr;
    if (t_class *c = class_findbyname(name_space, classname))
        return c;
    for (t_class *c : maxhost::registeredClasses())
        if (c->c_data && c->c_data->nameSpace == name_space &&
            strcasecmp(c->c_sym->s_name, classname->s_name) == 0)
            return c;
    return nullptr;
}

t_class *class_getifloaded_casefree(t_symbol *name_space, t_symbol *classname) {
    return class_findbyname_casefree(name_space, classname);
}

long object_classname_compare(void *x, t_symbol *name) {
    t_symbol *own = x ? object_classname(x) : nullptr;
    return own && own == name ? 1 : 0;
}

// For a class's methods that only answer whether the object does something ("acceptsdrag").
t_atom_long method_true(void *x) {
    (void)x;
    return 1;
}
t_atom_long method_false(void *x) {
    (void)x;
    return 0;
}

} // extern "C"
