// "message", Max's message box. What it does:
//   - its content is the atoms it was made with; a bang (or a click) sends the content, and
//     any other message to the left inlet sends it with "$1" ... "$9" replaced by the
//     message's atoms (the selector of a message such as "foo 1" is $1; a "$N" beyond the
//     atoms that came is 0);
//   - commas separate messages, sent one after the other; a semicolon starts a message to a
//     named receiver, its first atom the name, and the commas after it go on to that receiver;
//   - "set ATOMS" replaces the content without sending it, "append ATOMS" and
//     "prepend ATOMS" add to its end or start; anything at the right inlet replaces the
//     content with the whole message, without sending.
// Not done: Max types commas, semicolons and dollars apart from the symbols "," ";" "$1"; here
// the symbols are the separators and dollars, so an escaped "\," in a box text separates too.
// "$N" is replaced only as a whole atom, not inside a symbol such as "x$1".
#include <algorithm>
#include <new>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/outlet_message.h"
#include "builtins/selectors.h"
#include "session/named_receivers.h"

namespace maxhost_tool {

namespace {

// Made by object_alloc, so zero-filled and never constructed: plain data only, the content
// held through a pointer.
struct t_message_box {
    t_object ob;
    void *outlet;
    long inlet;
    std::vector<t_atom> *content;
};

t_class *message_class = nullptr;

// 1 to 9 for the symbols "$1" ... "$9", else 0.
int dollarIndex(const t_atom &a) {
    if (a.a_type != A_SYM)
        return 0;
    const char *s = a.a_w.w_sym->s_name;
    return s[0] == '$' && s[1] >= '1' && s[1] <= '9' && s[2] == '\0' ? s[1] - '0' : 0;
}

// The separators, interned once rather than looked up for every atom of every message.
t_symbol *comma() {
    static t_symbol *const s = gensym(",");
    return s;
}
t_symbol *semicolon() {
    static t_symbol *const s = gensym(";");
    return s;
}

bool isSeparator(const t_atom &a, t_symbol *which) {
    return a.a_type == A_SYM && a.a_w.w_sym == which;
}

void *message_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_message_box *>(object_alloc(message_class));
    if (!x)
        return nullptr;
    x->content = new (std::nothrow) std::vector<t_atom>();
    if (!x->content) {
        object_free(x);
        return nullptr;
    }
    try {
        x->content->assign(av, av + (ac > 0 ? ac : 0));
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "no memory for %ld atoms", ac);
        object_free(x);
        return nullptr;
    }
    proxy_new(x, 1, &x->inlet);
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void message_free(t_message_box *x) {
    delete x->content;
}

// One comma-separated part (count atoms of the box's own copy of its content), its dollars
// replaced in place, to the outlet or to the receivers of `to`.
void sendPart(t_message_box *x, t_symbol *to, t_atom *part, long count, long ac, const t_atom *av) {
    t_atom zero;
    atom_setlong(&zero, 0);
    for (long i = 0; i < count; ++i)
        if (const int n = dollarIndex(part[i]))
            part[i] = n <= ac ? av[n - 1] : zero;
    if (count == 0)
        return;
    if (!to) {
        sendAtoms(&x->ob, x->outlet, count, part);
        return;
    }
    t_symbol *s;
    long n = count;
    t_atom *rest = part;
    if (part[0].a_type == A_SYM) {
        s = part[0].a_w.w_sym;
        ++rest;
        --n;
    } else {
        const Selectors &k = selectors();
        s = n == 1 ? (part[0].a_type == A_LONG ? k.int_ : k.float_) : k.list;
    }
    receiversDeliver(to, s, n, rest);
}

// Sends a copy of the content: a message coming back into this box while the outlet
// delivers may change the content, and must not change it under this loop.
// The copy is on the stack for every ordinary content (AtomScratch), and each part is a range
// of it: nothing is allocated per message.
void messageOutput(t_message_box *x, long ac, const t_atom *av) {
    const long size = static_cast<long>(x->content->size());
    AtomScratch copy(size);
    t_atom *content = copy.data();
    std::copy(x->content->begin(), x->content->end(), content);
    t_symbol *to = nullptr; // null: the outlet
    long start = 0;         // where the current part begins
    for (long i = 0; i <= size; ++i) {
        const bool end = i == size;
        if (!end && !isSeparator(content[i], comma()) && !isSeparator(content[i], semicolon()))
            continue;
        sendPart(x, to, content + start, i - start, ac, av);
        start = i + 1;
        if (end || isSeparator(content[i], comma()))
            continue;
        // After a semicolon: the receiver's name, which may itself be a dollar.
        if (i + 1 == size)
            break;
        t_atom name = content[++i];
        start = i + 1;
        // A dollar beyond the atoms that came is 0 here as everywhere, which names nobody.
        if (const int n = dollarIndex(name)) {
            if (n <= ac)
                name = av[n - 1];
            else
                atom_setlong(&name, 0);
        }
        if (name.a_type != A_SYM || isSeparator(name, comma()) || isSeparator(name, semicolon())) {
            object_error(&x->ob, "a semicolon must be followed by the name of a receiver");
            return;
        }
        to = name.a_w.w_sym;
    }
}

// The content sent with the message's atoms, or a report when a copy finds no memory.
void outputOrReport(t_message_box *x, long ac, const t_atom *av) {
    try {
        messageOutput(x, ac, av);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "no memory for the message");
    }
}

void messageAnything(t_message_box *x, t_symbol *s, long ac, t_atom *av) {
    if (proxy_getinlet(&x->ob) == 1) {
        try {
            std::vector<t_atom> atoms = messageAtoms(s, ac, av);
            x->content->swap(atoms);
        } catch (const std::bad_alloc &) {
            object_error(&x->ob, "no memory for the message");
        }
        return;
    }
    if (s == selectors().bang && ac == 0) {
        outputOrReport(x, 0, nullptr);
        return;
    }
    // The message's atoms as messageAtoms gives them, on the stack.
    const bool selector = selectorIsAtom(s, ac, av);
    const long count = (selector ? 1 : 0) + (ac > 0 ? ac : 0);
    try {
        AtomScratch atoms(count);
        long n = 0;
        if (selector)
            atom_setsym(&atoms.data()[n++], s);
        if (ac > 0)
            std::copy(av, av + ac, atoms.data() + n);
        messageOutput(x, count, atoms.data());
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "no memory for the message");
    }
}

// set, append and prepend change the content from either inlet; at the right inlet they are
// the whole new content, like any other message there.
void messageEdit(t_message_box *x, t_symbol *s, long ac, t_atom *av) {
    if (proxy_getinlet(&x->ob) == 1) {
        messageAnything(x, s, ac, av);
        return;
    }
    try {
        static t_symbol *const set = gensym("set");
        static t_symbol *const append = gensym("append");
        std::vector<t_atom> &c = *x->content;
        if (s == set)
            c.assign(av, av + ac);
        else if (s == append)
            c.insert(c.end(), av, av + ac);
        else
            c.insert(c.begin(), av, av + ac);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "no memory for %ld more atoms", ac);
    }
}

void messageClick(t_message_box *x) {
    outputOrReport(x, 0, nullptr);
}

} // namespace

BuiltinClass builtinMessage() {
    return {{{"message", &message_class}},
            sizeof(t_message_box),
            message_new,
            message_free,
            openMethods(messageAnything, {{"set", messageEdit, {A_GIMME}},
                                          {"append", messageEdit, {A_GIMME}},
                                          {"prepend", messageEdit, {A_GIMME}},
                                          {kClickSelector, messageClick, {A_CANT}}})};
}

} // namespace maxhost_tool
