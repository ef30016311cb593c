/*
 * Turns creation arguments into typed slots, messages into flat lists of atoms and such lists back
 * into outlet messages, and passes a box's values to the preset store and its arguments to the
 * attribute parser. Selectors are compared as pointers with one shared table, which works because
 * gensym gives the same symbol for the same text. The type typedSlot gives a slot is what
 * convertToSlot later switches on.
 */
#include "builtins/builtin_values.h"

#include <cstring>

#include "builtins/outlet_message.h"
#include "vortadsp/ShortCount.h"

namespace maxhost_tool {

const BuiltinSymbols &builtinSymbols() {
    // The initialisers are positional, so their order must match the field order of
    // BuiltinSymbols.
    static const BuiltinSymbols s{gensym("bang"),       gensym("int"),        gensym("float"),
                                  gensym("list"),       gensym("symbol"),     gensym("anything"),
                                  gensym("set"),        gensym(""),           gensym("preset"),
                                  gensym("getvalueof"), gensym("setvalueof"), gensym("send"),
                                  gensym("nth"),        gensym("min"),        gensym("max")};
    return s;
}

t_atom typedSlot(const t_atom &argument) {
    // Starting from a copy lets numbers and unrecognised symbols through unchanged: 5 stays int 5
    // and "foo" stays "foo", while "i" becomes int 0.
    t_atom slot = argument;
    if (argument.a_type != A_SYM)
        return slot;
    const char *name = argument.a_w.w_sym->s_name;
    if (!std::strcmp(name, "i") || !std::strcmp(name, "int"))
        atom_setlong(&slot, 0);
    else if (!std::strcmp(name, "f") || !std::strcmp(name, "float"))
        atom_setfloat(&slot, 0.0);
    else if (!std::strcmp(name, "s") || !std::strcmp(name, "sym") || !std::strcmp(name, "symbol"))
        atom_setsym(&slot, builtinSymbols().empty);
    return slot;
}

void appendTypedSlots(long ac, const t_atom *av, std::vector<t_atom> &slots) {
    if (ac == 0) {
        t_atom zero;
        atom_setlong(&zero, 0);
        slots.assign(2, zero);
    }
    for (long i = 0; i < ac; ++i)
        slots.push_back(typedSlot(av[i]));
}

t_atom convertToSlot(const t_atom &slot, const t_atom &value) {
    t_atom out;
    // The slot supplies only its type: 3.7 put into an int slot holding 9 gives 3.
    switch (slot.a_type) {
    case A_LONG: atom_setlong(&out, longOf(value)); break;
    case A_FLOAT: atom_setfloat(&out, numberOf(value)); break;
    default:
        atom_setsym(&out, value.a_type == A_SYM ? value.a_w.w_sym : builtinSymbols().empty);
        break;
    }
    return out;
}

long messageItems(t_symbol *s, long ac, const t_atom *av, t_atom *out, long room) {
    const BuiltinSymbols &b = builtinSymbols();
    long n = 0;
    // Counts every atom even when it no longer fits, so a call with a null out and room 0 measures
    // the message and a second call fills a buffer of that size. "foo 1 2" counts 3, "list 1 2"
    // counts 2.
    auto put = [&](const t_atom &a) {
        if (n < room)
            out[n] = a;
        ++n;
    };
    if (s == b.bang)
        return 0;
    if (s != b.int_ && s != b.float_ && s != b.list && s != b.symbol) {
        t_atom sel;
        atom_setsym(&sel, s);
        put(sel);
    }
    for (long i = 0; i < ac; ++i)
        put(av[i]);
    return n;
}

void sendItems(t_object *owner, void *outlet, long ac, const t_atom *av) {
    if (ac == 1 && av[0].a_type == A_SYM)
        outlet_anything(outlet, builtinSymbols().symbol, 1, const_cast<t_atom *>(av));
    else
        sendAtoms(owner, outlet, ac, av);
}

void presetLine(t_object *x, t_symbol *selector, long ac, const t_atom *av) {
    void *store = gensym("_preset")->s_thing;
    if (!store)
        return;
    constexpr long kRoom = 256; // the built-ins' values are short; a longer one is refused
    // Refusing here keeps the copy below inside line: 256 atoms fill all 259 entries, three of
    // them the header.
    if (ac > kRoom) {
        object_error(x, "preset: a value of %ld atoms is more than %ld, not stored", ac, kRoom);
        return;
    }
    t_atom line[3 + kRoom];
    const long n = ac;
    atom_setobj(&line[0], x);
    atom_setsym(&line[1], object_classname(x));
    atom_setsym(&line[2], selector);
    for (long i = 0; i < n; ++i)
        line[3 + i] = av[i];
    short count = 0;
    if (vortadsp::FitsShortCount(3 + n, count)) // at most 3 + kRoom
        binbuf_insert(store, nullptr, count, line);
}

void processAttributeArguments(void *x, long ac, t_atom *av) {
    short n = 0;
    if (!vortadsp::FitsShortCount(ac < 0 ? 0 : ac, n)) {
        object_error(static_cast<t_object *>(x),
                     "%ld arguments: only the first %ld are read for attributes", ac,
                     vortadsp::kMaxShortCount);
        // With 40000 arguments n becomes 32767; a negative count was already taken as 0 above.
        n = SHRT_MAX;
    }
    attr_args_process(x, n, av);
}

} // namespace maxhost_tool
