// What the files that read atom arrays directly share: the class and the test of one. The
// array itself is laid out as the platform's t_atomarray (ext_atomarray.h): its count, its
// atoms in one sysmem block, its flags.
#pragma once

#include "ext.h"
#include "ext_dictionary.h"

namespace maxhost {
t_class *atomArrayClass(); // NULL only when the class cannot be made (out of memory)
bool isAtomArray(const void *x);
} // namespace maxhost
