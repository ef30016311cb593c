// How many inlets and outlets an object has, its outlets by position, and atoms sent out of an
// outlet as the message their kinds make.
#include "ext.h"
#include "objects/object_model.h"
#include "objects/objects.h"

extern "C" {

// The left inlet counts: an object with two proxies has 3.
long inlet_count(t_object *x) {
    if (!x || !maxhost::isLiveObject(x) || !maxhost::hostOf(x))
        return 0;
    return maxhost::hostOf(x)->inlets;
}

long outlet_count(t_object *x) {
    if (!x || !maxhost::isLiveObject(x) || !maxhost::hostOf(x))
        return 0;
    return static_cast<long>(maxhost::hostOf(x)->outlets.size());
}

// From 0 at the left; NULL past the last.
void *outlet_nth(t_object *x, long n) {
    if (outlet_count(x) <= n || n < 0)
        return nullptr;
    return maxhost::hostOf(x)->outlets[static_cast<std::size_t>(n)];
}

// One number is "int" or "float", a first symbol the selector, anything else "list", as a
// message box sends what it holds. No atoms send nothing.
void outlet_atoms(void *out, short argc, t_atom *argv) {
    if (!out || argc <= 0 || !argv)
        return;
    t_outlet *o = static_cast<t_outlet *>(out);
    if (argv[0].a_type == A_SYM) {
        outlet_anything(o, argv[0].a_w.w_sym, argc - 1, argv + 1);
    } else if (argc == 1 && argv[0].a_type == A_LONG) {
        outlet_int(o, argv[0].a_w.w_long);
    } else if (argc == 1 && argv[0].a_type == A_FLOAT) {
        outlet_float(o, argv[0].a_w.w_float);
    } else {
        outlet_list(o, nullptr, argc, argv);
    }
}

} // extern "C"
