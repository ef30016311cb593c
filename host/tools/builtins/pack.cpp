// "pack" and "pak", Max's list builders: one inlet per slot, each slot typed by its argument
// (an int, a float, a symbol; "i", "f", "s" for an int 0, a float 0. and an empty symbol; no
// arguments: two int slots of 0). A value is converted to its slot's type (see
// convertToSlot). pack sends the list when its left inlet gets a value (the others only
// store), pak whenever any inlet gets one. A list (or any message: its selector is its first
// item) fills the slots from the inlet it reaches rightward, extra items dropped, then sends as
// that inlet would. "bang" sends the list; "set" (pak, any inlet) stores without output;
// "nth N" sends the item of slot N (1-based); "send NAME" sends the list to the receivers of
// NAME instead of the outlet. The list goes out as a message box would send it: a first symbol
// is the selector.
// Left out: the limit of 250 items of old Max (slots are as many as the arguments).
#include <new>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"
#include "session/named_receivers.h"
#include "builtins/outlet_message.h"

namespace maxhost_tool {

namespace {

struct t_pack {
    t_object ob;
    long inlet;
    bool every_inlet_hot; // pak
    void *outlet;
    std::vector<t_atom> *slots;
};

t_class *pack_class = nullptr;
t_class *pak_class = nullptr;

void *pack_new(t_symbol *s, long ac, t_atom *av) {
    const bool pak = s == gensym("pak");
    auto *x = static_cast<t_pack *>(object_alloc(pak ? pak_class : pack_class));
    if (!x)
        return nullptr;
    x->every_inlet_hot = pak;
    x->slots = new (std::nothrow) std::vector<t_atom>();
    if (!x->slots) {
        object_free(x);
        return nullptr;
    }
    const long plain = plainArgumentCount(ac, av);
    warnUnsupportedAttributes(&x->ob, ac, av);
    try {
        appendTypedSlots(plain, av, *x->slots);
        for (std::size_t i = x->slots->size() - 1; i >= 1; --i)
            proxy_new(x, static_cast<long>(i), &x->inlet);
    } catch (const std::bad_alloc &) {
        object_free(x);
        return nullptr;
    }
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void pack_free(t_pack *x) {
    delete x->slots;
}

void packOutput(t_pack *x) {
    sendAtoms(&x->ob, x->outlet, static_cast<long>(x->slots->size()), x->slots->data());
}

// Stores the message's items from `inlet` rightward, then sends when that inlet is hot.
void packStore(t_pack *x, long inlet, t_symbol *s, long ac, const t_atom *av, bool output) {
    std::vector<t_atom> &slots = *x->slots;
    const long n = static_cast<long>(slots.size());
    t_atom items[256];
    long count = messageItems(s, ac, av, items, 256);
    if (count > 256)
        count = 256;
    for (long i = 0; i < count && inlet + i < n; ++i)
        slots[inlet + i] = convertToSlot(slots[inlet + i], items[i]);
    if (output && (inlet == 0 || x->every_inlet_hot))
        packOutput(x);
}

// Any message is stored from its inlet's slot on, its selector the first item unless it is
// a plain value's; at the left inlet (pak: at any) the slots are then sent.
void packAnything(t_pack *x, t_symbol *s, long ac, t_atom *av) {
    packStore(x, proxy_getinlet(&x->ob), s, ac, av, true);
}

// A bang sends the slots from the left inlet (pak: from any).
void packBang(t_pack *x) {
    if (proxy_getinlet(&x->ob) == 0 || x->every_inlet_hot)
        packOutput(x);
}

// pak's "set ATOMS" stores without sending; pack stores "set" as an item, as any other word.
void packSet(t_pack *x, t_symbol *s, long ac, t_atom *av) {
    if (x->every_inlet_hot)
        packStore(x, proxy_getinlet(&x->ob), builtinSymbols().list, ac, av, false);
    else
        packAnything(x, s, ac, av);
}

// "nth N" at the left inlet sends slot N; at another inlet it is stored as any other message.
void packNth(t_pack *x, t_symbol *s, long ac, t_atom *av) {
    if (proxy_getinlet(&x->ob) != 0) {
        packAnything(x, s, ac, av);
        return;
    }
    const BuiltinSymbols &b = builtinSymbols();
    const t_atom_long k = ac > 0 ? longOf(av[0]) : 0;
    if (k < 1 || k > static_cast<t_atom_long>(x->slots->size()))
        object_error(&x->ob, "nth: no slot %lld", static_cast<long long>(k));
    else if ((*x->slots)[static_cast<std::size_t>(k - 1)].a_type == A_SYM)
        outlet_anything(x->outlet, b.symbol, 1, &(*x->slots)[static_cast<std::size_t>(k - 1)]);
    else
        sendAtoms(&x->ob, x->outlet, 1, &(*x->slots)[static_cast<std::size_t>(k - 1)]);
}

// "send NAME" at the left inlet sends the slots to the receivers of NAME; at another inlet it
// is stored as any other message.
void packSend(t_pack *x, t_symbol *s, long ac, t_atom *av) {
    if (proxy_getinlet(&x->ob) != 0) {
        packAnything(x, s, ac, av);
        return;
    }
    if (ac < 1 || av[0].a_type != A_SYM) {
        object_error(&x->ob, "send: no receiver name");
        return;
    }
    std::vector<t_atom> &slots = *x->slots;
    if (slots[0].a_type == A_SYM)
        receiversDeliver(av[0].a_w.w_sym, slots[0].a_w.w_sym, static_cast<long>(slots.size() - 1),
                         slots.data() + 1);
    else
        receiversDeliver(av[0].a_w.w_sym, builtinSymbols().list, static_cast<long>(slots.size()),
                         slots.data());
}

} // namespace

BuiltinClass builtinPack() {
    return {{{"pack", &pack_class}, {"pak", &pak_class}},
            sizeof(t_pack),
            pack_new,
            pack_free,
            openMethods(packAnything, {{"bang", packBang},
                                       {"set", packSet, {A_GIMME}},
                                       {"nth", packNth, {A_GIMME}},
                                       {"send", packSend, {A_GIMME}}})};
}

} // namespace maxhost_tool
