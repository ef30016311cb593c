// "dict", Max's dict object: a named dictionary in the host's registry, shared with every dict
// box of that name and with what else registers or finds it (a script's `dict` line, an
// external's dictobj calls). With no name it gets a unique one. "bang" sends "dictionary NAME"
// out of the left outlet; "dictionary OTHER" copies that dictionary's entries in, then sends;
// "clone OTHER" copies without sending. "get KEY" sends "KEY VALUE..." out of the second
// outlet, "getsize KEY" and "contains KEY" an int there; "getkeys" sends the keys, "dump"
// one "KEY VALUE..." line per entry, out of the third; "set KEY VALUE...", "replace",
// "append KEY VALUE..." (added after the value there), "remove KEY", "clear" change it;
// "import FILE" and "export FILE" read and write it as JSON (a path from the current folder);
// "dict NAME FILE" imports FILE as the box is made. A key may be a path into nested
// dictionaries, "a::b::c" (dict_keys.h): "replace" makes the dictionaries on the way.
// The right inlet takes "dictionary OTHER" as the left does. The dictionary is unregistered
// when the last dict box that made it goes.
// Chosen here, Max's pages leaving the outlets open: the outlets above (the fourth is the
// dump outlet of attributes). Left out: a nested dictionary in "get" (its atoms name the
// object), YAML, "parse", "embed", "legacy", "quiet".
#include <map>
#include <new>
#include <string>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"
#include "builtins/dict_keys.h"
#include "builtins/rejected_message.h"
#include "ext_dictionary.h"
#include "ext_dictobj.h"
#include "maxhost/host.h"
#include "maxhost/safe_files.h"
#include "text/json_dictionary.h"
#include "builtins/outlet_message.h"

