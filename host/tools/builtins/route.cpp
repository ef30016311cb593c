// "route", Max's route: one outlet per argument and one more on the right. A message whose
// selector is an argument (or, for an int, a float or a list, whose first number equals a
// number argument) goes out of that argument's outlet without it: the atoms after it as a
// message box would send them, or a bang when none are left. The first matching argument wins;
// a message that matches none goes out of the right outlet unchanged. A message at the right
// inlet replaces the first argument with its first atom.
// Chosen here: numbers match by value, so the argument 1 matches the float 1.0; the arguments
// are found through route_keys.h, one lookup per message however many there are. Not done:
// the "set" message of the left inlet.
#include <new>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/outlet_message.h"
#include "builtins/route_keys.h"
#include "builtins/selectors.h"

namespace maxhost_tool {

namespace {

struct t_route {
    t_object ob;
    long inlet;
    RouteKeys *keys;
    std::vector<void *> *outlets; // one per key, then the one for what matches none
};

t_class *route_class = nullptr;

bool isNumberAtom(const t_atom &a) {
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}

void *route_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_route *>(object_alloc(route_class));
    if (!x)
        return nullptr;
    x->keys = new (std::nothrow) RouteKeys();
    x->outlets = new (std::nothrow) std::vector<void *>();
    if (!x->keys || !x->outlets) {
        object_free(x);
        return nullptr;
    }
    try {
        x->keys->assign(av, plainArgumentCount(ac, av));
        x->outlets->resize(x->keys->size() + 1);
    } catch (const std::bad_alloc &) {
        object_free(x);
        return nullptr;
    }
    warnUnsupportedAttributes(&x->ob, ac, av);
    proxy_new(x, 1, &x->inlet);
    // outlet_new puts each new outlet leftmost, so the rightmost is made first.
    for (auto it = x->outlets->rbegin(); it != x->outlets->rend(); ++it)
        *it = outlet_new(x, nullptr);
    return x;
}

void route_free(t_route *x) {
    delete x->keys;
    delete x->outlets;
}

// Whether the message came in at the right inlet. The host writes 1 into x->inlet before
// every message there, and a message at the left inlet leaves it as it was, so only a 1 left
// there is asked about (a right-inlet message the host dropped on the way could have left it);
// it is put back to 0 each time, so the left inlet's messages, nearly all of them, need no call.
bool atRightInlet(t_route *x) {
    if (x->inlet == 0)
        return false;
    x->inlet = 0;
    return proxy_getinlet(&x->ob) == 1;
}

void routeAnything(t_route *x, t_symbol *s, long ac, t_atom *av) {
    if (atRightInlet(x)) {
        t_atom first;
        if (!isNumberOrList(s))
            atom_setsym(&first, s);
        else if (ac > 0)
            first = av[0];
        else
            return;
        x->keys->setFirst(first);
        return;
    }
    // Only a message that carries its number is matched by value: an "int" or "float" that
    // came with no atom (or with a symbol) has none to compare, and is left to its selector.
    const bool numeric = isNumberOrList(s) && ac > 0 && isNumberAtom(av[0]);
    const std::size_t i = numeric ? x->keys->matchNumber(av[0].a_type == A_LONG
                                                             ? static_cast<double>(av[0].a_w.w_long)
                                                             : av[0].a_w.w_float)
                                  : x->keys->matchSymbol(s);
    if (i == RouteKeys::kNone) {
        sendMessage(&x->ob, x->outlets->back(), s, ac, av);
        return;
    }
    void *out = (*x->outlets)[i];
    const long skip = numeric ? 1 : 0; // the matched number is the first atom
    if (ac - skip <= 0)
        outlet_bang(out);
    else
        sendAtoms(&x->ob, out, ac - skip, av + skip);
}

} // namespace

BuiltinClass builtinRoute() {
    return {{{"route", &route_class}},
            sizeof(t_route),
            route_new,
            route_free,
            openMethods(routeAnything)};
}

} // namespace maxhost_tool
