// Registration and notification: objects registered by name in a name space, clients attached
// to them (by name or by pointer) that get each object_notify through their "notify" method,
// and subscriptions that attach once the name is registered. A freed object leaves all of it:
// its registration goes (its clients hear "free" first), and as a client it is detached
// everywhere, so no notification ever reaches freed memory.
#include "objects/objects.h"
#include "objects/registration.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <map>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Name = std::pair<t_symbol *, t_symbol *>; // name space, name

struct Subscription {
    Name name;
    t_symbol *classname; // NULL: any class
    void *client;
};

struct Registry {
    std::map<Name, void *> byName;
    std::unordered_map<void *, Name> byObject;
    std::unordered_map<void *, std::vector<void *>> clients; // registered object -> clients
    std::vector<Subscription> subscriptions;
};

Registry &registry() {
    static auto *r = new Registry; // outlives static destructors of externals
    return *r;
}

// The name spaces handed out by reg_object_namespace_lookup, kept up to date from then on: the
// registered objects by name, held by reference (the registry frees nothing).
std::map<t_symbol *, t_hashtab *> &spaceTables() {
    static auto *t = new std::map<t_symbol *, t_hashtab *>;
    return *t;
}

void noteInSpace(const Name &name, void *x) {
    auto it = spaceTables().find(name.first);
    if (it == spaceTables().end())
        return;
    if (x)
        hashtab_storeflags(it->second, name.second, static_cast<t_object *>(x), OBJ_FLAG_REF);
    else
        hashtab_chuckkey(it->second, name.second);
}

t_symbol *symNotify() {
    static t_symbol *s = gensym("notify");
    return s;
}

bool attachClient(void *x, void *client) {
    auto &list = registry().clients[x];
    if (std::find(list.begin(), list.end(), client) == list.end())
        list.push_back(client);
    return true;
}

bool classMatches(void *x, t_symbol *classname) {
    return !classname || object_classname(x) == classname;
}

// Clients waiting for this name attach now; their subscriptions stay for a later
// registration under the same name.
void attachSubscribers(const Name &name, void *x) {
    for (const Subscription &s : registry().subscriptions)
        if (s.name == name && classMatches(x, s.classname))
            attachClient(x, s.client);
}

} // namespace

namespace maxhost {
bool hasClients(const void *x) {
    const auto &clients = registry().clients;
    auto it = clients.find(const_cast<void *>(x));
    return it != clients.end() && !it->second.empty();
}
} // namespace maxhost

namespace maxhost {

// Called by object_free before the free method runs.
void forgetRegistrations(void *x) {
    Registry &r = registry();
    if (r.byObject.count(x)) {
        object_notify(x, gensym("free"), nullptr);
        object_unregister(x);
    }
    r.clients.erase(x);
    for (auto &entry : r.clients) {
        auto &list = entry.second;
        list.erase(std::remove(list.begin(), list.end(), x), list.end());
    }
    auto &subs = r.subscriptions;
    subs.erase(std::remove_if(subs.begin(), subs.end(),
                              [x](const Subscription &s) { return s.client == x; }),
               subs.end());
}

} // namespace maxhost

