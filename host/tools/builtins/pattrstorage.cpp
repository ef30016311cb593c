// "pattrstorage", Max's store of pattr states: slots numbered from 1, each holding the value
// of every client (see pattr_clients.h) when it was stored.
// "store N" asks every client for its value ("getvalueof"); "recall N" and "int N" give each
// client of the slot its stored value ("setvalueof"), in the order they were stored; a client
// that has gone is warned about and passed over. "CLIENT VALUE..." gives a client a value now.
// "clear" empties every slot, "delete N" one; "slotname N NAME" names a slot;
// "getslotlist" sends "slotlist N..." and "getclientlist" one "clientlist NAME" per client,
// then "clientlist done"; "getstoredvalue CLIENT N" sends "storedvalue CLIENT N VALUE...",
// "setstoredvalue CLIENT N VALUE..." changes a stored value; all out of the left outlet.
// "write FILE" and "read FILE" save and load the slots as a JSON file,
//   {"pattrstorage": {"name": NAME, "slots": {"1": {"id": 1, "data": {"CLIENT": [V...]}}}}}
// (a slot's "name" when it has one); a FILE is a path, relative to the current folder, and
// with no FILE the last one read or written is used.
// Left out: interpolation (a float recalls the slot of its whole part, with a warning once),
// the XML files, priorities and "active", "insert"/"remove"/"renumber"/"copy", the editor
// windows, and the slots saved with a patch.
#include <cmath>
#include <cstdio>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"
#include "builtins/pattr_clients.h"
#include "maxhost/safe_files.h"
#include "session/box_directory.h"
#include "text/json_atoms.h"
#include "text/json_text.h"
#include "builtins/outlet_message.h"

