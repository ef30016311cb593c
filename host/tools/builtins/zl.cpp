// "zl", Max's list processor, as "zl MODE" and as the classes "zl.MODE", with the modes group,
// iter, len, nth, join, reg, rev, slice, sub and sort. Any message counts as a list (its
// selector first). An int before the mode ("zl 10 group 3") is the maximum list length
// ("zlmaxsize", 256 by default, at most 32767): longer input is cut to it, with a warning once. The left inlet is
// hot; the right one sets the mode's argument or its second list; where both outlets send,
// the right one goes first. "zlclear" empties what is held; "mode NAME" changes the mode.
//   group N   collects items and sends them N at a time; bang sends and empties what is held
//   iter N    sends the list N items at a time
//   len       the number of items
//   nth N     item N (from 1) out of the left outlet, the list without it out of the right
//   join      the list followed by the right inlet's list
//   reg       the list is kept and sent; the right inlet keeps one silently; bang sends it
//   rev       the list reversed
//   slice N   the first N items out of the left outlet, the rest out of the right
//   sub       the position (from 1) of each place the right inlet's list starts in the list,
//             or 0 when it is nowhere
//   sort      numbers before symbols, ascending (descending when the argument is -1)
// A bang in another mode works on the last list again. One item goes out as an int, a float
// or "symbol S"; several as a message box sends them.
// Left out: the other modes (an unknown mode is refused at creation), "fuzzy", sort's second
// outlet, nth's and slice's negative positions.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

enum class Mode { Group, Iter, Len, Nth, Join, Reg, Rev, Slice, Sub, Sort, None };

struct ModeName {
    const char *name;
    Mode mode;
};
const ModeName kModes[] = {{"group", Mode::Group}, {"iter", Mode::Iter},   {"len", Mode::Len},
                           {"nth", Mode::Nth},     {"join", Mode::Join},   {"reg", Mode::Reg},
                           {"rev", Mode::Rev},     {"slice", Mode::Slice}, {"sub", Mode::Sub},
                           {"sort", Mode::Sort}};
constexpr int kModeCount = sizeof(kModes) / sizeof(kModes[0]);

t_class *zl_class = nullptr;
t_class *zl_mode_classes[kModeCount] = {};
// The "zl.MODE" names live as long as the classes.
std::string zl_names[kModeCount];

struct t_zl {
    t_object ob;
    long inlet;
    void *left, *right;
    Mode mode;
    t_atom_long number; // N of group, iter, nth, slice; the direction of sort
    t_atom_long zlmaxsize;
    bool warned_cut;
    std::vector<t_atom> *held; // group's items, reg's list, join's and sub's right list
    std::vector<t_atom> *last; // the last list, for a bang
};

Mode modeOf(t_symbol *s) {
    for (const ModeName &m : kModes)
        if (!std::strcmp(s->s_name, m.name))
            return m.mode;
    return Mode::None;
}

bool numberMode(Mode m) {
    return m == Mode::Group || m == Mode::Iter || m == Mode::Nth || m == Mode::Slice ||
           m == Mode::Sort;
}

