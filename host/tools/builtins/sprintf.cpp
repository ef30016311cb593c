// "sprintf", Max's formatter. The arguments are the format, written as words ("sprintf %ld
// items" is the format "%ld items"), with a first word "symout" to send the text as one
// symbol. Each conversion has an inlet, left to right: %d %i %ld %x %X %o %c take an int (a
// float truncated), %f %e %g %E %G a float, %s a symbol (a number is written as text); flags,
// width and precision work as in C; %% is a percent sign. The left inlet stores its value and
// sends, the others store; "bang" sends; a list at the left inlet fills the inlets from it,
// then sends. Before a value comes, a number prints 0 and %s and %c nothing. The text goes
// out split into atoms as a message box would hold it, or as "symbol TEXT" with symout.
// Left out: %p, %n and the length modifiers other than l (h, ll, z...) are refused at
// creation with a message; a text longer than 4095 bytes is cut, with an error.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"
#include "builtins/outlet_message.h"
#include "text/box_text_atoms.h"

namespace maxhost_tool {

namespace {

enum class Kind { Int, Char, Float, Symbol };

struct Conversion {
    std::string before; // the literal text before it (%% already one %)
    std::string spec;   // "%5.2f", the length modifier removed
    Kind kind;
    t_atom value;
    bool given;
};

struct Format {
    std::vector<Conversion> conversions;
    std::string after;
};

struct t_sprintf {
    t_object ob;
    long inlet;
    void *outlet;
    bool symout;
    Format *format;
};

t_class *sprintf_class = nullptr;

// False with `error` for a conversion this object does not take.
bool parseFormat(const std::string &text, Format &out, std::string &error) {
    std::string literal;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            literal += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            literal += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && std::strchr("-+ #0", text[j]))
            ++j;
        while (j < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.'))
            ++j;
        std::string spec = text.substr(i, j - i);
        while (j < text.size() && text[j] == 'l')
            ++j;
        if (j >= text.size()) {
            error = "a conversion is not finished: " + text.substr(i);
            return false;
        }
        const char c = text[j];
        Kind kind;
        if (std::strchr("dixXo", c))
            kind = Kind::Int, spec += "ll";
        else if (c == 'u')
            kind = Kind::Int, spec += "ll";
        else if (c == 'c')
            kind = Kind::Char;
        else if (std::strchr("feEgG", c))
            kind = Kind::Float;
        else if (c == 's')
            kind = Kind::Symbol;
        else {
            error = std::string("the conversion %") + c + " is not supported";
            return false;
        }
        spec += c;
        Conversion conv{literal, spec, kind, {}, false};
        atom_setlong(&conv.value, 0);
        out.conversions.push_back(conv);
        literal.clear();
        i = j;
    }
    out.after = literal;
    return true;
}

void *sprintf_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_sprintf *>(object_alloc(sprintf_class));
    if (!x)
        return nullptr;
    x->format = new (std::nothrow) Format();
    if (!x->format) {
        object_free(x);
        return nullptr;
    }
    long plain = plainArgumentCount(ac, av), i = 0;
    x->symout =
        plain > 0 && av[0].a_type == A_SYM && !std::strcmp(av[0].a_w.w_sym->s_name, "symout");
    if (x->symout)
        ++i;
    std::string text;
    for (; i < plain; ++i) {
        char buf[64];
        const char *word = buf;
        if (av[i].a_type == A_SYM)
            word = av[i].a_w.w_sym->s_name;
        else if (av[i].a_type == A_LONG)
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(av[i].a_w.w_long));
        else
            std::snprintf(buf, sizeof buf, "%g", av[i].a_w.w_float);
        text += (text.empty() ? "" : " ") + std::string(word);
    }
    std::string error;
    try {
        if (!parseFormat(text, *x->format, error)) {
            object_error(&x->ob, "%s", error.c_str());
            object_free(x);
            return nullptr;
        }
    } catch (const std::bad_alloc &) {
        object_free(x);
        return nullptr;
    }
    warnUnsupportedAttributes(&x->ob, ac, av);
    for (long k = static_cast<long>(x->format->conversions.size()) - 1; k >= 1; --k)
        proxy_new(x, k, &x->inlet);
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void sprintf_free(t_sprintf *x) {
    delete x->format;
}

