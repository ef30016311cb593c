// "counter", Max's counter. Arguments: none (up, 0 to 2147483647), MAX, MIN MAX, or DIRECTION
// MIN MAX (0 up, 1 down, 2 up and down). A "bang" (or any number) at the left inlet sends the
// count and moves it on; counting up past the maximum wraps to the minimum, down past the
// minimum to the maximum, up-and-down turns at each limit. Inlets: 2 the direction (a bang
// reverses it), 3 the next count (a bang: the minimum), 4 the count, sent at once (a bang:
// the minimum, sent), 5 the maximum (a bang: the count set to the maximum and sent).
// Outlets, sent right to left before the count: 2 the underflow flag and 3 the overflow
// flag, 1 when the count sent is at the limit it counts towards and 0 on the next count
// after (with "carryflag" 1, a bang at the limit and nothing after), 4 the number of times
// the maximum was reached.
// Messages: "next" (as bang), "set N" and "goto N" (the next count), "jam N" (sends N at once,
// flags untouched), "min N", "max N", "setmin N" (the minimum, and the count set to it),
// "inc"/"dec" (one step up or down, sent), "up", "down", "updown", "reset" (the count set to
// the minimum), "carrybang", "carryint". Chosen here, the flag outlets being thinly
// documented: the meaning above. Left out: "compatmode", "state", "flags".
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_counter {
    t_object ob;
    long inlet;
    void *out_count, *out_under, *out_over, *out_carry;
    t_atom_long count, min, max, carries;
    long direction;  // 0 up, 1 down, 2 up and down
    bool going_down; // up and down: the way it goes now
    bool under_set, over_set;
    t_atom_long carryflag;
};

t_class *counter_class = nullptr;

void *counter_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_counter *>(object_alloc(counter_class));
    if (!x)
        return nullptr;
    const long plain = plainArgumentCount(ac, av);
    x->direction = 0;
    x->min = 0;
    x->max = 2147483647;
    if (plain == 1) {
        x->max = longOf(av[0]);
    } else if (plain == 2) {
        x->min = longOf(av[0]);
        x->max = longOf(av[1]);
    } else if (plain >= 3) {
        const t_atom_long d = longOf(av[0]);
        x->direction = d == 1 ? 1 : d == 2 ? 2 : 0;
        x->min = longOf(av[1]);
        x->max = longOf(av[2]);
    }
    x->going_down = x->direction == 1;
    x->count = x->direction == 1 ? x->max : x->min;
    x->carries = 0;
    x->under_set = x->over_set = false;
    x->carryflag = 0;
    for (long i = 4; i >= 1; --i)
        proxy_new(x, i, &x->inlet);
    x->out_carry = outlet_new(x, nullptr);
    x->out_over = outlet_new(x, nullptr);
    x->out_under = outlet_new(x, nullptr);
    x->out_count = outlet_new(x, nullptr);
    processAttributeArguments(x, ac, av);
    return x;
}

void flag(t_counter *x, void *out, bool at_limit, bool &was_set) {
    if (at_limit) {
        if (x->carryflag)
            outlet_bang(out);
        else
            outlet_int(out, 1);
    } else if (was_set && !x->carryflag) {
        outlet_int(out, 0);
    }
    was_set = at_limit;
}

// Sends v with its flags, then moves the count on from it.
void counterStep(t_counter *x) {
    const t_atom_long v = x->count;
    const bool down = x->direction == 1 || (x->direction == 2 && x->going_down);
    const bool at_max = !down && v >= x->max;
    const bool at_min = down && v <= x->min;
    if (x->direction == 2) {
        if (!x->going_down && v >= x->max)
            x->going_down = true;
        else if (x->going_down && v <= x->min)
            x->going_down = false;
    }
    if (x->direction == 2)
        x->count = x->going_down ? (v > x->min ? v - 1 : x->min) : (v < x->max ? v + 1 : x->max);
    else if (down)
        x->count = v <= x->min ? x->max : v - 1;
    else
        x->count = v >= x->max ? x->min : v + 1;
    if (at_max) {
        ++x->carries;
        outlet_int(x->out_carry, x->carries);
    }
    flag(x, x->out_over, at_max, x->over_set);
    flag(x, x->out_under, at_min, x->under_set);
    outlet_int(x->out_count, v);
}

