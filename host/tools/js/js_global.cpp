// Global: properties shared by every box's script under one namespace, new Global("ns").
// Each box runs in an engine of its own, so a property's value is kept by the host as JSON
// text and read back as a new value: numbers, strings, booleans, arrays and plain objects
// are shared; a function or other value that has no JSON form is refused with an error.
// Changing an array read from a Global changes that copy only; assigning it back shares it.
// Max's messages to the namespace, "; ns PROP VALUES" (sets PROP) and "; ns sendnamed PROP
// RECEIVER" (sends PROP's value to the receive boxes of RECEIVER), work as in Max; so does
// the method sendnamed(RECEIVER, PROP).
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "js/js_api.h"
#include "js/js_class_names.h"
#include "js/js_values.h"
#include "session/named_receivers.h"
#include "text/json_text.h"

namespace maxhost_tool {

namespace {

constexpr const char *kNamespaceProperty = MAXHOST_JS_HIDDEN("namespace");

using Properties = std::map<std::string, std::string>; // name -> JSON text

std::map<std::string, Properties> &namespaces() {
    static std::map<std::string, Properties> all;
    return all;
}

// The JSON text of one atom, or of several as an array.
std::string jsonOfAtoms(long ac, const t_atom *av);

void sendProperty(const std::string &ns, t_symbol *property, t_symbol *receiver);

// "; ns PROP VALUES" and "; ns sendnamed PROP RECEIVER".
void namespaceReceive(void *ctx, t_symbol *s, long ac, t_atom *av) {
    const std::string &ns = *static_cast<const std::string *>(ctx);
    if (s == gensym("sendnamed")) {
        if (ac >= 2 && av[0].a_type == A_SYM && av[1].a_type == A_SYM)
            sendProperty(ns, av[0].a_w.w_sym, av[1].a_w.w_sym);
        else
            object_error(nullptr, "Global %s: sendnamed needs a property and a receiver",
                         ns.c_str());
        return;
    }
    namespaces()[ns][s->s_name] = jsonOfAtoms(ac, av);
}

Properties &propertiesOf(const std::string &ns) {
    auto found = namespaces().find(ns);
    if (found != namespaces().end())
        return found->second;
    Properties &made = namespaces()[ns];
    // The key of the map lives as long as the host: the receiver's context.
    const std::string &key = namespaces().find(ns)->first;
    receiver_add(gensym(ns.c_str()), const_cast<std::string *>(&key), namespaceReceive);
    return made;
}

std::string jsonString(const char *s) {
    std::string out = "\"";
    for (const char *p = s; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\')
            out += '\\', out += static_cast<char>(c);
        else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

std::string jsonOfAtom(const t_atom &a) {
    char text[64];
    switch (a.a_type) {
    case A_LONG:
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(a.a_w.w_long));
        return text;
    case A_FLOAT: std::snprintf(text, sizeof text, "%.17g", a.a_w.w_float); return text;
    case A_SYM: return jsonString(a.a_w.w_sym->s_name);
    default: return "null";
    }
}

std::string jsonOfAtoms(long ac, const t_atom *av) {
    if (ac == 1)
        return jsonOfAtom(av[0]);
    std::string out = "[";
    for (long i = 0; i < ac; ++i)
        out += (i ? "," : "") + jsonOfAtom(av[i]);
    return out + "]";
}

// The atoms of a property's value, as outlet() would send it: an array's items (one level),
// a whole number an int, a boolean 1 or 0; an object or nested array as its JSON text.
void appendJsonAtom(const Json &v, std::vector<t_atom> &atoms) {
    t_atom a;
    if (v.is_number_integer())
        atom_setlong(&a, v.get<t_atom_long>());
    else if (v.is_number())
        atom_setfloat(&a, v.get<double>());
    else if (v.is_boolean())
        atom_setlong(&a, v.get<bool>() ? 1 : 0);
    else if (v.is_string())
        atom_setsym(&a, gensym(v.get<std::string>().c_str()));
    else if (v.is_null())
        return;
    else
        atom_setsym(&a, gensym(v.dump().c_str()));
    atoms.push_back(a);
}

std::vector<t_atom> atomsOfJson(const std::string &json) {
    std::vector<t_atom> atoms;
    const Json v = Json::parse(json, nullptr, false);
    if (v.is_array())
        for (const Json &item : v)
            appendJsonAtom(item, atoms);
    else
        appendJsonAtom(v, atoms);
    return atoms;
}

void sendProperty(const std::string &ns, t_symbol *property, t_symbol *receiver) {
    const Properties &props = propertiesOf(ns);
    const auto it = props.find(property->s_name);
    if (it == props.end()) {
        object_error(nullptr, "Global %s: no property %s to send", ns.c_str(), property->s_name);
        return;
    }
    std::vector<t_atom> atoms = atomsOfJson(it->second);
    long ac;
    const t_atom *av;
    t_symbol *s = messageOf(atoms, ac, av);
    receiversDeliver(receiver, s, ac, const_cast<t_atom *>(av));
}

std::string namespaceOf(duk_context *ctx, duk_idx_t handler) {
    duk_get_prop_string(ctx, handler, kNamespaceProperty);
    std::string ns = duk_safe_to_string(ctx, -1);
    duk_pop(ctx);
    return ns;
}

duk_ret_t globalSendnamed(duk_context *ctx) {
    duk_push_current_function(ctx);
    const std::string ns = namespaceOf(ctx, -1);
    duk_pop(ctx);
    t_symbol *receiver = gensym(duk_safe_to_string(ctx, 0));
    t_symbol *property = gensym(duk_safe_to_string(ctx, 1));
    sendProperty(ns, property, receiver);
    return 0;
}

// The proxy's traps: (target, key[, value, receiver]); `this` is the handler.
duk_ret_t trapGet(duk_context *ctx) {
    duk_push_this(ctx);
    const std::string ns = namespaceOf(ctx, -1);
    const char *key = duk_safe_to_string(ctx, 1);
    if (std::string(key) == "sendnamed") {
        duk_push_c_function(ctx, globalSendnamed, 2);
        duk_push_string(ctx, ns.c_str());
        duk_put_prop_string(ctx, -2, kNamespaceProperty);
        return 1;
    }
    const Properties &props = propertiesOf(ns);
    const auto it = props.find(key);
    if (it == props.end())
        return 0;
    duk_push_lstring(ctx, it->second.data(), it->second.size());
    duk_json_decode(ctx, -1);
    return 1;
}

duk_ret_t trapSet(duk_context *ctx) {
    duk_push_this(ctx);
    const std::string ns = namespaceOf(ctx, -1);
    const std::string key = duk_safe_to_string(ctx, 1);
    duk_dup(ctx, 2);
    const char *json = duk_is_function(ctx, -1) ? nullptr : duk_json_encode(ctx, -1);
    if (!json)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR,
                                "Global %s.%s: only values with a JSON form are shared", ns.c_str(),
                                key.c_str());
    propertiesOf(ns)[key] = json;
    duk_push_true(ctx);
    return 1;
}

duk_ret_t trapHas(duk_context *ctx) {
    duk_push_this(ctx);
    const std::string ns = namespaceOf(ctx, -1);
    duk_push_boolean(ctx, propertiesOf(ns).count(duk_safe_to_string(ctx, 1)) > 0);
    return 1;
}

duk_ret_t trapDelete(duk_context *ctx) {
    duk_push_this(ctx);
    const std::string ns = namespaceOf(ctx, -1);
    propertiesOf(ns).erase(duk_safe_to_string(ctx, 1));
    duk_dup(ctx, 1);
    duk_del_prop(ctx, 0); // the placeholder of ownKeys, if there is one
    duk_push_true(ctx);
    return 1;
}

duk_ret_t trapOwnKeys(duk_context *ctx) {
    duk_push_this(ctx);
    const std::string ns = namespaceOf(ctx, -1);
    duk_push_array(ctx);
    duk_uarridx_t i = 0;
    for (const auto &entry : propertiesOf(ns)) {
        duk_push_string(ctx, entry.first.c_str());
        duk_put_prop_index(ctx, -2, i++);
        // The engine lists only the keys the target holds too: it gets a placeholder.
        duk_push_true(ctx);
        duk_put_prop_string(ctx, 0, entry.first.c_str());
    }
    return 1;
}

duk_ret_t globalConstructor(duk_context *ctx) {
    const std::string ns = duk_is_string(ctx, 0) ? duk_get_string(ctx, 0) : "";
    if (ns.empty())
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR, "Global needs a namespace name");
    propertiesOf(ns);
    duk_push_object(ctx); // the target, which holds nothing
    duk_push_object(ctx); // the handler
    duk_push_string(ctx, ns.c_str());
    duk_put_prop_string(ctx, -2, kNamespaceProperty);
    const std::pair<const char *, duk_c_function> traps[] = {
        {"get", trapGet},         {"set", trapSet},
        {"has", trapHas},         {"deleteProperty", trapDelete},
        {"ownKeys", trapOwnKeys},
    };
    for (const auto &trap : traps) {
        duk_push_c_function(ctx, trap.second, DUK_VARARGS);
        duk_put_prop_string(ctx, -2, trap.first);
    }
    duk_push_proxy(ctx, 0);
    return 1;
}

} // namespace

void installGlobalClass(duk_context *ctx) {
    duk_push_c_function(ctx, globalConstructor, 1);
    duk_put_global_string(ctx, "Global");
}

} // namespace maxhost_tool
