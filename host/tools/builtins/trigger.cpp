// "trigger" ("t"), Max's trigger: one outlet per argument, and each message it receives goes
// out of every outlet, right to left, converted as the outlet's argument says:
//   i / int      an int: a number (a float truncated), the first atom of a list, else 0
//   f / float    a float, the same way
//   b / bang     a bang
//   l / list     a number or a list as a list; a bang stays a bang, another message as it is
//   s / symbol   "symbol S": S the selector, or the first atom of a list when it is a symbol;
//                a message with no symbol sends the empty symbol
//   a / anything the message as it came
//   a number     that number, whatever came; any other symbol: that message ("t b clear"
//                sends "clear" out of its right outlet)
// With no arguments it has two int outlets, as in Max.
#include <new>
#include <string>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/outlet_message.h"
#include "builtins/selectors.h"

namespace maxhost_tool {

namespace {

enum class Kind { Int, Float, Bang, List, Symbol, Anything, Constant };

struct Outlet {
    Kind kind;
    t_atom constant;
    void *outlet;
};

struct t_trigger {
    t_object ob;
    std::vector<Outlet> *outlets; // left to right
};

t_class *trigger_class = nullptr;
t_class *t_class_alias = nullptr;

Kind kindOf(const t_atom &a) {
    if (a.a_type != A_SYM)
        return Kind::Constant;
    const std::string s = a.a_w.w_sym->s_name;
    if (s == "i" || s == "int")
        return Kind::Int;
    if (s == "f" || s == "float")
        return Kind::Float;
    if (s == "b" || s == "bang")
        return Kind::Bang;
    if (s == "l" || s == "list")
        return Kind::List;
    if (s == "s" || s == "symbol")
        return Kind::Symbol;
    if (s == "a" || s == "anything")
        return Kind::Anything;
    return Kind::Constant;
}

void *trigger_new(t_symbol *s, long ac, t_atom *av) {
    t_class *cls = s == gensym("t") ? t_class_alias : trigger_class;
    auto *x = static_cast<t_trigger *>(object_alloc(cls));
    if (!x)
        return nullptr;
    x->outlets = new (std::nothrow) std::vector<Outlet>();
    if (!x->outlets) {
        object_free(x);
        return nullptr;
    }
    long plain = plainArgumentCount(ac, av);
    t_atom defaults[2];
    if (plain == 0) {
        atom_setsym(&defaults[0], gensym("i"));
        atom_setsym(&defaults[1], gensym("i"));
        av = defaults;
        plain = 2;
    } else {
        warnUnsupportedAttributes(&x->ob, ac, av);
    }
    try {
        for (long i = 0; i < plain; ++i)
            x->outlets->push_back(Outlet{kindOf(av[i]), av[i], nullptr});
    } catch (const std::bad_alloc &) {
        object_free(x);
        return nullptr;
    }
    // outlet_new puts each new outlet leftmost, so the rightmost is made first.
    for (auto it = x->outlets->rbegin(); it != x->outlets->rend(); ++it)
        it->outlet = outlet_new(x, nullptr);
    return x;
}

void trigger_free(t_trigger *x) {
    delete x->outlets;
}

// The message's first number, or 0.
t_atom firstNumber(t_symbol *s, long ac, const t_atom *av) {
    t_atom a;
    atom_setlong(&a, 0);
    const bool numeric = isNumberOrList(s);
    if (numeric && ac > 0 && (av[0].a_type == A_LONG || av[0].a_type == A_FLOAT))
        a = av[0];
    return a;
}

void sendAs(t_trigger *x, const Outlet &o, t_symbol *s, long ac, t_atom *av) {
    t_object *ob = &x->ob;
    switch (o.kind) {
    case Kind::Int: {
        const t_atom n = firstNumber(s, ac, av);
        outlet_int(o.outlet,
                   n.a_type == A_FLOAT ? static_cast<t_atom_long>(n.a_w.w_float) : n.a_w.w_long);
        break;
    }
    case Kind::Float: {
        const t_atom n = firstNumber(s, ac, av);
        outlet_float(o.outlet,
                     n.a_type == A_FLOAT ? n.a_w.w_float : static_cast<double>(n.a_w.w_long));
        break;
    }
    case Kind::Bang: outlet_bang(o.outlet); break;
    case Kind::List:
        if (s == selectors().int_ || s == selectors().float_)
            sendMessage(ob, o.outlet, selectors().list, ac, av);
        else
            sendMessage(ob, o.outlet, s, ac, av);
        break;
    case Kind::Symbol: {
        t_atom sym;
        const Selectors &k = selectors();
        atom_setsym(&sym, k.empty);
        if (s == k.symbol || s == k.list) {
            if (ac > 0 && av[0].a_type == A_SYM)
                sym = av[0];
        } else if (s != k.int_ && s != k.float_) {
            atom_setsym(&sym, s);
        }
        outlet_anything(o.outlet, k.symbol, 1, &sym);
        break;
    }
    case Kind::Anything: sendMessage(ob, o.outlet, s, ac, av); break;
    case Kind::Constant: sendAtoms(ob, o.outlet, 1, &o.constant); break;
    }
}

void triggerAnything(t_trigger *x, t_symbol *s, long ac, t_atom *av) {
    // What an outlet sets off may come back here; the outlets are fixed when the box is made
    // and never change, so the walk reads them in place (no copy per message).
    const std::vector<Outlet> &outlets = *x->outlets;
    for (size_t i = outlets.size(); i-- > 0;)
        sendAs(x, outlets[i], s, ac, av);
}

} // namespace

BuiltinClass builtinTrigger() {
    return {{{"trigger", &trigger_class}, {"t", &t_class_alias}},
            sizeof(t_trigger),
            trigger_new,
            trigger_free,
            openMethods(triggerAnything)};
}

} // namespace maxhost_tool
