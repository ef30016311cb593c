// "pipe", Max's pipe: numbers (or symbols) sent on after a delay, each input on its own, so
// many can wait at once. The arguments are the initial values of the slots, then the delay time
// (last): none is one int slot of 0 and 0 ms, one is the delay of one int slot. Each slot has
// an outlet, typed by its argument (int, float or symbol), and each slot after the first a cold
// inlet; the rightmost inlet takes the delay time. At the left inlet a number sets the first
// slot, a list the slots from the left, and both send the slots after the delay; a bang sends
// the stored slots again. "clear" and "stop" drop what waits, "flush" sends it now. The
// slots of one input go out right to left.
// Chosen here: a number for a symbol slot leaves it unchanged, and a symbol for a number slot
// is refused with an error. Not done: note values, and the attributes (delaytime, clock).
#include <cstdint>
#include <map>
#include <new>
#include <utility>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/rejected_message.h"
#include "builtins/time_args.h"
#include "builtins/outlet_message.h"

namespace maxhost_tool {

namespace {

struct PipeState {
    std::vector<t_atom> slots;
    std::vector<void *> outlets; // one per slot, left to right
    // What waits, by the time it is due, then by arrival.
    std::map<std::pair<double, std::uint64_t>, std::vector<t_atom>> waiting;
    std::uint64_t arrivals = 0;
};

struct t_pipe {
    t_object ob;
    long inlet;
    t_clock *clock;
    double time;
    PipeState *state;
};

t_class *pipe_class = nullptr;

void pipeSetTime(t_pipe *x, double ms) {
    x->time = ms > 0 ? ms : 0;
}

void pipeSend(t_pipe *x, const std::vector<t_atom> &values) {
    const auto &outlets = x->state->outlets;
    for (std::size_t i = values.size(); i-- > 0;) {
        const t_atom &a = values[i];
        if (a.a_type == A_LONG)
            outlet_int(outlets[i], a.a_w.w_long);
        else if (a.a_type == A_FLOAT)
            outlet_float(outlets[i], a.a_w.w_float);
        else {
            t_atom symbol = a;
            outlet_anything(outlets[i], gensym("symbol"), 1, &symbol);
        }
    }
}

void pipeSetClock(t_pipe *x) {
    if (x->state->waiting.empty())
        clock_unset(x->clock);
    else
        clock_fset(x->clock, x->state->waiting.begin()->first.first);
}

// Sends what is due by now (everything, for flush), earliest first. Each is taken off before
// it goes out, so what it leads to (a clear, more input) finds the pipe as it stands. Only what
// was waiting when the call began goes: an input that arrives meanwhile (a pipe corded into
// itself with a delay of 0) waits for the clock's next event, so that the scheduler sees every
// round and its loop limit ends a loop that would otherwise never leave this call.
void pipeSendDue(t_pipe *x, bool all) {
    double now;
    clock_getftime(&now);
    auto &waiting = x->state->waiting;
    const std::uint64_t arrivedBefore = x->state->arrivals;
    while (!waiting.empty() && (all || waiting.begin()->first.first <= now)) {
        if (waiting.begin()->first.second >= arrivedBefore) {
            // Due now but arrived during this call: the earliest left; the others come later.
            bool older = false;
            for (const auto &entry : waiting)
                if (entry.first.second < arrivedBefore && (all || entry.first.first <= now)) {
                    older = true;
                    break;
                }
            if (!older)
                break;
        }
        std::vector<t_atom> values = std::move(waiting.begin()->second);
        waiting.erase(waiting.begin());
        pipeSend(x, values);
    }
    pipeSetClock(x);
}

void pipe_tick(t_pipe *x) {
    pipeSendDue(x, false);
}

void pipeSchedule(t_pipe *x) {
    double now;
    clock_getftime(&now);
    try {
        x->state->waiting.emplace(std::make_pair(now + x->time, x->state->arrivals++),
                                  x->state->slots);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory: input dropped");
        return;
    }
    pipeSetClock(x);
}

// Stores a into slot i, converted to the slot's type; false (with an error) when it cannot be.
bool pipeStore(t_pipe *x, std::size_t i, const t_atom &a) {
    t_atom &slot = x->state->slots[i];
    const bool number = a.a_type == A_LONG || a.a_type == A_FLOAT;
    if (slot.a_type == A_SYM) {
        if (a.a_type == A_SYM)
            slot = a;
        return true;
    }
    if (!number) {
        object_error(&x->ob, "slot %ld takes a number", static_cast<long>(i + 1));
        return false;
    }
    if (slot.a_type == A_LONG)
        atom_setlong(&slot, atom_getlong(&a));
    else
        atom_setfloat(&slot, atom_getfloat(&a));
    return true;
}

void *pipe_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_pipe *>(object_alloc(pipe_class));
    if (!x)
        return nullptr;
    x->state = new (std::nothrow) PipeState();
    x->clock = clock_new(x, vortamax::HostMethod(pipe_tick));
    if (!x->state || !x->clock) {
        object_free(x);
        return nullptr;
    }
    const long plain = plainArgumentCount(ac, av);
    t_atom zero;
    atom_setlong(&zero, 0);
    double ms = 0;
    try {
        if (plain <= 1)
            x->state->slots.assign(1, zero);
        else
            x->state->slots.assign(av, av + plain - 1);
        x->state->outlets.resize(x->state->slots.size());
    } catch (const std::bad_alloc &) {
        object_free(x);
        return nullptr;
    }
    if (plain >= 1 && timeFromAtom(&x->ob, av[plain - 1], ms))
        pipeSetTime(x, ms);
    warnUnsupportedAttributes(&x->ob, ac, av);
    const long slots = static_cast<long>(x->state->slots.size());
    for (long i = slots; i >= 1; --i) // the rightmost inlet is the delay time
        proxy_new(x, i, &x->inlet);
    for (long i = slots; i-- > 0;) // outlet_new puts each new outlet leftmost
        x->state->outlets[static_cast<std::size_t>(i)] = outlet_new(x, nullptr);
    return x;
}

void pipe_free(t_pipe *x) {
    if (x->clock)
        freeobject(x->clock);
    delete x->state;
}

// The rightmost inlet takes only the delay time: any other message there is refused with its
// own line, and the methods below check for it first.
bool atTimeInlet(t_pipe *x) {
    return proxy_getinlet(&x->ob) == static_cast<long>(x->state->slots.size());
}

bool refusedAtTimeInlet(t_pipe *x, const char *selector) {
    if (!atTimeInlet(x))
        return false;
    rejectMessage(&x->ob, gensym(selector), "right");
    return true;
}

// Atoms into the slots from the inlet's own on; at the left inlet they are sent after the delay.
void pipeTake(t_pipe *x, long ac, const t_atom *av) {
    const long inlet = proxy_getinlet(&x->ob);
    const long slots = static_cast<long>(x->state->slots.size());
    for (long i = 0; i < ac && inlet + i < slots; ++i)
        if (!pipeStore(x, static_cast<std::size_t>(inlet + i), av[i]))
            return;
    if (inlet == 0)
        pipeSchedule(x);
}

void pipeNumber(t_pipe *x, const t_atom &a) {
    if (atTimeInlet(x))
        pipeSetTime(x, atom_getfloat(&a));
    else
        pipeTake(x, 1, &a);
}

void pipe_int(t_pipe *x, t_atom_long n) {
    t_atom a;
    atom_setlong(&a, n);
    pipeNumber(x, a);
}

void pipe_float(t_pipe *x, double f) {
    t_atom a;
    atom_setfloat(&a, f);
    pipeNumber(x, a);
}

void pipe_list(t_pipe *x, t_symbol *, long ac, t_atom *av) {
    if (!refusedAtTimeInlet(x, "list"))
        pipeTake(x, ac, av);
}

void pipe_symbol(t_pipe *x, t_symbol *s) {
    if (refusedAtTimeInlet(x, "symbol"))
        return;
    t_atom a;
    atom_setsym(&a, s);
    pipeTake(x, 1, &a);
}

// A bang sends the stored slots again; at a slot's inlet it does nothing.
void pipe_bang(t_pipe *x) {
    if (!refusedAtTimeInlet(x, "bang") && proxy_getinlet(&x->ob) == 0)
        pipeSchedule(x);
}

// "clear" and "stop" drop what waits.
void pipeClear(t_pipe *x, t_symbol *s) {
    if (refusedAtTimeInlet(x, s->s_name))
        return;
    x->state->waiting.clear();
    pipeSetClock(x);
}

void pipe_clear_message(t_pipe *x) {
    pipeClear(x, gensym("clear"));
}

void pipe_stop(t_pipe *x) {
    pipeClear(x, gensym("stop"));
}

void pipe_flush(t_pipe *x) {
    if (!refusedAtTimeInlet(x, "flush"))
        pipeSendDue(x, true);
}

void pipe_refuse(t_pipe *x, t_symbol *s, long, t_atom *) {
    rejectMessage(&x->ob, s, atTimeInlet(x) ? "right" : nullptr);
}

} // namespace

BuiltinClass builtinPipe() {
    return {{{"pipe", &pipe_class}},
            sizeof(t_pipe),
            pipe_new,
            pipe_free,
            {{"int", pipe_int, {A_LONG}},
             {"float", pipe_float, {A_FLOAT}},
             {"list", pipe_list, {A_GIMME}},
             {"symbol", pipe_symbol, {A_SYM}},
             {"bang", pipe_bang},
             {"clear", pipe_clear_message},
             {"stop", pipe_stop},
             {"flush", pipe_flush},
             {"anything", pipe_refuse, {A_GIMME}}}};
}

} // namespace maxhost_tool
