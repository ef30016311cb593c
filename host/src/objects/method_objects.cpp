// The methods of a class as objects, for what externals say about a method (its
// attribute-attributes, as CLASS_METHOD_ATTR_PARSE sets them): a hashtab from name to a host
// object of its own, which takes attributes as any object does.
#include "objects/nobox_class.h"
#include "objects/object_model.h"

namespace {

t_class *cached_class = nullptr;

void *methodObjectNew() {
    return nullptr;
}

t_class *methodObjectClass() {
    return maxhost::noboxClass(cached_class, "method", maxhost::asMethod(methodObjectNew), nullptr,
                               sizeof(t_object));
}

} // namespace

extern "C" {

// "methods" is the one entry the host keeps; every other name answers NULL. Methods added
// after the first ask get their object at the next.
void *class_extra_lookup(t_class *x, t_symbol *s) {
    if (!x || !x->c_data || s != gensym("methods"))
        return nullptr;
    maxhost_class_data *d = x->c_data;
    if (!d->methodObjects && !(d->methodObjects = hashtab_new(0)))
        return nullptr;
    t_class *objects = methodObjectClass();
    if (!objects)
        return nullptr;
    bool whole = true;
    d->methods.forEach([&](const maxhost::MethodEntry &entry) {
        t_object *m = nullptr;
        if (!whole || hashtab_lookup(d->methodObjects, entry.key, &m) == MAX_ERR_NONE)
            return;
        m = static_cast<t_object *>(object_alloc(objects));
        if (!m || hashtab_store(d->methodObjects, entry.key, m) != MAX_ERR_NONE) {
            if (m)
                object_free(m);
            whole = false;
        }
    });
    return whole ? d->methodObjects : nullptr;
}

} // extern "C"
