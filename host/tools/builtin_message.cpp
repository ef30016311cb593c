#include "builtin_message.h"

#include <cstring>
#include <limits>
#include <vector>

#include "ext.h"
#include "ext_obex.h"

namespace maxhost_tool {

namespace {

// Made by object_alloc, so zero-filled and never constructed: plain data only.
struct t_message_box {
    t_object ob;
    void *outlet;
    long count;
    t_atom *atoms;
};

t_class *message_class = nullptr;

void *message_new(t_symbol *, long ac, t_atom *av) {
    // Outlet calls count atoms in a short; a longer content could not be sent whole.
    if (ac > std::numeric_limits<short>::max()) {
        object_error(nullptr, "message: %ld atoms, at most %d fit in one message", ac,
                     std::numeric_limits<short>::max());
        return nullptr;
    }
    auto *x = static_cast<t_message_box *>(object_alloc(message_class));
    if (!x)
        return nullptr;
    if (ac > 0) {
        x->atoms = reinterpret_cast<t_atom *>(sysmem_newptr(sizeof(t_atom) * ac));
        if (!x->atoms) {
            object_error(&x->ob, "no memory for %ld atoms", ac);
            object_free(x);
            return nullptr;
        }
        std::memcpy(x->atoms, av, sizeof(t_atom) * ac);
        x->count = ac;
    }
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void message_free(t_message_box *x) {
    if (x->atoms)
        sysmem_freeptr(x->atoms);
}

// Sends a copy of the content: a message coming back into this box while the outlet
// delivers must not see the array change under it.
void message_output(t_message_box *x) {
    if (x->count == 0)
        return; // an empty message box sends nothing, as in Max
    std::vector<t_atom> atoms(x->atoms, x->atoms + x->count);
    const short n = static_cast<short>(atoms.size());
    const t_atom &first = atoms[0];
    if (first.a_type == A_SYM)
        outlet_anything(x->outlet, first.a_w.w_sym, n - 1, atoms.data() + 1);
    else if (n == 1 && first.a_type == A_LONG)
        outlet_int(x->outlet, first.a_w.w_long);
    else if (n == 1 && first.a_type == A_FLOAT)
        outlet_float(x->outlet, first.a_w.w_float);
    else
        outlet_list(x->outlet, gensym("list"), n, atoms.data());
}

void message_bang(t_message_box *x) { message_output(x); }
void message_int(t_message_box *x, t_atom_long) { message_output(x); }
void message_float(t_message_box *x, double) { message_output(x); }
void message_anything(t_message_box *x, t_symbol *, long, t_atom *) { message_output(x); }

} // namespace

void builtin_message_register() {
    if (message_class)
        return;
    t_class *c = class_new("message", reinterpret_cast<method>(message_new),
                           reinterpret_cast<method>(message_free), sizeof(t_message_box), nullptr,
                           A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(message_bang), "bang", 0);
    class_addmethod(c, reinterpret_cast<method>(message_int), "int", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(message_float), "float", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(message_anything), "list", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(message_anything), "anything", A_GIMME, 0);
    class_register(CLASS_BOX, c);
    message_class = c;
}

} // namespace maxhost_tool
