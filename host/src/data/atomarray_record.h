// The record behind t_atomarray, shared by the files that read atom arrays directly.
#pragma once

#include "ext.h"
#include "ext_dictionary.h"

#include <vector>

namespace maxhost {
struct AtomArrayRecord {
    std::vector<t_atom> atoms;
    long flags = 0; // ATOMARRAY_FLAG_FREECHILDREN: freeing the array frees its atoms' objects
};

t_class *atomArrayClass(); // NULL only when the class cannot be made (out of memory)
bool isAtomArray(const void *x);
} // namespace maxhost

struct _atomarray {
    t_object ob;
    maxhost::AtomArrayRecord *record;
};
