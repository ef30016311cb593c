// Atom buffers changed and used as messages: atoms put before or after them or in their place,
// "#N" arguments filled in, written as text, and evaluated as a message box's contents are.
// The platform lists these calls without a word on them; each does what its name and its
// arguments say, the way the matching binbuf and message box calls behave.
#include "vortadsp/ShortCount.h"
#include "ext.h"
#include "ext_atombuf.h"
#include "ext_obex.h"
#include "ext_obex_util.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<t_atom> atomsOf(const t_atombuf *x) {
    if (!x || x->a_argc <= 0)
        return {};
    return std::vector<t_atom>(x->a_argv, x->a_argv + x->a_argc);
}

// s (when given) then the atoms.
std::vector<t_atom> message(t_symbol *s, long ac, const t_atom *av) {
    std::vector<t_atom> m;
    if (s) {
        t_atom a;
        atom_setsym(&a, s);
        m.push_back(a);
    }
    if (ac > 0 && av)
        m.insert(m.end(), av, av + ac);
    return m;
}

// *x is replaced by a buffer of these atoms, or kept when memory runs out.
void replaceWith(t_atombuf **x, const std::vector<t_atom> &atoms) {
    auto *made = static_cast<t_atombuf *>(
        atombuf_new(static_cast<long>(atoms.size()), const_cast<t_atom *>(atoms.data())));
    if (!made)
        return;
    atombuf_free(*x);
    *x = made;
}

// The argument a "$N" or "#N" stands for: N counts from 1; one past the arguments is 0, as
// a message box fills an argument it was not given.
t_atom argument(long n, long ac, const t_atom *av) {
    if (n >= 1 && n <= ac && av)
        return av[n - 1];
    t_atom zero;
    atom_setlong(&zero, 0);
    return zero;
}

// "$N" inside a symbol ("name$1"): the argument's text in its place.
t_symbol *fillSymbol(t_symbol *s, long ac, const t_atom *av) {
    std::string out;
    for (const char *p = s->s_name; *p; ++p) {
        if (*p == '$' && p[1] >= '1' && p[1] <= '9') {
            char *end = nullptr;
            const long n = std::strtol(p + 1, &end, 10);
            t_atom a = argument(n, ac, av);
            char *text = nullptr;
            long size = 0;
            atom_gettext(1, &a, &size, &text, OBEX_UTIL_ATOM_GETTEXT_SYM_NO_QUOTE);
            out += text ? text : "";
            if (text)
                sysmem_freeptr(text);
            p = end - 1;
        } else {
            out += *p;
        }
    }
    return gensym(out.c_str());
}

void *send(t_object *to, std::vector<t_atom> &m) {
    if (!to || m.empty())
        return nullptr;
    short count = 0;
    if (!vortadsp::FitsShortCount(m.size(), count)) {
        object_error(nullptr, "atombuf_eval: a message of %ld atoms is too long to send",
                     static_cast<long>(m.size()));
        return nullptr;
    }
    if (m[0].a_type == A_SYM)
        return typedmess(to, m[0].a_w.w_sym, static_cast<short>(count - 1), // fits, not a count cut
                         m.data() + 1);
    if (m.size() == 1)
        return typedmess(to, gensym(m[0].a_type == A_FLOAT ? "float" : "int"), 1, m.data());
    return typedmess(to, gensym("list"), count, m.data());
}

} // namespace

extern "C" {

void atombuf_append(t_atombuf **x, t_symbol *s, long ac, t_atom *av) {
    if (!x)
        return;
    std::vector<t_atom> atoms = atomsOf(*x);
    const std::vector<t_atom> more = message(s, ac, av);
    atoms.insert(atoms.end(), more.begin(), more.end());
    replaceWith(x, atoms);
}

void atombuf_prepend(t_atombuf **x, t_symbol *s, long ac, t_atom *av) {
    if (!x)
        return;
    std::vector<t_atom> atoms = message(s, ac, av);
    const std::vector<t_atom> old = atomsOf(*x);
    atoms.insert(atoms.end(), old.begin(), old.end());
    replaceWith(x, atoms);
}

void atombuf_replace(t_atombuf **x, t_symbol *s, long ac, t_atom *av) {
    if (x)
        replaceWith(x, message(s, ac, av));
}

// Each symbol "#N" (N from 1) becomes argument N, as an abstraction's box arguments fill
// its "#1", "#2"; the count of atoms replaced.
long atombuf_replacepoundargs(t_atombuf *x, long argc, t_atom *argv) {
    if (!x)
        return 0;
    long replaced = 0;
    for (long i = 0; i < x->a_argc; ++i) {
        t_atom &a = x->a_argv[i];
        if (a.a_type != A_SYM || a.a_w.w_sym->s_name[0] != '#')
            continue;
        char *end = nullptr;
        const long n = std::strtol(a.a_w.w_sym->s_name + 1, &end, 10);
        if (end == a.a_w.w_sym->s_name + 1 || *end != '\0' || n < 1)
            continue;
        a = argument(n, argc, argv);
        ++replaced;
    }
    return replaced;
}

// The atoms as text in the handle text (resized to hold it, with no closing zero), its length
// in *size; 1 when memory runs out (the handle as it was), else 0.
short atombuf_totext(t_atombuf *x, char **text, long *size) {
    if (!x || !text || !size)
        return 1;
    char *t = nullptr;
    long n = 0;
    if (atom_gettext(x->a_argc, x->a_argv, &n, &t, 0) != MAX_ERR_NONE)
        return 1;
    const long length = t ? static_cast<long>(std::strlen(t)) : 0;
    if (sysmem_resizehandle(text, static_cast<t_ptr_size>(length)) != MAX_ERR_NONE) {
        sysmem_freeptr(t);
        return 1;
    }
    if (length > 0)
        std::memcpy(*text, t, static_cast<size_t>(length));
    sysmem_freeptr(t);
    *size = length;
    return 0;
}

// As a message box sends its contents: "$N" (and "$N" in a symbol) filled from av, messages
// split at commas and sent to to, a semicolon starting a message to the receiver it names.
// The answer of the last message sent.
void *atombuf_eval(t_atombuf *x, long ac, t_atom *av, t_object *to) {
    if (!x)
        return nullptr;
    void *result = nullptr;
    t_object *target = to;
    bool named = false; // after a semicolon: the next symbol names the receiver
    std::vector<t_atom> m;
    auto flush = [&] {
        if (!m.empty())
            result = send(target, m);
        m.clear();
    };
    for (long i = 0; i < x->a_argc; ++i) {
        t_atom a = x->a_argv[i];
        if (a.a_type == A_COMMA) {
            flush();
            continue;
        }
        if (a.a_type == A_SEMI) {
            flush();
            named = true;
            continue;
        }
        if (a.a_type == A_DOLLAR)
            a = argument(static_cast<long>(a.a_w.w_long), ac, av);
        else if (a.a_type == A_DOLLSYM)
            atom_setsym(&a, fillSymbol(a.a_w.w_sym, ac, av));
        if (named) {
            named = false;
            target = a.a_type == A_SYM ? a.a_w.w_sym->s_thing : nullptr;
            if (!target)
                error("atombuf_eval: no receiver named %s",
                      a.a_type == A_SYM ? a.a_w.w_sym->s_name : "by a number");
            continue;
        }
        m.push_back(a);
    }
    flush();
    return result;
}

} // extern "C"
