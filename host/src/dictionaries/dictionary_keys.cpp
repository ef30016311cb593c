// Listing a dictionary's keys into an array the caller releases with dictionary_freekeys.
#include "dictionaries/dictionary_record.h"

namespace {

// Both listings give the order of appending. An empty dictionary answers 0 keys and NULL.
t_max_err listKeys(const t_dictionary *d, long *numkeys, t_symbol ***keys) {
    if (!numkeys || !keys)
        return MAX_ERR_INVALID_PTR;
    *numkeys = 0;
    *keys = nullptr;
    if (!d || !d->record)
        return MAX_ERR_INVALID_PTR;
    const auto &entries = d->record->entries;
    const size_t count = d->record->count();
    if (count == 0)
        return MAX_ERR_NONE;
    auto *out = reinterpret_cast<t_symbol **>(sysmem_newptr(count * sizeof(t_symbol *)));
    if (!out)
        return MAX_ERR_OUT_OF_MEM;
    size_t n = 0;
    for (const auto &e : entries)
        if (e.key)
            out[n++] = e.key; // NULL: a deleted entry's place
    *numkeys = static_cast<long>(n);
    *keys = out;
    return MAX_ERR_NONE;
}

} // namespace

extern "C" {

t_max_err dictionary_getkeys(const t_dictionary *d, long *numkeys, t_symbol ***keys) {
    return listKeys(d, numkeys, keys);
}

t_max_err dictionary_getkeys_ordered(const t_dictionary *d, long *numkeys, t_symbol ***keys) {
    return listKeys(d, numkeys, keys);
}

void dictionary_freekeys(t_dictionary *, long, t_symbol **keys) {
    if (keys)
        sysmem_freeptr(keys);
}

} // extern "C"
