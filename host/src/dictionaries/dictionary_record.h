// The record behind t_dictionary, shared by the dictionary files.
#pragma once

#include "ext.h"
#include "ext_dictionary.h"

#include "maxhost/seeded_hash.h"

#include <unordered_map>
#include <vector>

namespace maxhost {

// What an entry holds. Every kind but Atom owns the object in its value atom (an A_OBJ atom)
// and frees it with the entry; an Atom entry holding an object atom does not own that object.
enum class EntryKind { Atom, AtomArray, Dictionary, Object };

// An entry whose key is NULL was deleted: its place is kept until enough places are empty
// that closing them up costs no more than the deletions did (so deleting every key is linear).
struct Entry {
    t_symbol *key;
    EntryKind kind;
    t_atom value;
};

// Entries in order of appending, found by key through a hash under the process's random key,
// so that no set of keys chosen ahead floods one slot.
struct DictionaryRecord {
    std::vector<Entry> entries; // in order of appending
    std::unordered_map<t_symbol *, size_t, maxhost::SeededPointerHash>
        index; // key -> position in entries
    // The object each owning entry holds -> its key: one object owned twice would be freed twice.
    std::unordered_map<void *, t_symbol *, maxhost::SeededPointerHash> owners;
    size_t deleted = 0; // entries whose key is NULL

    size_t count() const { return entries.size() - deleted; }
};

t_class *dictionaryClass(); // NULL only when the class cannot be made (out of memory)
bool isDictionary(const void *x);

const Entry *findEntry(const t_dictionary *d, t_symbol *key);

// Appends the entry, or replaces the value of the entry with that key in place (freeing the
// object the old value owned). On failure nothing changes and an owned value stays the
// caller's. MAX_ERR_DUPLICATE when another entry already owns the same object.
t_max_err putEntry(t_dictionary *d, t_symbol *key, EntryKind kind, const t_atom &value);

// Takes the entry of that key out, freeing what it owned when release is set.
t_max_err removeEntry(t_dictionary *d, t_symbol *key, bool release);

// A copy of the object an entry owns (nested dictionaries and atom arrays copied, other
// objects shared with a reference taken); NULL for an Atom entry or when memory runs out.
t_object *copyOwnedValue(const Entry &e);

// Frees the object an entry owns.
void releaseEntryValue(const Entry &e);

// A deep copy: nested dictionaries and atom arrays are copied, owned objects are shared with
// a reference taken. NULL when memory runs out.
t_dictionary *cloneDictionary(const t_dictionary *d);

// A freed dictionary's transaction lock goes with it (dictionary_entries.cpp).
void forgetTransactionLock(const t_dictionary *d);

} // namespace maxhost

struct _dictionary {
    t_object ob;
    maxhost::DictionaryRecord *record;
};