void counter_bang(t_counter *x) {
    switch (proxy_getinlet(&x->ob)) {
    case 0: counterStep(x); break;
    case 1:
        x->direction = x->direction == 1 ? 0 : x->direction == 0 ? 1 : 2;
        x->going_down = !x->going_down;
        break;
    case 2: x->count = x->min; break;
    case 3:
        x->count = x->min;
        counterStep(x);
        break;
    default:
        x->count = x->max;
        counterStep(x);
        break;
    }
}

void counter_int(t_counter *x, t_atom_long n) {
    switch (proxy_getinlet(&x->ob)) {
    case 0: counterStep(x); break;
    case 1:
        x->direction = n == 1 ? 1 : n == 2 ? 2 : 0;
        x->going_down = x->direction == 1;
        break;
    case 2: x->count = n; break;
    case 3:
        x->count = n;
        counterStep(x);
        break;
    default: x->max = n; break;
    }
}

void counter_float(t_counter *x, double f) {
    counter_int(x, truncateLong(f));
}

t_atom_long firstLong(long ac, const t_atom *av, t_atom_long otherwise) {
    return ac > 0 ? longOf(av[0]) : otherwise;
}

void counter_next(t_counter *x) {
    counterStep(x);
}

// "set N" and "goto N": the next count, the minimum when no N is given.
void counter_set(t_counter *x, t_symbol *, long ac, t_atom *av) {
    x->count = firstLong(ac, av, x->min);
}

void counter_jam(t_counter *x, t_symbol *, long ac, t_atom *av) {
    const t_atom_long v = firstLong(ac, av, x->count);
    x->count = v;
    outlet_int(x->out_count, v);
    if (x->count == v) // the next bang counts on from it, unless the outlet changed it
        x->count =
            x->direction == 1 ? (v <= x->min ? x->max : v - 1) : (v >= x->max ? x->min : v + 1);
}

void counter_min(t_counter *x, t_atom_long n) {
    x->min = n;
}

// "max" alone is the largest count there is.
void counter_max(t_counter *x, t_symbol *, long ac, t_atom *av) {
    x->max = firstLong(ac, av, 2147483647);
}

void counter_setmin(t_counter *x, t_atom_long n) {
    x->min = n;
    x->count = x->min;
}

void counter_inc(t_counter *x) {
    const t_atom_long v = x->count;
    x->count = v >= x->max ? x->min : v + 1;
    outlet_int(x->out_count, x->count);
}

void counter_dec(t_counter *x) {
    const t_atom_long v = x->count;
    x->count = v <= x->min ? x->max : v - 1;
    outlet_int(x->out_count, x->count);
}

void counterDirection(t_counter *x, long direction) {
    x->direction = direction;
    x->going_down = x->direction == 1;
}

void counter_up(t_counter *x) {
    counterDirection(x, 0);
}

void counter_down(t_counter *x) {
    counterDirection(x, 1);
}

void counter_updown(t_counter *x) {
    counterDirection(x, 2);
}

void counter_reset(t_counter *x) {
    x->count = x->min;
}

void counter_carrybang(t_counter *x) {
    x->carryflag = 1;
}

void counter_carryint(t_counter *x) {
    x->carryflag = 0;
}

void counter_attributes(t_class *c) {
    class_addattr(c, attr_offset_new("carryflag", gensym("long"), 0, nullptr, nullptr,
                                     offsetof(t_counter, carryflag)));
}

} // namespace

BuiltinClass builtinCounter() {
    BuiltinClass b{{{"counter", &counter_class}},
                   sizeof(t_counter),
                   counter_new,
                   nullptr,
                   {{"bang", counter_bang},
                    {"int", counter_int, {A_LONG}},
                    {"float", counter_float, {A_FLOAT}},
                    {"next", counter_next},
                    {"set", counter_set, {A_GIMME}},
                    {"goto", counter_set, {A_GIMME}},
                    {"jam", counter_jam, {A_GIMME}},
                    {"min", counter_min, {A_DEFLONG}},
                    {"max", counter_max, {A_GIMME}},
                    {"setmin", counter_setmin, {A_DEFLONG}},
                    {"inc", counter_inc},
                    {"dec", counter_dec},
                    {"up", counter_up},
                    {"down", counter_down},
                    {"updown", counter_updown},
                    {"reset", counter_reset},
                    {"carrybang", counter_carrybang},
                    {"carryint", counter_carryint}}};
    b.add_attributes = counter_attributes;
    return b;
}

} // namespace maxhost_tool
