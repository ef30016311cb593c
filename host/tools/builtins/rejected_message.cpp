// The refusal line of the built-ins whose inlets differ in what they take.
#include "builtins/rejected_message.h"

namespace maxhost_tool {

void rejectMessage(t_object *x, t_symbol *s, const char *where) {
    if (where)
        object_error(x, "doesn't understand \"%s\" in its %s inlet", s->s_name, where);
    else
        object_error(x, "doesn't understand \"%s\"", s->s_name);
}

bool refusedAtRightInlet(t_object *x, const char *selector) {
    if (proxy_getinlet(x) != 1)
        return false;
    rejectMessage(x, gensym(selector), "right");
    return true;
}

void reject_at_right_inlet(t_object *x, t_symbol *s, long, t_atom *) {
    rejectMessage(x, s, proxy_getinlet(x) == 0 ? nullptr : "right");
}

} // namespace maxhost_tool
