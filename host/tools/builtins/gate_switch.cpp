// "gate" and "switch", Max's message routers.
// gate N OPEN: the left inlet picks the open outlet (an int, a float truncated; 0 closes it;
// below 0 the leftmost, beyond N the rightmost), "bang" there sends the open outlet's number
// out of the left outlet; any message at the right inlet leaves the open outlet, or is dropped
// when the gate is closed. N is 1 and OPEN 0 by default.
// switch N OPEN: N data inlets to the right of the control inlet (2 by default); the control
// inlet opens one (its absolute value; beyond N the rightmost; 0 none), "bang" there sends the
// open inlet's number; a message at the open data inlet leaves the one outlet, the others are
// dropped.
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"
#include "builtins/rejected_message.h"
#include "builtins/outlet_message.h"

namespace maxhost_tool {

namespace {

constexpr long kMaxWays = 100; // Max's own bound on gate's outlets and switch's inlets

struct t_gate {
    t_object ob;
    long inlet;
    bool is_switch;
    long ways;
    long open;
    void *outlets[kMaxWays]; // gate: one per way; switch: outlets[0] only
};

t_class *gate_class = nullptr, *switch_class = nullptr;

long clampWays(t_atom_long n) {
    return n < 1 ? 1 : n > kMaxWays ? kMaxWays : static_cast<long>(n);
}

long picked(const t_gate *x, t_atom_long n) {
    if (x->is_switch && n < 0)
        n = -n;
    if (n < 0)
        return 1;
    return n > x->ways ? x->ways : static_cast<long>(n);
}

void *gate_new(t_symbol *s, long ac, t_atom *av) {
    const bool is_switch = s == gensym("switch");
    auto *x = static_cast<t_gate *>(object_alloc(is_switch ? switch_class : gate_class));
    if (!x)
        return nullptr;
    x->is_switch = is_switch;
    const long plain = plainArgumentCount(ac, av);
    warnUnsupportedAttributes(&x->ob, ac, av);
    x->ways = clampWays(plain > 0 ? longOf(av[0]) : (is_switch ? 2 : 1));
    if (plain > 0 && longOf(av[0]) != x->ways)
        object_warn(&x->ob, "%lld ways is out of range, %ld used",
                    static_cast<long long>(longOf(av[0])), x->ways);
    x->open = 0;
    if (plain > 1)
        x->open = longOf(av[1]) == 0 ? 0 : picked(x, longOf(av[1]));
    if (is_switch) {
        for (long i = x->ways; i >= 1; --i)
            proxy_new(x, i, &x->inlet);
        x->outlets[0] = outlet_new(x, nullptr);
    } else {
        proxy_new(x, 1, &x->inlet);
        for (long i = x->ways - 1; i >= 0; --i)
            x->outlets[i] = outlet_new(x, nullptr);
    }
    return x;
}

// The other inlets take messages of every selector and pass them on; the left inlet takes
// only what its methods below take, and refuses the rest with its own line.
void gateAnything(t_gate *x, t_symbol *s, long ac, t_atom *av) {
    const long inlet = proxy_getinlet(&x->ob);
    if (inlet == 0) {
        rejectMessage(&x->ob, s, "left");
        return;
    }
    if (x->open == 0)
        return;
    if (x->is_switch) {
        if (inlet == x->open)
            sendMessage(&x->ob, x->outlets[0], s, ac, av);
    } else {
        sendMessage(&x->ob, x->outlets[x->open - 1], s, ac, av);
    }
}

// A bang at the left inlet sends which one is open.
void gateBang(t_gate *x, t_symbol *s, long ac, t_atom *av) {
    if (proxy_getinlet(&x->ob) == 0)
        outlet_int(x->outlets[0], x->open);
    else
        gateAnything(x, s, ac, av);
}

// A number (a list: its first) at the left inlet picks the one open, 0 none. Taken with its
// atoms as they came, so that at another inlet it is passed on unchanged.
void gateNumber(t_gate *x, t_symbol *s, long ac, t_atom *av) {
    if (proxy_getinlet(&x->ob) != 0 || ac < 1 || !isNumberAtom(av[0])) {
        gateAnything(x, s, ac, av);
        return;
    }
    const t_atom_long n = longOf(av[0]);
    x->open = n == 0 ? 0 : picked(x, n);
}

} // namespace

BuiltinClass builtinGateSwitch() {
    return {{{"gate", &gate_class}, {"switch", &switch_class}},
            sizeof(t_gate),
            gate_new,
            nullptr,
            openMethods(gateAnything, {{"bang", gateBang, {A_GIMME}},
                                       {"int", gateNumber, {A_GIMME}},
                                       {"float", gateNumber, {A_GIMME}},
                                       {"list", gateNumber, {A_GIMME}}})};
}

} // namespace maxhost_tool
