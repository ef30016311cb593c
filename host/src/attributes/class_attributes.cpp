// class_addattr: an attribute object joins a class, for every object of it to answer to, with
// the class's sticky attribute-attributes.
#include "attributes/attributes.h"
#include "objects/object_model.h"
#include "objects/objects.h"

#include <new>

extern "C" {

t_max_err class_addattr(t_class *c, t_object *attr) {
    maxhost::AttributeState *d = maxhost::attrData(attr);
    if (!c || !d)
        return MAX_ERR_INVALID_PTR;
    auto &list = c->c_data->attributes;
    if (list.find(d->name))
        return MAX_ERR_DUPLICATE;
    try {
        list.add(d->name, attr);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    maxhost::giveStickyAttributes(c, attr);
    maxhost::forgetAnythingAliases(c);
    return MAX_ERR_NONE;
}

} // extern "C"