namespace maxhost_tool {

namespace {

struct t_dict {
    t_object ob;
    long inlet;
    void *out_dict, *out_get, *out_keys, *out_dump;
    t_dictionary *d;
    t_symbol *name;
};

t_class *dict_class = nullptr;

void importFile(t_dict *x, const char *path);

// The dict boxes using each dictionary that a dict box made and registered.
std::map<t_dictionary *, long> &usersOfMade() {
    static std::map<t_dictionary *, long> users;
    return users;
}

void *dict_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_dict *>(object_alloc(dict_class));
    if (!x)
        return nullptr;
    x->d = nullptr;
    const long plain = plainArgumentCount(ac, av);
    t_symbol *name = plain > 0 && av[0].a_type == A_SYM ? av[0].a_w.w_sym : nullptr;
    if (name && (x->d = dictobj_findregistered_retain(name))) {
        auto it = usersOfMade().find(x->d);
        if (it != usersOfMade().end())
            ++it->second;
    } else {
        t_dictionary *made = dictionary_new();
        x->d = made ? dictobj_register(made, &name) : nullptr;
        if (!x->d) {
            if (made)
                object_free(made);
            object_error(&x->ob, "no memory for its dictionary");
            object_free(x);
            return nullptr;
        }
        try {
            usersOfMade()[x->d] = 1;
        } catch (const std::bad_alloc &) {
        }
    }
    x->name = name;
    warnUnsupportedAttributes(&x->ob, ac, av);
    proxy_new(x, 1, &x->inlet);
    x->out_dump = outlet_new(x, nullptr);
    x->out_keys = outlet_new(x, nullptr);
    x->out_get = outlet_new(x, nullptr);
    x->out_dict = outlet_new(x, nullptr);
    if (plain > 1 && av[1].a_type == A_SYM) {
        try {
            importFile(x, av[1].a_w.w_sym->s_name);
        } catch (const std::bad_alloc &) {
            object_error(&x->ob, "import: out of memory, %s not read", av[1].a_w.w_sym->s_name);
        }
    }
    return x;
}

void dict_free(t_dict *x) {
    if (!x->d)
        return;
    auto it = usersOfMade().find(x->d);
    if (it != usersOfMade().end() && --it->second == 0) {
        usersOfMade().erase(it);
        dictobj_unregister(x->d);
    }
    dictobj_release(x->d);
}

void sendDictionary(t_dict *x) {
    t_atom a;
    atom_setsym(&a, x->name);
    outlet_anything(x->out_dict, gensym("dictionary"), 1, &a);
}

void copyFrom(t_dict *x, t_symbol *other) {
    t_dictionary *src = dictobj_findregistered_retain(other);
    if (!src) {
        object_error(&x->ob, "no dictionary %s", other->s_name);
        return;
    }
    // A deep copy: the nested dictionaries and arrays become this dictionary's own, so that
    // freeing or redefining the other one leaves nothing here pointing into it.
    if (src != x->d && dictionary_clone_to_existing(src, x->d) != MAX_ERR_NONE)
        object_error(&x->ob, "out of memory, %s not copied", other->s_name);
    dictobj_release(src);
}

// "append" to an entry holding a dictionary: the entry becomes an array of a copy of that
// dictionary, which the array owns, then the values (the entry's own dictionary goes with the
// entry it replaces).
void appendAfterDictionary(t_dict *x, t_dictionary *d, t_symbol *key, std::vector<t_atom> &value) {
    t_dictionary *copy = dictionary_clone(static_cast<t_dictionary *>(atom_getobj(&value[0])));
    t_atomarray *array = nullptr;
    if (copy) {
        atom_setobj(&value[0], copy);
        array = atomarray_new(static_cast<long>(value.size()), value.data());
    }
    if (!array) {
        if (copy)
            object_free(copy);
        object_error(&x->ob, "append: out of memory, %s unchanged", key->s_name);
        return;
    }
    atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
    if (dictionary_appendatomarray(d, key, reinterpret_cast<t_object *>(array)) != MAX_ERR_NONE) {
        object_free(array);
        object_error(&x->ob, "append: %s unchanged", key->s_name);
    }
}

// The entry `key` of d, out of `outlet` under the name the message gave it (`shown`).
void sendEntry(t_dict *x, void *outlet, t_dictionary *d, t_symbol *key, t_symbol *shown) {
    long vac = 0;
    t_atom *vav = nullptr;
    if (dictionary_getatoms(d, key, &vac, &vav) != MAX_ERR_NONE) {
        object_error(&x->ob, "no key %s", shown->s_name);
        return;
    }
    sendAnything(&x->ob, outlet, shown, vac, vav);
}

t_symbol *keyArgument(t_dict *x, const char *what, long ac, t_atom *av) {
    if (ac > 0 && av[0].a_type == A_SYM)
        return av[0].a_w.w_sym;
    object_error(&x->ob, "%s: no key", what);
    return nullptr;
}

void importFile(t_dict *x, const char *path) {
    std::string text, error;
    if (!maxhost::readWholeFile(path, text, error)) {
        object_error(&x->ob, "import: %s", error.c_str());
        return;
    }
    Json json;
    t_dictionary *read = nullptr;
    if (!parseJsonObject(text, json, error) || !(read = dictionaryFromJson(json, error))) {
        object_error(&x->ob, "import: %s: %s", path, error.c_str());
        return;
    }
    dictionary_clear(x->d);
    for (auto it = json.begin(); it != json.end(); ++it)
        if (!dictionaryAppendJson(x->d, it.key(), it.value(), error))
            object_error(&x->ob, "import: %s: %s", path, error.c_str());
    object_free(read);
}

void exportFile(t_dict *x, const char *path) {
    const ObjectNamer namer = [](t_object *o) {
        const char *n = maxhost_boxname(o);
        return std::string(n ? n : object_classname(o)->s_name);
    };
    // The whole text is made before the file is touched: a value the JSON text cannot hold
    // (a symbol that is not UTF-8) stops the export with the old file whole.
    std::string text, why;
    try {
        text = dictionaryToJson(x->d, namer).dump(1, '\t') + "\n";
    } catch (const Json::exception &e) {
        object_error(&x->ob, "export: %s not written: %s", path, e.what());
        return;
    }
    if (!maxhost::writeWholeFile(path, text, why))
        object_error(&x->ob, "export: %s", why.c_str());
}

// The messages that name a key, which may be a path "a::b::c": "replace" makes the
// dictionaries on the way, the others need them there ("contains" answers 0 without them).
void keyedMessage(t_dict *x, const std::string &m, t_symbol *s, long ac, t_atom *av) {
    t_symbol *path = keyArgument(x, s->s_name, ac, av);
    if (!path)
        return;
    DictPlace place;
    std::string problem;
    if (!dictPlace(x->d, path, m == "replace", place, problem)) {
        if (m == "contains")
            outlet_int(x->out_get, 0);
        else
            object_error(&x->ob, "%s: %s", s->s_name, problem.c_str());
        return;
    }
    t_dictionary *d = place.d;
    t_symbol *key = place.key;
    if (m == "get") {
        sendEntry(x, x->out_get, d, key, path);
    } else if (m == "getsize" || m == "contains") {
        long vac = 0;
        t_atom *vav = nullptr;
        const bool has = dictionary_hasentry(d, key);
        if (m == "contains")
            outlet_int(x->out_get, has ? 1 : 0);
        else if (has && dictionary_getatoms(d, key, &vac, &vav) == MAX_ERR_NONE)
            outlet_int(x->out_get, vac);
        else
            object_error(&x->ob, "getsize: no key %s", path->s_name);
    } else if (m == "set" || m == "replace") {
        dictionary_appendatoms(d, key, ac - 1, av + 1);
    } else if (m == "append") {
        // An array takes the values in place, so what it owns (the dictionaries of an array
        // read from JSON) stays owned by it: a new array made of its atoms would point at
        // objects freed with the old one.
        t_object *array = nullptr;
        if (dictionary_getatomarray(d, key, &array) == MAX_ERR_NONE && array) {
            atomarray_appendatoms(reinterpret_cast<t_atomarray *>(array), ac - 1, av + 1);
            return;
        }
        std::vector<t_atom> value;
        long vac = 0;
        t_atom *vav = nullptr;
        if (dictionary_hasentry(d, key) && dictionary_getatoms(d, key, &vac, &vav) == MAX_ERR_NONE)
            value.assign(vav, vav + vac);
        value.insert(value.end(), av + 1, av + ac);
        if (!value.empty() && atomisdictionary(&value[0])) {
            appendAfterDictionary(x, d, key, value);
            return;
        }
        dictionary_appendatoms(d, key, static_cast<long>(value.size()), value.data());
    } else if (m == "remove") {
        if (dictionary_deleteentry(d, key) != MAX_ERR_NONE)
            object_error(&x->ob, "remove: no key %s", path->s_name);
    }
}

// "dictionary OTHER" and "clone OTHER", the messages of both inlets: "dictionary" at the left
// one sends the dictionary once it is copied.
void dict_copy(t_dict *x, t_symbol *s, long ac, t_atom *av) {
    if (ac < 1 || av[0].a_type != A_SYM) {
        object_error(&x->ob, "%s: no dictionary name", s->s_name);
        return;
    }
    try {
        copyFrom(x, av[0].a_w.w_sym);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "%s: out of memory", s->s_name);
        return;
    }
    if (s == gensym("dictionary") && proxy_getinlet(&x->ob) != 1)
        sendDictionary(x);
}

