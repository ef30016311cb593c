// Declaration of the "mode" attribute and its attribute-attributes.
#include "mode_attribute.h"

#include "lumo_rename.h"

#include <cstddef>
#include <type_traits>

static_assert(std::is_standard_layout<lumo_rename_t>::value,
              "the host stores attributes at offsets into lumo_rename_t");

void lumo_rename_add_mode_attribute(t_class *c) {
    // The value is never checked: any symbol can be stored, and one other than "source" or
    // "speaker" simply leaves every message unmatched.
    t_object *attr = attr_offset_new("mode", gensym("symbol"), 0, (method) nullptr,
                                     (method) nullptr, (long)offsetof(lumo_rename_t, mode));
    class_addattr(c, attr);

    // The default is parsed with the attribute's own type.
    t_symbol *type =
        (t_symbol *)object_method(class_attr_get(c, gensym("mode")), gensym("gettype"));
    class_attr_addattr_parse(c, "mode", "default", type, 0, "source");

    // No accessors: the host reads and writes the field itself.
    object_method(class_attr_get(c, gensym("mode")), gensym("setmethod"), gensym("get"), NULL);
    object_method(class_attr_get(c, gensym("mode")), gensym("setmethod"), gensym("set"), NULL);

    class_attr_addattr_format(c, "mode", "label", gensym("symbol"), 0, "s", gensym("rename mode"));
    class_attr_addattr_parse(c, "mode", "style", gensym("symbol"), 0, "enum");
    class_attr_addattr_parse(c, "mode", "enumvals", gensym("atom"), 0, "source speaker");
}
