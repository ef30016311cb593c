// The one list of box dictionary keys: what Max writes for every box ("maxclass", "text", its
// geometry and the box attributes), none of which is an attribute of the object inside.
#include "patcher/box_keys.h"

#include <cstring>

namespace {

const char *const box_keys[] = {
    // what every box dictionary holds
    "maxclass",
    "text",
    "id",
    "numinlets",
    "numoutlets",
    "outlettype",
    "fontname",
    "fontsize",
    "fontface",
    // the attributes a patcher gives every box
    "annotation",
    "background",
    "hidden",
    "hint",
    "ignoreclick",
    "parameter_enable",
    "patching_position",
    "patching_rect",
    "patching_size",
    "presentation",
    "presentation_position",
    "presentation_rect",
    "presentation_size",
    "varname",
};

} // namespace

namespace maxhost {

bool isBoxKey(t_symbol *key) {
    if (!key || !key->s_name)
        return false;
    for (const char *k : box_keys)
        if (std::strcmp(key->s_name, k) == 0)
            return true;
    return false;
}

} // namespace maxhost