namespace maxhost_tool {

namespace {

struct Slot {
    std::string name;
    std::vector<std::pair<std::string, std::vector<t_atom>>> data; // in the order stored
};

using Slots = std::map<t_atom_long, Slot>;

struct t_pattrstorage {
    t_object ob;
    void *out_left, *out_dump;
    t_symbol *name;
    Slots *slots;
    std::string *file; // the last file read or written
    bool warned_interpolation;
};

t_class *pattrstorage_class = nullptr;

void *pattrstorage_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_pattrstorage *>(object_alloc(pattrstorage_class));
    if (!x)
        return nullptr;
    x->slots = new (std::nothrow) Slots();
    x->file = new (std::nothrow) std::string();
    if (!x->slots || !x->file) {
        object_free(x);
        return nullptr;
    }
    const long plain = plainArgumentCount(ac, av);
    x->name = plain > 0 && av[0].a_type == A_SYM ? av[0].a_w.w_sym : gensym("pattrstorage");
    x->warned_interpolation = false;
    x->out_dump = outlet_new(x, nullptr);
    x->out_left = outlet_new(x, nullptr);
    warnUnsupportedAttributes(&x->ob, ac, av);
    return x;
}

void pattrstorage_free(t_pattrstorage *x) {
    delete x->slots;
    delete x->file;
}

std::vector<PattrClient> clientsOf(t_pattrstorage *x) {
    return pattrClients(patcherPrefix(&x->ob));
}

void store(t_pattrstorage *x, t_atom_long n) {
    if (n < 1) {
        object_error(&x->ob, "store: no slot %lld, slots count from 1", static_cast<long long>(n));
        return;
    }
    Slot slot;
    for (const PattrClient &c : clientsOf(x)) {
        std::vector<t_atom> v;
        if (valueOf(c.object, v))
            slot.data.emplace_back(c.name, std::move(v));
    }
    Slot &kept = (*x->slots)[n];
    slot.name = kept.name;
    kept = std::move(slot);
}

void recall(t_pattrstorage *x, t_atom_long n) {
    auto it = x->slots->find(n);
    if (it == x->slots->end()) {
        object_error(&x->ob, "recall: slot %lld is empty", static_cast<long long>(n));
        return;
    }
    // A copy: a client's output may store into this very slot meanwhile.
    const Slot slot = it->second;
    const std::vector<PattrClient> clients = clientsOf(x);
    for (const auto &entry : slot.data) {
        t_object *o = findClient(clients, entry.first);
        if (!o) {
            object_warn(&x->ob, "recall: no client %s any more", entry.first.c_str());
            continue;
        }
        std::vector<t_atom> v = entry.second;
        setValueOf(o, static_cast<long>(v.size()), v.data());
    }
}

t_atom_long slotArgument(t_pattrstorage *x, const char *what, long ac, t_atom *av, bool &ok) {
    ok = ac > 0 && isNumberAtom(av[0]);
    if (!ok)
        object_error(&x->ob, "%s: no slot number", what);
    return ok ? longOf(av[0]) : 0;
}

Json valueJson(const std::vector<t_atom> &v) {
    Json out = Json::array();
    for (const t_atom &a : v) {
        if (a.a_type == A_LONG)
            out.push_back(a.a_w.w_long);
        else if (a.a_type == A_FLOAT)
            out.push_back(a.a_w.w_float);
        else if (a.a_type == A_SYM)
            out.push_back(a.a_w.w_sym->s_name);
    }
    return out;
}

const std::string *fileArgument(t_pattrstorage *x, const char *what, long ac, t_atom *av) {
    if (ac > 0 && av[0].a_type == A_SYM && av[0].a_w.w_sym->s_name[0])
        *x->file = av[0].a_w.w_sym->s_name;
    if (x->file->empty()) {
        object_error(&x->ob, "%s: no file named, and none read or written before", what);
        return nullptr;
    }
    return x->file;
}

void writeFile(t_pattrstorage *x, long ac, t_atom *av) {
    const std::string *path = fileArgument(x, "write", ac, av);
    if (!path)
        return;
    Json slots = Json::object();
    for (const auto &entry : *x->slots) {
        Json slot = Json::object();
        slot["id"] = entry.first;
        if (!entry.second.name.empty())
            slot["name"] = entry.second.name;
        Json data = Json::object();
        for (const auto &client : entry.second.data)
            data[client.first] = valueJson(client.second);
        slot["data"] = data;
        slots[std::to_string(entry.first)] = slot;
    }
    Json root = Json::object();
    root["pattrstorage"] = Json::object();
    root["pattrstorage"]["name"] = x->name->s_name;
    root["pattrstorage"]["slots"] = slots;
    // The whole text is made before the file is touched: a name the JSON text cannot hold
    // (not UTF-8) stops the write with the old file whole.
    std::string text, why;
    try {
        text = root.dump(1, '\t') + "\n";
    } catch (const Json::exception &e) {
        object_error(&x->ob, "write: %s not written: %s", path->c_str(), e.what());
        return;
    }
    if (!maxhost::writeWholeFile(*path, text, why))
        object_error(&x->ob, "write: %s", why.c_str());
}

void readFile(t_pattrstorage *x, long ac, t_atom *av) {
    const std::string *path = fileArgument(x, "read", ac, av);
    if (!path)
        return;
    std::string text, error;
    if (!maxhost::readWholeFile(*path, text, error)) {
        object_error(&x->ob, "read: %s", error.c_str());
        return;
    }
    Json root;
    if (!parseJsonObject(text, root, error)) {
        object_error(&x->ob, "read: %s is not JSON: %s", path->c_str(), error.c_str());
        return;
    }
    const Json *slots = nullptr;
    if (root.contains("pattrstorage") && root["pattrstorage"].is_object() &&
        root["pattrstorage"].contains("slots") && root["pattrstorage"]["slots"].is_object())
        slots = &root["pattrstorage"]["slots"];
    if (!slots) {
        object_error(&x->ob, "read: %s holds no pattrstorage slots", path->c_str());
        return;
    }
    Slots read;
    for (auto it = slots->begin(); it != slots->end(); ++it) {
        const Json &s = it.value();
        const Json *id = s.contains("id") ? &s["id"] : nullptr;
        if (!s.is_object() || !id || !id->is_number_integer() || !s.contains("data") ||
            !s["data"].is_object()) {
            object_error(&x->ob, "read: slot %s of %s makes no sense, passed over",
                         it.key().c_str(), path->c_str());
            continue;
        }
        Slot slot;
        if (s.contains("name") && s["name"].is_string())
            slot.name = s["name"].get<std::string>();
        for (auto d = s["data"].begin(); d != s["data"].end(); ++d) {
            std::vector<t_atom> v;
            if (jsonAtoms(d.value(), v))
                slot.data.emplace_back(d.key(), std::move(v));
            else
                object_error(&x->ob, "read: the value of %s in slot %s is no list of atoms",
                             d.key().c_str(), it.key().c_str());
        }
        read[id->get<t_atom_long>()] = std::move(slot);
    }
    *x->slots = std::move(read);
}

void sendStoredValue(t_pattrstorage *x, long ac, t_atom *av) {
    if (ac < 2 || av[0].a_type != A_SYM || !isNumberAtom(av[1])) {
        object_error(&x->ob, "getstoredvalue: CLIENT SLOT expected");
        return;
    }
    auto it = x->slots->find(longOf(av[1]));
    if (it == x->slots->end())
        return;
    for (const auto &entry : it->second.data)
        if (entry.first == av[0].a_w.w_sym->s_name) {
            std::vector<t_atom> line = {av[0], av[1]};
            line.insert(line.end(), entry.second.begin(), entry.second.end());
            sendAnything(&x->ob, x->out_left, gensym("storedvalue"), static_cast<long>(line.size()),
                         line.data());
        }
}

void setStoredValue(t_pattrstorage *x, long ac, t_atom *av) {
    if (ac < 2 || av[0].a_type != A_SYM || !isNumberAtom(av[1])) {
        object_error(&x->ob, "setstoredvalue: CLIENT SLOT VALUE... expected");
        return;
    }
    Slot &slot = (*x->slots)[longOf(av[1])];
    std::vector<t_atom> v(av + 2, av + ac);
    for (auto &entry : slot.data)
        if (entry.first == av[0].a_w.w_sym->s_name) {
            entry.second = v;
            return;
        }
    slot.data.emplace_back(av[0].a_w.w_sym->s_name, v);
}

void pattrstorageInt(t_pattrstorage *x, t_atom_long n) {
    recall(x, n);
}

void pattrstorageFloat(t_pattrstorage *x, double f) {
    const double whole = std::floor(f);
    if (whole != f && !x->warned_interpolation) {
        object_warn(&x->ob, "interpolation between slots is not done here: %g recalls slot %g", f,
                    whole);
        x->warned_interpolation = true;
    }
    recall(x, truncateLong(whole));
}

// Each message below runs through this: running out of memory on the way is told, not thrown
// into the host. They take their atoms as they come (A_GIMME), to check them with one message.
template <void (*Take)(t_pattrstorage *, t_symbol *, long, t_atom *)>
void guarded(t_pattrstorage *x, t_symbol *s, long ac, t_atom *av) {
    try {
        Take(x, s, ac, av);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "%s: out of memory", s->s_name);
    }
}

