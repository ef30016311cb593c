/*
 * The seeded hash of the rule index and its set of (from, to) pairs.
 *
 * Each index draws its own pair of odd multipliers from a process-wide random source, so no
 * input chosen in advance (multiples of a known multiplier's inverse, numbers sharing their low
 * bits) lands every key in one slot: which keys collide depends on numbers an outsider never
 * sees, and differs from one table to the next.
 */
#ifndef LUMO_RENAME_INDEX_HASH_H
#define LUMO_RENAME_INDEX_HASH_H

#include "rule_key.h"

#include <cstdint>

struct IndexHash {
    uint64_t a = 1; // odd
    uint64_t b = 1; // odd

    // A new pair of multipliers: random, different for every table of the process.
    static IndexHash Draw();

    // Multiply, fold the high half into the low, multiply again: a bijection of 64 bits whose
    // top bits depend on every bit of the key. The slot is taken from the top bits.
    uint64_t operator()(uint64_t key) const {
        key *= a;
        key ^= key >> 32;
        return key * b;
    }

    uint64_t Pair(RuleKey from, RuleKey to) const {
        return (*this)(static_cast<uint64_t>(from) ^
                       (*this)(static_cast<uint64_t>(to) + 0x9E3779B97F4A7C15ull));
    }
};

#endif