void *zl_new(t_symbol *s, long ac, t_atom *av) {
    Mode mode = Mode::None;
    t_class *cls = zl_class;
    for (int i = 0; i < kModeCount; ++i)
        if (s == gensym(zl_names[i].c_str())) {
            mode = kModes[i].mode;
            cls = zl_mode_classes[i];
        }
    auto *x = static_cast<t_zl *>(object_alloc(cls));
    if (!x)
        return nullptr;
    x->held = new (std::nothrow) std::vector<t_atom>();
    x->last = new (std::nothrow) std::vector<t_atom>();
    if (!x->held || !x->last) {
        object_free(x);
        return nullptr;
    }
    x->zlmaxsize = 256;
    x->warned_cut = false;
    long plain = plainArgumentCount(ac, av), i = 0;
    if (cls == zl_class) {
        if (plain > 1 && av[0].a_type == A_LONG && av[1].a_type == A_SYM)
            x->zlmaxsize = av[i++].a_w.w_long;
        if (i < plain && av[i].a_type == A_SYM)
            mode = modeOf(av[i++].a_w.w_sym);
        if (mode == Mode::None) {
            object_error(&x->ob, "no mode, or one this host does not have");
            object_free(x);
            return nullptr;
        }
    }
    x->mode = mode;
    x->number =
        mode == Mode::Group || mode == Mode::Iter || mode == Mode::Nth || mode == Mode::Slice ? 1
                                                                                              : 0;
    if (numberMode(mode) && i < plain && isNumberAtom(av[i]))
        x->number = longOf(av[i++]);
    else if (i < plain)
        x->held->assign(av + i, av + plain);
    proxy_new(x, 1, &x->inlet);
    x->right = outlet_new(x, nullptr);
    x->left = outlet_new(x, nullptr);
    processAttributeArguments(x, ac, av);
    if (x->zlmaxsize < 1 || x->zlmaxsize > 32767) {
        object_warn(&x->ob, "zlmaxsize %lld is out of 1 to 32767; 256 used",
                    static_cast<long long>(x->zlmaxsize));
        x->zlmaxsize = 256;
    }
    return x;
}

void zl_free(t_zl *x) {
    delete x->held;
    delete x->last;
}

void send(t_zl *x, void *outlet, const std::vector<t_atom> &items) {
    sendItems(&x->ob, outlet, static_cast<long>(items.size()), items.data());
}

void zlList(t_zl *x, const std::vector<t_atom> &in) {
    std::vector<t_atom> &held = *x->held;
    const std::size_t n = in.size();
    switch (x->mode) {
    case Mode::Group: {
        const std::size_t size = x->number < 1 ? 1 : static_cast<std::size_t>(x->number);
        held.insert(held.end(), in.begin(), in.end());
        while (held.size() >= size) {
            const std::vector<t_atom> out(held.begin(), held.begin() + static_cast<long>(size));
            held.erase(held.begin(), held.begin() + static_cast<long>(size));
            send(x, x->left, out);
        }
        break;
    }
    case Mode::Iter: {
        const std::size_t size = x->number < 1 ? 1 : static_cast<std::size_t>(x->number);
        for (std::size_t i = 0; i < n; i += size)
            send(x, x->left,
                 std::vector<t_atom>(in.begin() + static_cast<long>(i),
                                     in.begin() + static_cast<long>(std::min(n, i + size))));
        break;
    }
    case Mode::Len: outlet_int(x->left, static_cast<t_atom_long>(n)); break;
    case Mode::Nth: {
        if (x->number < 1 || static_cast<std::size_t>(x->number) > n) {
            send(x, x->right, in);
            break;
        }
        const std::size_t k = static_cast<std::size_t>(x->number - 1);
        std::vector<t_atom> rest = in;
        rest.erase(rest.begin() + static_cast<long>(k));
        send(x, x->right, rest);
        send(x, x->left, std::vector<t_atom>(1, in[k]));
        break;
    }
    case Mode::Join: {
        std::vector<t_atom> out = in;
        out.insert(out.end(), held.begin(), held.end());
        send(x, x->left, out);
        break;
    }
    case Mode::Reg:
        held = in;
        send(x, x->left, in);
        break;
    case Mode::Rev: send(x, x->left, std::vector<t_atom>(in.rbegin(), in.rend())); break;
    case Mode::Slice: {
        const std::size_t k = x->number < 0 ? 0 : std::min(n, static_cast<std::size_t>(x->number));
        send(x, x->right, std::vector<t_atom>(in.begin() + static_cast<long>(k), in.end()));
        send(x, x->left, std::vector<t_atom>(in.begin(), in.begin() + static_cast<long>(k)));
        break;
    }
    case Mode::Sub: {
        auto same = [](const t_atom &a, const t_atom &b) {
            if (a.a_type == A_SYM || b.a_type == A_SYM)
                return a.a_type == b.a_type && a.a_w.w_sym == b.a_w.w_sym;
            return numberOf(a) == numberOf(b);
        };
        bool found = false;
        if (!held.empty())
            for (std::size_t i = 0; i + held.size() <= n; ++i)
                if (std::equal(held.begin(), held.end(), in.begin() + static_cast<long>(i), same)) {
                    outlet_int(x->left, static_cast<t_atom_long>(i + 1));
                    found = true;
                }
        if (!found)
            outlet_int(x->left, 0);
        break;
    }
    case Mode::Sort: {
        std::vector<t_atom> out = in;
        auto before = [](const t_atom &a, const t_atom &b) {
            if (a.a_type == A_SYM || b.a_type == A_SYM) {
                if (a.a_type != A_SYM || b.a_type != A_SYM)
                    return a.a_type != A_SYM; // numbers first
                return std::strcmp(a.a_w.w_sym->s_name, b.a_w.w_sym->s_name) < 0;
            }
            return numberOf(a) < numberOf(b);
        };
        std::stable_sort(out.begin(), out.end(), before);
        if (x->number == -1)
            std::reverse(out.begin(), out.end());
        send(x, x->left, out);
        break;
    }
    case Mode::None: break;
    }
}

