// The type of a rule's from- and to-index.
#ifndef LUMO_RENAME_RULE_KEY_H
#define LUMO_RENAME_RULE_KEY_H

#include <cstdint>

// The integer a message carries (t_atom_long, the platform's pointer-sized integer): `long`
// is 32 bits on Windows, where indices past 32 bits would be cut and land on the rules of
// another index. lumo_rename.h checks that the two types are the same.
using RuleKey = std::intptr_t;
static_assert(sizeof(RuleKey) == 8,
              "rule indices are 64 bits, as on every platform the plug-in is built for");

#endif
