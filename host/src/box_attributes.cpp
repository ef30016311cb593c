// The attributes that a patcher gives the object of every box.
#include "object_model.h"

#include "maxhost/host.h"

// Gives an object nine own attributes with their starting values, rectangles and flags from text
// and symbols through a format. Results are not checked, so one failure does not stop the rest.
// Calling it again replaces the attributes and so puts the starting values back.
extern "C" void maxhost_add_box_attributes(t_object *x) {
    if (!x || !maxhost::hostOf(x))
        return;
    t_symbol *empty = gensym("");
    t_symbol *sym = gensym("symbol");
    t_symbol *lng = gensym("long");
    t_symbol *f64 = gensym("float64");
    object_addattr_parse(x, "patching_rect", f64, 0, "0. 0. 100. 22.");
    object_addattr_parse(x, "presentation_rect", f64, 0, "0. 0. 0. 0.");
    object_addattr_format(x, "varname", sym, 0, "s", empty);
    object_addattr_format(x, "annotation", sym, 0, "s", empty);
    object_addattr_format(x, "hint", sym, 0, "s", empty);
    object_addattr_parse(x, "hidden", lng, 0, "0");
    object_addattr_parse(x, "presentation", lng, 0, "0");
    object_addattr_parse(x, "background", lng, 0, "0");
    object_addattr_parse(x, "ignoreclick", lng, 0, "0");
}
