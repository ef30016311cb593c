// class_addattr: an attribute object joins a class, for every object of it to answer to, with
// the class's sticky attribute-attributes.
#include "attributes/attributes.h"
#include "objects/object_model.h"
#include "objects/objects.h"
#include "objects/subclasses.h"

#include <new>

extern "C" {

t_max_err class_addattr(t_class *c, t_object *attr) {
    maxhost::AttributeState *d = maxhost::attrData(attr);
    if (!c || !d)
        return MAX_ERR_INVALID_PTR;
    auto &list = c->c_data->attributes;
    const std::size_t place = list.place(d->name);
    try {
        if (place != maxhost::AttributeList::npos) {
            // A subclass's own attribute takes the place of the one it inherited (the
            // superclass keeps its own).
            if (!maxhost::inheritedAttribute(c, d->name))
                return MAX_ERR_DUPLICATE;
            list.order[place] = attr;
            maxhost::noteOwnAttribute(c, d->name);
        } else {
            list.add(d->name, attr);
        }
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    maxhost::giveStickyAttributes(c, attr);
    maxhost::forgetAnythingAliases(c);
    return MAX_ERR_NONE;
}

} // extern "C"