// "store N", "recall N" and "delete N".
void pattrstorageSlot(t_pattrstorage *x, t_symbol *s, long ac, t_atom *av) {
    bool ok = false;
    const t_atom_long n = slotArgument(x, s->s_name, ac, av, ok);
    if (!ok)
        return;
    const std::string m = s->s_name;
    if (m == "store")
        store(x, n);
    else if (m == "recall")
        recall(x, n);
    else
        x->slots->erase(n);
}

void pattrstorageClear(t_pattrstorage *x, t_symbol *, long, t_atom *) {
    x->slots->clear();
}

void pattrstorageSlotname(t_pattrstorage *x, t_symbol *s, long ac, t_atom *av) {
    bool ok = false;
    const t_atom_long n = slotArgument(x, s->s_name, ac, av, ok);
    if (ok && ac > 1 && av[1].a_type == A_SYM)
        (*x->slots)[n].name = av[1].a_w.w_sym->s_name;
}

void pattrstorageGetslotlist(t_pattrstorage *x, t_symbol *, long, t_atom *) {
    std::vector<t_atom> ids;
    for (const auto &entry : *x->slots) {
        t_atom a;
        atom_setlong(&a, entry.first);
        ids.push_back(a);
    }
    sendAnything(&x->ob, x->out_left, gensym("slotlist"), static_cast<long>(ids.size()),
                 ids.data());
}

void pattrstorageGetclientlist(t_pattrstorage *x, t_symbol *, long, t_atom *) {
    for (const PattrClient &c : clientsOf(x)) {
        t_atom a;
        atom_setsym(&a, gensym(c.name.c_str()));
        outlet_anything(x->out_left, gensym("clientlist"), 1, &a);
    }
    t_atom done;
    atom_setsym(&done, gensym("done"));
    outlet_anything(x->out_left, gensym("clientlist"), 1, &done);
}

void pattrstorageGetstoredvalue(t_pattrstorage *x, t_symbol *, long ac, t_atom *av) {
    sendStoredValue(x, ac, av);
}

void pattrstorageSetstoredvalue(t_pattrstorage *x, t_symbol *, long ac, t_atom *av) {
    setStoredValue(x, ac, av);
}

void pattrstorageWrite(t_pattrstorage *x, t_symbol *, long ac, t_atom *av) {
    writeFile(x, ac, av);
}

void pattrstorageRead(t_pattrstorage *x, t_symbol *, long ac, t_atom *av) {
    readFile(x, ac, av);
}

// Any other message names a client, whose value it sets: the clients are what the patch
// holds, so this takes every selector, and says which it found neither as.
void pattrstorageClient(t_pattrstorage *x, t_symbol *s, long ac, t_atom *av) {
    if (t_object *o = findClient(clientsOf(x), s->s_name))
        setValueOf(o, ac, av);
    else
        object_error(&x->ob, "doesn't understand \"%s\" (no such client or message)", s->s_name);
}

} // namespace

BuiltinClass builtinPattrstorage() {
    return {{{"pattrstorage", &pattrstorage_class}},
            sizeof(t_pattrstorage),
            pattrstorage_new,
            pattrstorage_free,
            openMethods(guarded<pattrstorageClient>,
                        {{"int", pattrstorageInt, {A_LONG}},
                         {"float", pattrstorageFloat, {A_FLOAT}},
                         {"store", guarded<pattrstorageSlot>, {A_GIMME}},
                         {"recall", guarded<pattrstorageSlot>, {A_GIMME}},
                         {"delete", guarded<pattrstorageSlot>, {A_GIMME}},
                         {"clear", guarded<pattrstorageClear>, {A_GIMME}},
                         {"slotname", guarded<pattrstorageSlotname>, {A_GIMME}},
                         {"getslotlist", guarded<pattrstorageGetslotlist>, {A_GIMME}},
                         {"getclientlist", guarded<pattrstorageGetclientlist>, {A_GIMME}},
                         {"getstoredvalue", guarded<pattrstorageGetstoredvalue>, {A_GIMME}},
                         {"setstoredvalue", guarded<pattrstorageSetstoredvalue>, {A_GIMME}},
                         {"write", guarded<pattrstorageWrite>, {A_GIMME}},
                         {"read", guarded<pattrstorageRead>, {A_GIMME}}})};
}

} // namespace maxhost_tool
