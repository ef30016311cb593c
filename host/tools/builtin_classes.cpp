/*
 * Registers the built-in classes once and gives them shared help with their creation arguments.
 * The arguments split at the first "@name" symbol: what comes before can be counted and copied to
 * a heap list, and each name found gets a warning.
 */
#include "builtin_classes.h"

#include <new>

#include "builtin_message.h"

namespace maxhost_tool {

void register_builtin_classes() {
    static bool done = false;
    if (done)
        return;
    // Set before the registrations run, so a call made during them returns at once.
    done = true;
    builtin_message_register();
    builtin_print_register();
    builtin_loadbang_register();
    builtin_loadmess_register();
    builtin_button_register();
    builtin_trigger_register();
    builtin_prepend_register();
    builtin_route_register();
    builtin_send_register();
    builtin_receive_register();
    builtin_number_register();
    builtin_toggle_register();
    builtin_pack_register();
    builtin_unpack_register();
    builtin_operators_register();
    builtin_int_float_register();
    builtin_select_register();
    builtin_gate_switch_register();
    builtin_counter_register();
    builtin_change_register();
    builtin_split_register();
    builtin_uzi_register();
    builtin_iter_register();
}

namespace {

bool is_attribute_name(const t_atom &a) {
    return a.a_type == A_SYM && a.a_w.w_sym->s_name[0] == '@' && a.a_w.w_sym->s_name[1] != '\0';
}

} // namespace

// Stops at the first name, so "1 2 @size 3" gives 2 and the 3 is not counted.
long plain_argument_count(long ac, const t_atom *av) {
    long n = 0;
    while (n < ac && !is_attribute_name(av[n]))
        ++n;
    return n;
}

// The caller owns the list. A zero or negative n gives an empty list, not null.
std::vector<t_atom> *new_atom_list(long n, const t_atom *av) {
    try {
        return new std::vector<t_atom>(av, av + (n > 0 ? n : 0));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void warn_unsupported_attributes(t_object *x, long ac, const t_atom *av) {
    for (long i = 0; i < ac; ++i)
        if (is_attribute_name(av[i]))
            object_warn(x, "attribute %s is not supported by this host's %s; ignored",
                        av[i].a_w.w_sym->s_name + 1, object_classname(x)->s_name);
}

} // namespace maxhost_tool