extern "C" {

// A name already held by another object is refused (NULL); the same object under a second
// name leaves its first. The object is never copied: the answer is x.
void *object_register(t_symbol *name_space, t_symbol *s, void *x) {
    if (!name_space || !maxhost::isLiveObject(x))
        return nullptr;
    if (!s)
        s = symbol_unique();
    Registry &r = registry();
    const Name name(name_space, s);
    auto held = r.byName.find(name);
    if (held != r.byName.end()) {
        if (held->second == x)
            return x;
        object_error(static_cast<t_object *>(x), "object_register: %s is taken in %s", s->s_name,
                     name_space->s_name);
        return nullptr;
    }
    auto before = r.byObject.find(x);
    if (before != r.byObject.end()) {
        noteInSpace(before->second, nullptr);
        r.byName.erase(before->second);
    }
    r.byName[name] = x;
    r.byObject[x] = name;
    noteInSpace(name, x);
    attachSubscribers(name, x);
    return x;
}

// The clients stay attached by pointer; only the name goes.
t_max_err object_unregister(void *x) {
    Registry &r = registry();
    auto it = r.byObject.find(x);
    if (it == r.byObject.end())
        return MAX_ERR_GENERIC;
    noteInSpace(it->second, nullptr);
    r.byName.erase(it->second);
    r.byObject.erase(it);
    return MAX_ERR_NONE;
}

void *object_findregistered(t_symbol *name_space, t_symbol *s) {
    auto &byName = registry().byName;
    auto it = byName.find(Name(name_space, s));
    return it == byName.end() ? nullptr : it->second;
}

t_max_err object_findregisteredbyptr(t_symbol **name_space, t_symbol **s, void *x) {
    auto &byObject = registry().byObject;
    auto it = byObject.find(x);
    if (it == byObject.end())
        return MAX_ERR_GENERIC;
    if (name_space)
        *name_space = it->second.first;
    if (s)
        *s = it->second.second;
    return MAX_ERR_NONE;
}

void *object_attach(t_symbol *name_space, t_symbol *s, void *x) {
    void *registered = object_findregistered(name_space, s);
    if (!registered || !maxhost::isLiveObject(x))
        return nullptr;
    attachClient(registered, x);
    return registered;
}

t_max_err object_detach(t_symbol *name_space, t_symbol *s, void *x) {
    void *registered = object_findregistered(name_space, s);
    return registered ? object_detach_byptr(x, registered) : t_max_err(MAX_ERR_GENERIC);
}

// Only a registered object takes clients by pointer, as in Max.
t_max_err object_attach_byptr(void *x, void *registeredobject) {
    if (!maxhost::isLiveObject(x) || !registry().byObject.count(registeredobject))
        return MAX_ERR_GENERIC;
    attachClient(registeredobject, x);
    return MAX_ERR_NONE;
}

// Registers the object under a unique name first when it has no name yet.
t_max_err object_attach_byptr_register(void *x, void *object_to_attach, t_symbol *reg_name_space) {
    if (!maxhost::isLiveObject(object_to_attach) || !reg_name_space)
        return MAX_ERR_INVALID_PTR;
    if (!registry().byObject.count(object_to_attach) &&
        !object_register(reg_name_space, symbol_unique(), object_to_attach))
        return MAX_ERR_GENERIC;
    return object_attach_byptr(x, object_to_attach);
}

t_max_err object_detach_byptr(void *x, void *registeredobject) {
    auto &clients = registry().clients;
    auto it = clients.find(registeredobject);
    if (it == clients.end())
        return MAX_ERR_GENERIC;
    auto &list = it->second;
    auto pos = std::find(list.begin(), list.end(), x);
    if (pos == list.end())
        return MAX_ERR_GENERIC;
    list.erase(pos);
    return MAX_ERR_NONE;
}

// Attached at once when the name is registered (and of the class, when one is given), and
// again whenever an object is registered under it later.
void *object_subscribe(t_symbol *name_space, t_symbol *s, t_symbol *classname, void *x) {
    if (!name_space || !s || !maxhost::isLiveObject(x))
        return nullptr;
    const Name name(name_space, s);
    registry().subscriptions.push_back({name, classname, x});
    void *registered = object_findregistered(name_space, s);
    if (!registered || !classMatches(registered, classname))
        return nullptr;
    attachClient(registered, x);
    return registered;
}

t_max_err object_unsubscribe(t_symbol *name_space, t_symbol *s, t_symbol *classname, void *x) {
    auto &subs = registry().subscriptions;
    const Name name(name_space, s);
    const auto before = subs.size();
    subs.erase(std::remove_if(subs.begin(), subs.end(),
                              [&](const Subscription &sub) {
                                  return sub.name == name && sub.classname == classname &&
                                         sub.client == x;
                              }),
               subs.end());
    if (subs.size() == before)
        return MAX_ERR_GENERIC;
    if (void *registered = object_findregistered(name_space, s))
        object_detach_byptr(x, registered);
    return MAX_ERR_NONE;
}

// Each client with a "notify" method gets (name, message, sender, data), in the order they
// attached. A client may detach (or free itself) while it is notified: the list is copied, and
// a client that has gone meanwhile is passed over.
t_max_err object_notify(void *x, t_symbol *s, void *data) {
    Registry &r = registry();
    auto it = r.clients.find(x);
    if (it == r.clients.end() || it->second.empty())
        return MAX_ERR_NONE;
    const std::vector<void *> clients = it->second;
    t_symbol *name = nullptr;
    auto named = r.byObject.find(x);
    if (named != r.byObject.end())
        name = named->second.second;
    for (void *client : clients) {
        auto now = r.clients.find(x);
        if (now == r.clients.end() ||
            std::find(now->second.begin(), now->second.end(), client) == now->second.end())
            continue;
        if (object_getmethod(client, symNotify()))
            object_method(client, symNotify(), name, s, x, data);
    }
    return MAX_ERR_NONE;
}

// The names registered in the name space, in the order of their bytes; the array is the caller's
// to sysmem_freeptr.
t_max_err object_register_getnames(t_symbol *name_space, long *namecount, t_symbol ***names) {
    if (!namecount || !names)
        return MAX_ERR_INVALID_PTR;
    *namecount = 0;
    *names = nullptr;
    std::vector<t_symbol *> found;
    for (const auto &entry : registry().byName)
        if (entry.first.first == name_space)
            found.push_back(entry.first.second);
    if (found.empty())
        return MAX_ERR_NONE;
    auto *out = reinterpret_cast<t_symbol **>(
        sysmem_newptr(static_cast<t_ptr_size>(sizeof(t_symbol *) * found.size())));
    if (!out)
        return MAX_ERR_OUT_OF_MEM;
    std::copy(found.begin(), found.end(), out);
    symbolarray_sort(static_cast<long>(found.size()), out);
    *namecount = static_cast<long>(found.size());
    *names = out;
    return MAX_ERR_NONE;
}

// Registers x under s, or under a fresh name (symbol_unique) when s is taken by another object;
// answers the name used, NULL when x could not be registered.
t_symbol *object_register_unique(t_symbol *name_space, t_symbol *s, void *x) {
    if (!name_space || !maxhost::isLiveObject(x))
        return nullptr;
    void *holder = s ? object_findregistered(name_space, s) : nullptr;
    if (!s || (holder && holder != x))
        s = symbol_unique();
    if (!object_register(name_space, s, x))
        return nullptr;
    return s;
}

// One symbol for a name in a name space, "namespace::name" (the host's spelling; read it back
// with reg_object_singlesym_split, not by its text).
t_symbol *reg_object_singlesym(t_symbol *name_space, t_symbol *s) {
    if (!name_space || !s)
        return nullptr;
    std::string joined = std::string(name_space->s_name) + "::" + s->s_name;
    return gensym(joined.c_str());
}

t_max_err reg_object_singlesym_split(t_symbol *singlesym, t_symbol **name_space,
                                     t_symbol **objname) {
    if (!singlesym || !name_space || !objname)
        return MAX_ERR_INVALID_PTR;
    const char *text = singlesym->s_name;
    const char *cut = std::strstr(text, "::");
    if (!cut)
        return MAX_ERR_GENERIC;
    *name_space = gensym(std::string(text, static_cast<size_t>(cut - text)).c_str());
    *objname = gensym(cut + 2);
    return MAX_ERR_NONE;
}

// The single symbol of a registered object; NULL for one not registered.
t_symbol *reg_object_singlesymbyptr(t_object *x) {
    const auto &byObject = registry().byObject;
    auto it = byObject.find(x);
    return it == byObject.end() ? nullptr
                                : reg_object_singlesym(it->second.first, it->second.second);
}

// The name space as the host's hashtab from name to registered object, kept up to date; not the
// caller's to change or free. NULL for a name space nothing is registered in.
t_hashtab *reg_object_namespace_lookup(t_symbol *name_space) {
    if (!name_space)
        return nullptr;
    auto &tables = spaceTables();
    auto it = tables.find(name_space);
    if (it != tables.end())
        return it->second;
    const Registry &r = registry();
    auto first = r.byName.lower_bound(Name(name_space, nullptr));
    if (first == r.byName.end() || first->first.first != name_space)
        return nullptr;
    t_hashtab *table = hashtab_new(0);
    if (!table)
        return nullptr;
    hashtab_flags(table, OBJ_FLAG_REF);
    try {
        tables.emplace(name_space, table);
    } catch (const std::bad_alloc &) {
        object_free(table);
        return nullptr;
    }
    for (auto entry = first; entry != r.byName.end() && entry->first.first == name_space; ++entry)
        noteInSpace(entry->first, entry->second);
    return table;
}

} // extern "C"
