// Owners for what the host hands out, so that every way out of a function releases it.
#ifndef VORTAMAX_HOST_OWNED_H
#define VORTAMAX_HOST_OWNED_H

#include "ext.h"
#include "ext_dictionary.h"
#include "ext_obex.h"

#include <memory>

namespace vortamax {

struct FreeHostObject {
    void operator()(void *p) const {
        if (p)
            object_free(p);
    }
};
struct FreeHostMemory {
    void operator()(void *p) const {
        if (p)
            sysmem_freeptr(p);
    }
};

// A host object (dictionary, atom array...) freed with object_free.
template <typename T>
using HostObject = std::unique_ptr<T, FreeHostObject>;
// A block from sysmem_newptr (an atom array, a symbol list...) freed with sysmem_freeptr.
template <typename T>
using HostMemory = std::unique_ptr<T, FreeHostMemory>;

// The key list of a dictionary, as dictionary_getkeys or dictionary_getkeys_ordered fill
// `count` and `keys`, released with dictionary_freekeys however the holder leaves.
struct DictionaryKeys {
    t_dictionary *d;
    long count = 0;
    t_symbol **keys = nullptr;
    explicit DictionaryKeys(t_dictionary *dictionary) : d(dictionary) {}
    ~DictionaryKeys() {
        if (keys)
            dictionary_freekeys(d, count > 0 ? count : 0, keys);
    }
    DictionaryKeys(const DictionaryKeys &) = delete;
    DictionaryKeys &operator=(const DictionaryKeys &) = delete;
};

} // namespace vortamax

#endif