void zlAnything(t_zl *x, t_symbol *s, long ac, t_atom *av) {
    const BuiltinSymbols &b = builtinSymbols();
    static t_symbol *const zlclear = gensym("zlclear"), *const mode = gensym("mode");
    const long inlet = proxy_getinlet(&x->ob);
    try {
        if (inlet == 0 && s == zlclear) {
            x->held->clear();
            return;
        }
        if (inlet == 0 && s == mode) {
            const Mode m = ac > 0 && av[0].a_type == A_SYM ? modeOf(av[0].a_w.w_sym) : Mode::None;
            if (m == Mode::None)
                object_error(&x->ob, "mode: no such mode here");
            else
                x->mode = m;
            return;
        }
        const long n = messageItems(s, ac, av, nullptr, 0);
        std::vector<t_atom> in(static_cast<std::size_t>(n));
        messageItems(s, ac, av, in.data(), n);
        if (static_cast<t_atom_long>(in.size()) > x->zlmaxsize) {
            if (!x->warned_cut)
                object_warn(&x->ob, "a list of %ld items cut to %lld (zlmaxsize)", n,
                            static_cast<long long>(x->zlmaxsize));
            x->warned_cut = true;
            in.resize(static_cast<std::size_t>(x->zlmaxsize));
        }
        if (inlet == 1) {
            if (numberMode(x->mode)) {
                if (!in.empty())
                    x->number = longOf(in[0]);
            } else {
                *x->held = in;
            }
            return;
        }
        if (s == b.bang) {
            if (x->mode == Mode::Group) {
                const std::vector<t_atom> out = *x->held;
                x->held->clear();
                send(x, x->left, out);
            } else if (x->mode == Mode::Reg) {
                const std::vector<t_atom> out = *x->held;
                send(x, x->left, out);
            } else {
                const std::vector<t_atom> again = *x->last;
                zlList(x, again);
            }
            return;
        }
        *x->last = in;
        zlList(x, in);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory, %s dropped", s->s_name);
    }
}

void zl_attributes(t_class *c) {
    class_addattr(c, attr_offset_new("zlmaxsize", gensym("long"), 0, nullptr, nullptr,
                                     offsetof(t_zl, zlmaxsize)));
}

} // namespace

BuiltinClass builtinZl() {
    std::vector<BuiltinName> names{{"zl", &zl_class}};
    for (int i = 0; i < kModeCount; ++i) {
        zl_names[i] = std::string("zl.") + kModes[i].name;
        names.push_back({zl_names[i].c_str(), &zl_mode_classes[i]});
    }
    BuiltinClass b{std::move(names), sizeof(t_zl), zl_new, zl_free, openMethods(zlAnything)};
    b.add_attributes = zl_attributes;
    return b;
}

} // namespace maxhost_tool