void refuseAtRightInlet(t_dict *x) {
    object_error(&x->ob, "its right inlet takes only \"dictionary\"");
}

// Every other message is the left inlet's: Take runs for it there, and the right inlet refuses
// it. Each takes its atoms as they come (A_GIMME), as most carry a key and a value of any length.
template <void (*Take)(t_dict *, t_symbol *, long, t_atom *)>
void atLeftInlet(t_dict *x, t_symbol *s, long ac, t_atom *av) {
    if (proxy_getinlet(&x->ob) == 1) {
        refuseAtRightInlet(x);
        return;
    }
    try {
        Take(x, s, ac, av);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "%s: out of memory", s->s_name);
    }
}

void dict_bang(t_dict *x, t_symbol *, long, t_atom *) {
    sendDictionary(x);
}

// "getkeys" sends the keys in one message, "dump" a line per entry.
void dict_keys(t_dict *x, t_symbol *s, long, t_atom *) {
    long n = 0;
    t_symbol **keys = nullptr;
    dictionary_getkeys_ordered(x->d, &n, &keys);
    std::vector<t_symbol *> names(keys, keys + n);
    dictionary_freekeys(x->d, n, keys);
    if (s == gensym("dump")) {
        for (t_symbol *k : names)
            sendEntry(x, x->out_keys, x->d, k, k);
        return;
    }
    std::vector<t_atom> atoms(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        atom_setsym(&atoms[i], names[i]);
    sendItems(&x->ob, x->out_keys, static_cast<long>(atoms.size()), atoms.data());
}

void dict_keyed(t_dict *x, t_symbol *s, long ac, t_atom *av) {
    keyedMessage(x, s->s_name, s, ac, av);
}

void dict_clear(t_dict *x, t_symbol *, long, t_atom *) {
    dictionary_clear(x->d);
}

// "import FILE" and "export FILE".
void dict_file(t_dict *x, t_symbol *s, long ac, t_atom *av) {
    if (ac < 1 || av[0].a_type != A_SYM) {
        object_error(&x->ob, "%s: no file named", s->s_name);
        return;
    }
    if (s == gensym("import"))
        importFile(x, av[0].a_w.w_sym->s_name);
    else
        exportFile(x, av[0].a_w.w_sym->s_name);
}

// A message no method takes: the right inlet's own line there, the host's at the left.
void dict_refuse(t_dict *x, t_symbol *s, long, t_atom *) {
    if (proxy_getinlet(&x->ob) == 1)
        refuseAtRightInlet(x);
    else
        rejectMessage(&x->ob, s);
}

} // namespace

BuiltinClass builtinDict() {
    return {{{"dict", &dict_class}},
            sizeof(t_dict),
            dict_new,
            dict_free,
            {{"dictionary", dict_copy, {A_GIMME}},
             {"clone", dict_copy, {A_GIMME}},
             {"bang", atLeftInlet<dict_bang>, {A_GIMME}},
             {"getkeys", atLeftInlet<dict_keys>, {A_GIMME}},
             {"dump", atLeftInlet<dict_keys>, {A_GIMME}},
             {"get", atLeftInlet<dict_keyed>, {A_GIMME}},
             {"getsize", atLeftInlet<dict_keyed>, {A_GIMME}},
             {"contains", atLeftInlet<dict_keyed>, {A_GIMME}},
             {"set", atLeftInlet<dict_keyed>, {A_GIMME}},
             {"replace", atLeftInlet<dict_keyed>, {A_GIMME}},
             {"append", atLeftInlet<dict_keyed>, {A_GIMME}},
             {"remove", atLeftInlet<dict_keyed>, {A_GIMME}},
             {"clear", atLeftInlet<dict_clear>, {A_GIMME}},
             {"import", atLeftInlet<dict_file>, {A_GIMME}},
             {"export", atLeftInlet<dict_file>, {A_GIMME}},
             {"anything", dict_refuse, {A_GIMME}}}};
}

} // namespace maxhost_tool
