// Dictionaries: the class, their lifetime, and storing or removing entries.
#include "dictionaries/dictionary_record.h"
#include "dictionaries/dictobj_registry_internal.h"
#include "objects/nobox_class.h"

#include <new>
#include <utility>

namespace {

t_class *cached_class = nullptr;

void *dictionaryNewMethod() {
    return dictionary_new();
}

// Frees what the dictionary owns. A registered dictionary leaves the registry here, so its
// name never outlives it.
void dictionaryFreeMethod(t_dictionary *d) {
    maxhost::registryForget(d);
    maxhost::forgetTransactionLock(d);
    if (!d->record)
        return;
    dictionary_clear(d);
    delete d->record;
    d->record = nullptr;
}

bool ownsObject(maxhost::EntryKind kind) {
    return kind != maxhost::EntryKind::Atom;
}

// Removes the emptied places, keeping the order, and indexes the entries anew. Moves entries
// only, so it cannot fail.
void closeUp(maxhost::DictionaryRecord &record) {
    size_t to = 0;
    for (size_t from = 0; from < record.entries.size(); ++from) {
        if (!record.entries[from].key)
            continue;
        if (to != from) {
            record.entries[to] = record.entries[from];
            record.index[record.entries[to].key] = to; // the key is there: no allocation
        }
        ++to;
    }
    record.entries.resize(to);
    record.deleted = 0;
}

} // namespace

namespace maxhost {

t_class *dictionaryClass() {
    return noboxClass(cached_class, "dictionary", asMethod(dictionaryNewMethod),
                      asMethod(dictionaryFreeMethod), sizeof(t_dictionary));
}

bool isDictionary(const void *x) {
    return cached_class && isInstanceOf(x, cached_class);
}

const Entry *findEntry(const t_dictionary *d, t_symbol *key) {
    if (!d || !d->record || !key)
        return nullptr;
    auto it = d->record->index.find(key);
    return it == d->record->index.end() ? nullptr : &d->record->entries[it->second];
}

void releaseEntryValue(const Entry &e) {
    if (e.key && ownsObject(e.kind) && e.value.a_w.w_obj)
        object_free(e.value.a_w.w_obj);
}

t_max_err putEntry(t_dictionary *d, t_symbol *key, EntryKind kind, const t_atom &value) {
    if (!d || !d->record || !key)
        return MAX_ERR_INVALID_PTR;
    DictionaryRecord &record = *d->record;
    auto found = record.index.find(key);
    void *owned = ownsObject(kind) ? value.a_w.w_obj : nullptr;
    if (owned) {
        // Two entries owning one object would free it twice.
        auto owner = record.owners.find(owned);
        if (owner != record.owners.end())
            return owner->second == key ? MAX_ERR_NONE : MAX_ERR_DUPLICATE;
    }
    try {
        if (owned)
            record.owners.emplace(owned, key);
        if (found != record.index.end()) {
            Entry &e = record.entries[found->second];
            const Entry old = e;
            e.kind = kind;
            e.value = value;
            if (ownsObject(old.kind) && old.value.a_w.w_obj)
                record.owners.erase(old.value.a_w.w_obj);
            releaseEntryValue(old); // after the swap: the old object's free may look at d
            return MAX_ERR_NONE;
        }
        try {
            record.index.emplace(key, record.entries.size());
            record.entries.push_back(Entry{key, kind, value});
        } catch (...) {
            record.index.erase(key);
            if (owned)
                record.owners.erase(owned);
            throw;
        }
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

t_max_err removeEntry(t_dictionary *d, t_symbol *key, bool release) {
    if (!d || !d->record || !key)
        return MAX_ERR_INVALID_PTR;
    DictionaryRecord &record = *d->record;
    auto found = record.index.find(key);
    if (found == record.index.end())
        return MAX_ERR_GENERIC;
    const size_t pos = found->second;
    const Entry old = record.entries[pos];
    record.index.erase(found);
    if (ownsObject(old.kind) && old.value.a_w.w_obj)
        record.owners.erase(old.value.a_w.w_obj);
    // The place is emptied, not removed: removing it would move every later entry and its
    // index, for each deletion.
    Entry &gone = record.entries[pos];
    gone.key = nullptr;
    gone.kind = EntryKind::Atom;
    atom_setlong(&gone.value, 0);
    ++record.deleted;
    if (record.deleted * 2 > record.entries.size())
        closeUp(record);
    if (release)
        releaseEntryValue(old);
    return MAX_ERR_NONE;
}

} // namespace maxhost

extern "C" {

// NULL when memory runs out.
t_dictionary *dictionary_new(void) {
    t_class *c = maxhost::dictionaryClass();
    if (!c)
        return nullptr;
    auto *d = static_cast<t_dictionary *>(object_alloc(c));
    if (!d)
        return nullptr;
    d->record = new (std::nothrow) maxhost::DictionaryRecord;
    if (!d->record) {
        object_free(d);
        return nullptr;
    }
    return d;
}

// Frees what the entry owned. MAX_ERR_GENERIC when there is no such key.
t_max_err dictionary_deleteentry(t_dictionary *d, t_symbol *key) {
    return maxhost::removeEntry(d, key, true);
}

// Takes the entry out without freeing what it held: that is the caller's now (it may have read
// it with dictionary_getobject first).
t_max_err dictionary_chuckentry(t_dictionary *d, t_symbol *key) {
    return maxhost::removeEntry(d, key, false);
}

// Empties the dictionary first and frees the owned objects afterwards, so a free method that
// looks at the dictionary finds it consistent.
t_max_err dictionary_clear(t_dictionary *d) {
    if (!d || !d->record)
        return MAX_ERR_INVALID_PTR;
    std::vector<maxhost::Entry> old;
    old.swap(d->record->entries);
    d->record->index.clear();
    d->record->owners.clear();
    d->record->deleted = 0;
    for (const maxhost::Entry &e : old)
        maxhost::releaseEntryValue(e);
    return MAX_ERR_NONE;
}

} // extern "C"
