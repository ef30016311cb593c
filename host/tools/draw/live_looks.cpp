// A running box's state through the calls any host has: its value by getvalueof (as the pattr
// objects read it), its range and format by its attributes.
#include "draw/live_looks.h"

#include "ext_obex.h"
#include "jpatcher_api.h"
#include "text/number_display.h"

namespace maxhost_tool {

namespace {

bool valueOf(t_object *x, double &value) {
    long ac = 0;
    t_atom *av = nullptr;
    if (object_getvalueof(x, &ac, &av) != MAX_ERR_NONE)
        return false;
    const bool ok = ac > 0 && av && (av[0].a_type == A_LONG || av[0].a_type == A_FLOAT);
    if (ok)
        value = atom_getfloat(av);
    sysmem_freeptr(av);
    return ok;
}

// The slider's place along its output range, from its attributes as slider.cpp keeps them.
double sliderAlong(t_object *x, double value) {
    const double min = object_attr_getfloat(x, gensym("min"));
    const double size = object_attr_getfloat(x, gensym("size"));
    const double mult = object_attr_getfloat(x, gensym("mult"));
    const bool floats = object_attr_getlong(x, gensym("floatoutput")) != 0;
    const double span = (floats ? size : size - 1) * mult;
    return span != 0 ? (value - min) / span : 0;
}

bool sliderLies(t_object *x) {
    const t_atom_long orientation = object_attr_getlong(x, gensym("orientation"));
    if (orientation != 0)
        return orientation == 1;
    t_rect r = {0, 0, 20, 140};
    jbox_get_rect_for_view(x, nullptr, &r);
    return r.width > r.height;
}

} // namespace

bool liveLookOf(t_object *x, const std::string &maxclass, LiveLook &look) {
    if (!x || maxclass != object_classname(x)->s_name)
        return false;
    double value = 0;
    if (!valueOf(x, value))
        return false;
    if (maxclass == "toggle") {
        look.on = value != 0;
    } else if (maxclass == "slider") {
        look.along = sliderAlong(x, value);
        look.lying = sliderLies(x);
    } else if (maxclass == "number" || maxclass == "flonum") {
        look.text = numberDisplayText(
            value, static_cast<long>(object_attr_getlong(x, gensym("format"))),
            static_cast<long>(object_attr_getlong(x, gensym("numdecimalplaces"))));
    } else {
        return false;
    }
    return true;
}

} // namespace maxhost_tool
