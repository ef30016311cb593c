// Telling an object's clients that attributes changed without their setter: object_attr_touch
// and object_attr_touch_parse.
#include "attributes/box_attribute_record.h"
#include "attributes/object_attributes.h"
#include "objects/object_model.h"
#include "objects/objects.h"
#include "objects/registration.h"

#include <new>
#include <string>

extern "C" {

// The news is the one a setter sends (attr_modified, the attribute object as the data). A box
// attribute not made yet is made only when a client would hear of it: with none, there is
// nobody to tell, and nothing is made for nothing.
t_max_err object_attr_touch(t_object *x, t_symbol *attrname) {
    if (!x || !attrname)
        return MAX_ERR_INVALID_PTR;
    const maxhost::AttributeRef ref = maxhost::lookupAttribute(x, attrname);
    if (!ref)
        return MAX_ERR_GENERIC;
    if (!maxhost::hasClients(x))
        return MAX_ERR_NONE;
    t_object *attr = ref.attr ? ref.attr : maxhost::makeBoxAttributeObject(x, ref.place);
    if (!attr)
        return MAX_ERR_OUT_OF_MEM;
    object_notify(x, gensym("attr_modified"), attr);
    return MAX_ERR_NONE;
}

// Each name is touched even when one before it is unknown; the answer is the first error met.
t_max_err object_attr_touch_parse(t_object *x, char *attrnames) {
    if (!x || !attrnames)
        return MAX_ERR_INVALID_PTR;
    t_max_err first = MAX_ERR_NONE;
    try {
        const std::string names(attrnames);
        std::string::size_type at = 0;
        while (at < names.size()) {
            const std::string::size_type start = names.find_first_not_of(" \t\n", at);
            if (start == std::string::npos)
                break;
            std::string::size_type end = names.find_first_of(" \t\n", start);
            if (end == std::string::npos)
                end = names.size();
            const std::string name = names.substr(start, end - start);
            const t_max_err err = object_attr_touch(x, gensym(name.c_str()));
            if (err != MAX_ERR_NONE && first == MAX_ERR_NONE)
                first = err;
            at = end;
        }
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return first;
}

} // extern "C"
