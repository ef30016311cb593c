// The registry of named dictionaries.
//
// Registering takes a reference on the dictionary (object_retain) and unregistering gives it
// back, so a registered dictionary outlives its owner's object_free until it is unregistered.
// A dictionary that is freed while registered (its last reference dropped) leaves the registry
// from its free method, so no name ever points at a freed dictionary.
#include "dictionaries/dictionary_record.h"
#include "dictionaries/dictobj_registry_internal.h"
#include "ext.h"
#include "ext_dictobj.h"
#include "dictionaries/unique_names.h"

#include <new>
#include <unordered_map>

namespace {

struct Registry {
    std::unordered_map<t_symbol *, t_dictionary *> byName;
    std::unordered_map<const t_dictionary *, t_symbol *> byDictionary;
};

Registry &registry() {
    // Never destroyed: dictionaries freed while the process exits still leave it.
    static Registry *r = new Registry;
    return *r;
}

bool isBlank(const t_symbol *s) {
    return !s || !s->s_name || !s->s_name[0];
}

t_symbol *nameOf(const t_dictionary *d) {
    const auto &by = registry().byDictionary;
    auto it = by.find(d);
    return it == by.end() ? nullptr : it->second;
}

t_dictionary *find(t_symbol *name) {
    const auto &by = registry().byName;
    auto it = by.find(name);
    return it == by.end() ? nullptr : it->second;
}

// Records d under name; false when memory runs out (nothing recorded then).
bool record(t_dictionary *d, t_symbol *name) {
    Registry &r = registry();
    try {
        r.byName.emplace(name, d);
        try {
            r.byDictionary.emplace(d, name);
        } catch (...) {
            r.byName.erase(name);
            throw;
        }
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

void erase(const t_dictionary *d) {
    Registry &r = registry();
    auto it = r.byDictionary.find(d);
    if (it == r.byDictionary.end())
        return;
    t_symbol *name = it->second;
    r.byName.erase(name);
    r.byDictionary.erase(it);
    maxhost::uniqueNameReleased(name);
}

} // namespace

namespace maxhost {

void registryForget(t_dictionary *d) {
    erase(d);
}

bool registryHasName(t_symbol *name) {
    return find(name) != nullptr;
}

} // namespace maxhost

extern "C" {

// A dictionary registered already keeps its reference: it moves to the name asked for when
// that name is free, and otherwise keeps the name it has. An unregistered dictionary asking for
// no name, an empty name or a name another dictionary has gets a fresh unique name. The name
// used is written back through name (when given). NULL when d is not a dictionary or memory
// runs out.
t_dictionary *dictobj_register(t_dictionary *d, t_symbol **name) {
    if (!maxhost::isDictionary(d))
        return nullptr;
    t_symbol *wanted = name ? *name : nullptr;
    t_symbol *current = nameOf(d);
    t_symbol *used = nullptr;
    if (current) {
        used = current;
        if (!isBlank(wanted) && wanted != current && !find(wanted)) {
            erase(d);
            if (record(d, wanted)) {
                used = wanted;
            } else if (!record(d, current)) {
                // Could not even restore the old name: give the registry's reference back.
                object_release(&d->ob);
                return nullptr;
            }
        }
    } else {
        used = (isBlank(wanted) || find(wanted)) ? symbol_unique() : wanted;
        if (!used || !record(d, used))
            return nullptr;
        object_retain(&d->ob);
    }
    if (name)
        *name = used;
    return d;
}

// Gives back the registry's reference, which may free the dictionary.
t_max_err dictobj_unregister(t_dictionary *d) {
    if (!d || !nameOf(d))
        return MAX_ERR_GENERIC;
    erase(d);
    object_release(&d->ob);
    return MAX_ERR_NONE;
}

t_dictionary *dictobj_findregistered_retain(t_symbol *name) {
    t_dictionary *d = name ? find(name) : nullptr;
    if (d)
        object_retain(&d->ob);
    return d;
}

// A deep copy, the caller's to object_free; NULL when nothing is registered under name or
// memory runs out.
t_dictionary *dictobj_findregistered_clone(t_symbol *name) {
    t_dictionary *d = name ? find(name) : nullptr;
    return d ? maxhost::cloneDictionary(d) : nullptr;
}

// Drops a reference taken with dictobj_findregistered_retain.
t_max_err dictobj_release(t_dictionary *d) {
    if (!d)
        return MAX_ERR_INVALID_PTR;
    return object_release(&d->ob);
}

t_symbol *dictobj_namefromptr(t_dictionary *d) {
    return d ? nameOf(d) : nullptr;
}

} // extern "C"
