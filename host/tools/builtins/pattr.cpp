// "pattr" and "autopattr", Max's pattr clients.
// pattr NAME keeps a value (an int, a float, a list or a symbol; nothing at first) under a
// name that pattrstorage knows it by: a number, list or symbol is stored and sent out of the
// left outlet, "bang" sends it; with "bindto BOX" it stands for that box of its patcher
// ("sub::box" for a box of the subpatcher sub): a value given to it also goes to the box
// through "setvalueof", and its value is the box's. With no NAME it is named u followed by a number.
// autopattr exposes the named boxes of its patcher (their scripting name, "varname") that
// answer "getvalueof" to the pattrstorage above it. "NAME VALUE..." gives that box a value,
// "getNAME" sends "NAME VALUE..." out of the right outlet, "getattributes" sends "attributes"
// and the names, "getstate" one "NAME VALUE..." line per box; bang, numbers and lists, and
// other messages, leave the third outlet unchanged.
// Left out: binding by the middle outlet's cord (bindto names the box instead), "autorestore"
// of values saved with the patch (a patch file here saves none), "autoname", priorities.
#include <cstddef>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"
#include "builtins/outlet_message.h"
#include "builtins/pattr_clients.h"
#include "session/box_directory.h"

namespace maxhost_tool {

namespace {

struct t_pattr {
    t_object ob;
    void *out_value, *out_bind, *out_dump;
    t_symbol *name;
    t_symbol *bindto;
    std::vector<t_atom> *value;
};

struct t_autopattr {
    t_object ob;
    void *out_bind, *out_left, *out_thru, *out_get;
    t_symbol *name;
};

t_class *pattr_class = nullptr, *autopattr_class = nullptr;

t_symbol *generatedName() {
    static long next = 0;
    char text[32];
    std::snprintf(text, sizeof text, "u%09ld", ++next);
    return gensym(text);
}

void *pattr_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_pattr *>(object_alloc(pattr_class));
    if (!x)
        return nullptr;
    x->value = new (std::nothrow) std::vector<t_atom>();
    if (!x->value) {
        object_free(x);
        return nullptr;
    }
    const long plain = plainArgumentCount(ac, av);
    x->name = plain > 0 && av[0].a_type == A_SYM ? av[0].a_w.w_sym : nullptr;
    x->bindto = builtinSymbols().empty;
    x->out_dump = outlet_new(x, nullptr);
    x->out_bind = outlet_new(x, nullptr);
    x->out_value = outlet_new(x, nullptr);
    processAttributeArguments(x, ac, av);
    if (!x->name || x->name == builtinSymbols().empty)
        x->name = generatedName();
    return x;
}

void pattr_free(t_pattr *x) {
    delete x->value;
}

t_object *boundObject(t_pattr *x) {
    if (x->bindto == builtinSymbols().empty)
        return nullptr;
    std::string path;
    for (const char *p = x->bindto->s_name; *p; ++p) {
        if (p[0] == ':' && p[1] == ':') {
            path += '/';
            ++p;
        } else {
            path += *p;
        }
    }
    t_object *o = directoryFind(patcherPrefix(&x->ob) + path);
    if (!o)
        object_error(&x->ob, "bindto: no box %s in its patcher", x->bindto->s_name);
    return o;
}

void pattrTake(t_pattr *x, long ac, t_atom *av) {
    try {
        x->value->assign(av, av + ac);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory, value not stored");
        return;
    }
    if (t_object *o = boundObject(x)) {
        if (!setValueOf(o, ac, av))
            object_error(&x->ob, "bindto: %s takes no value", x->bindto->s_name);
    }
    const std::vector<t_atom> v = *x->value;
    sendItems(&x->ob, x->out_value, static_cast<long>(v.size()), v.data());
}

// A bang sends the value, read from the bound object when there is one.
void pattrBang(t_pattr *x) {
    std::vector<t_atom> v = *x->value;
    if (t_object *o = boundObject(x))
        valueOf(o, v);
    sendItems(&x->ob, x->out_value, static_cast<long>(v.size()), v.data());
}

// Any other message is the new value, its selector first unless it is a plain value's.
void pattrAnything(t_pattr *x, t_symbol *s, long ac, t_atom *av) {
    t_atom items[256];
    long n = messageItems(s, ac, av, items, 256);
    if (n > 256) {
        object_error(&x->ob, "%s: more than 256 atoms, not stored", s->s_name);
        return;
    }
    pattrTake(x, n, items);
}

t_max_err pattrGetvalueof(t_pattr *x, long *ac, t_atom **av) {
    std::vector<t_atom> v = *x->value;
    if (t_object *o = boundObject(x))
        valueOf(o, v);
    return maxhost_hand_out_atoms(v.data(), static_cast<long>(v.size()), ac, av);
}

t_max_err pattrSetvalueof(t_pattr *x, long ac, t_atom *av) {
    if (ac > 0 && av)
        pattrTake(x, ac, av);
    return MAX_ERR_NONE;
}

void pattr_attributes(t_class *c) {
    t_symbol *sym = gensym("symbol");
    class_addattr(c, attr_offset_new("name", sym, 0, nullptr, nullptr, offsetof(t_pattr, name)));
    class_addattr(c,
                  attr_offset_new("bindto", sym, 0, nullptr, nullptr, offsetof(t_pattr, bindto)));
}

void *autopattr_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_autopattr *>(object_alloc(autopattr_class));
    if (!x)
        return nullptr;
    const long plain = plainArgumentCount(ac, av);
    x->name = plain > 0 && av[0].a_type == A_SYM ? av[0].a_w.w_sym : generatedName();
    x->out_get = outlet_new(x, nullptr);
    x->out_thru = outlet_new(x, nullptr);
    x->out_left = outlet_new(x, nullptr);
    x->out_bind = outlet_new(x, nullptr);
    warnUnsupportedAttributes(&x->ob, ac, av);
    return x;
}