void appendConversion(std::string &text, const Conversion &c) {
    char buf[4096];
    buf[0] = '\0';
    switch (c.kind) {
    case Kind::Int:
        std::snprintf(buf, sizeof buf, c.spec.c_str(), static_cast<long long>(longOf(c.value)));
        break;
    case Kind::Char:
        if (c.given)
            std::snprintf(buf, sizeof buf, c.spec.c_str(), static_cast<int>(longOf(c.value)));
        break;
    case Kind::Float: std::snprintf(buf, sizeof buf, c.spec.c_str(), numberOf(c.value)); break;
    case Kind::Symbol: {
        std::string word;
        if (c.given) {
            char num[64];
            if (c.value.a_type == A_SYM)
                word = c.value.a_w.w_sym->s_name;
            else if (c.value.a_type == A_LONG)
                std::snprintf(num, sizeof num, "%lld", static_cast<long long>(c.value.a_w.w_long)),
                    word = num;
            else
                std::snprintf(num, sizeof num, "%g", c.value.a_w.w_float), word = num;
        }
        std::snprintf(buf, sizeof buf, c.spec.c_str(), word.c_str());
        break;
    }
    }
    text += buf;
}

void sprintfOutput(t_sprintf *x) {
    std::string text;
    for (const Conversion &c : x->format->conversions) {
        text += c.before;
        appendConversion(text, c);
    }
    text += x->format->after;
    if (text.size() > 4095) {
        object_error(&x->ob, "a text of %zu bytes cut to 4095", text.size());
        text.resize(4095);
    }
    const BuiltinSymbols &b = builtinSymbols();
    if (x->symout) {
        t_atom a;
        atom_setsym(&a, gensym(text.c_str()));
        outlet_anything(x->outlet, b.symbol, 1, &a);
        return;
    }
    std::vector<t_atom> atoms;
    std::string error;
    if (!boxTextAtoms(text, atoms, error)) {
        object_error(&x->ob, "the text %s cannot be read as atoms: %s", text.c_str(),
                     error.c_str());
        return;
    }
    sendItems(&x->ob, x->outlet, static_cast<long>(atoms.size()), atoms.data());
}

void sprintfStore(t_sprintf *x, long inlet, const t_atom &v) {
    std::vector<Conversion> &cs = x->format->conversions;
    if (inlet < 0 || inlet >= static_cast<long>(cs.size()))
        return;
    cs[static_cast<std::size_t>(inlet)].value = v;
    cs[static_cast<std::size_t>(inlet)].given = true;
}

// A bang at the left inlet formats the stored items again; at another inlet it does nothing.
void sprintfBang(t_sprintf *x) {
    if (proxy_getinlet(&x->ob) != 0)
        return;
    try {
        sprintfOutput(x);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory, bang dropped");
    }
}

void sprintfAnything(t_sprintf *x, t_symbol *s, long ac, t_atom *av) {
    const long inlet = proxy_getinlet(&x->ob);
    try {
        const long n = messageItems(s, ac, av, nullptr, 0);
        std::vector<t_atom> items(static_cast<std::size_t>(n));
        messageItems(s, ac, av, items.data(), n);
        for (long i = 0; i < n; ++i)
            sprintfStore(x, inlet + i, items[static_cast<std::size_t>(i)]);
        if (inlet == 0)
            sprintfOutput(x);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory, %s dropped", s->s_name);
    }
}

} // namespace

BuiltinClass builtinSprintf() {
    return {{{"sprintf", &sprintf_class}},
            sizeof(t_sprintf),
            sprintf_new,
            sprintf_free,
            openMethods(sprintfAnything, {{"bang", sprintfBang}})};
}

} // namespace maxhost_tool