void sendStateLine(t_autopattr *x, const PattrClient &c) {
    std::vector<t_atom> v;
    valueOf(c.object, v);
    sendAnything(&x->ob, x->out_get, gensym(c.name.c_str()), static_cast<long>(v.size()), v.data());
}

void autopattrAnything(t_autopattr *x, t_symbol *s, long ac, t_atom *av) {
    const std::vector<PattrClient> clients = autopattrClients(&x->ob);
    const std::string m = s->s_name;
    if (t_object *o = findClient(clients, m)) {
        setValueOf(o, ac, av);
        return;
    }
    if (m == "getattributes") {
        std::vector<t_atom> names(clients.size());
        for (std::size_t i = 0; i < clients.size(); ++i)
            atom_setsym(&names[i], gensym(clients[i].name.c_str()));
        sendAnything(&x->ob, x->out_get, gensym("attributes"), static_cast<long>(names.size()),
                     names.data());
        return;
    }
    if (m == "getstate") {
        for (const PattrClient &c : clients)
            sendStateLine(x, c);
        return;
    }
    if (m.compare(0, 3, "get") == 0) {
        for (const PattrClient &c : clients)
            if (c.name == m.substr(3)) {
                sendStateLine(x, c);
                return;
            }
    }
    sendMessage(&x->ob, x->out_thru, s, ac, av);
}

} // namespace

BuiltinClass builtinPattr() {
    BuiltinClass b{{{"pattr", &pattr_class}},
                   sizeof(t_pattr),
                   pattr_new,
                   pattr_free,
                   openMethods(pattrAnything, {{"bang", pattrBang},
                                               {"getvalueof", pattrGetvalueof, {A_CANT}},
                                               {"setvalueof", pattrSetvalueof, {A_CANT}}})};
    b.add_attributes = pattr_attributes;
    return b;
}

BuiltinClass builtinAutopattr() {
    return {{{"autopattr", &autopattr_class}},
            sizeof(t_autopattr),
            autopattr_new,
            nullptr,
            openMethods(autopattrAnything)};
}

} // namespace maxhost_tool
