/*
 * Where the rules of each from-index are in the rename table, so that routing visits only the
 * rules that match a message and "rename" finds a duplicate in constant time.
 *
 * The table's two columns stay its truth; the index holds rule positions only:
 *   - chains: an open-addressing hash table from a from-index to the first and last position of
 *     its rules;
 *   - next: one entry per rule, the position of the next rule with the same from-index, so the
 *     rules of one from-index form a chain in rule order;
 *   - pairs: an open-addressing hash set, by (from, to), of the rules of the long chains (more
 *     than kShortChain rules). A duplicate in a short chain is found by walking it, at most
 *     kShortChain steps; in a long one through the set. Most from-indices have one rule or a
 *     few, so most "rename" messages touch one hash table, not two.
 * Chosen over std::unordered_map<long, std::vector<size_t>>: adding a rule allocates nothing
 * per from-index (a node and a vector each there), a lookup reads one or two cache lines, and a
 * routing pass holds only positions, never pointers, so it reads nothing stale when a rule added
 * during the pass moves the storage.
 */
#ifndef LUMO_RENAME_RULE_INDEX_H
#define LUMO_RENAME_RULE_INDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

class RuleIndex {
public:
    // No rule: an empty chain, the end of a chain, an empty slot.
    static constexpr size_t kNone = SIZE_MAX;
    // Chains of up to this many rules are searched by walking them.
    static constexpr size_t kShortChain = 8;

    // The first rule with from-index `from`, or kNone.
    size_t First(long from) const {
        if (chains_.empty())
            return kNone;
        for (size_t i = ChainSlot(from);; i = (i + 1) & chainMask_) {
            const Chain &c = chains_[i];
            if (c.first == kNone)
                return kNone;
            if (c.from == from)
                return c.first;
        }
    }

    // The rule after rule `position` with the same from-index, or kNone.
    size_t Next(size_t position) const { return next_[position]; }

    // The first rule with from-index `from` placed after `position`, or kNone.
    size_t FirstAfter(long from, size_t position) const;

    // Whether a rule (from, to) is present; the columns give each position's values.
    bool Contains(long from, long to, const long *froms, const long *tos) const;

    // Records the rule just appended to the columns at `position` (the number of rules recorded
    // so far). std::bad_alloc leaves the index as it was.
    void Add(size_t position, const long *froms, const long *tos);

    // Room for `rules` rules on as many from-indices, so that adding them allocates nothing
    // unless chains grow long. std::bad_alloc leaves the rules recorded as they were.
    void Reserve(size_t rules);

    // Forgets every rule, keeping the storage.
    void Clear();

    // Changes at each Clear: a routing pass that sees it change knows that the positions it
    // holds may now name other rules.
    unsigned long Generation() const { return generation_; }

private:
    struct Chain {
        long from;
        size_t first; // kNone: an empty slot
        size_t last;
    };
    struct Pair {
        uint64_t hash;   // of (from, to): probes compare it before reading the columns
        size_t position; // kNone: an empty slot
    };

    // Fibonacci hashing: the multiplication spreads neighbouring indices (the common case:
    // sources 1, 2, 3...) over the whole table, and the slot is taken from the top bits, so a
    // table that doubles sends each entry to slot 2i or 2i + 1 and rehashing runs in order.
    static uint64_t Hash(uint64_t key) { return key * 0x9E3779B97F4A7C15ull; }
    static uint64_t PairHash(long from, long to) {
        return Hash(static_cast<uint64_t>(from) ^ (static_cast<uint64_t>(to) * 0xC2B2AE3D27D4EB4Full));
    }
    // The first slot to probe. Tables have a power-of-two size and keep the shift that takes
    // the top bits of a hash.
    size_t ChainSlot(long from) const {
        return static_cast<size_t>(Hash(static_cast<uint64_t>(from)) >> chainShift_);
    }
    size_t PairSlot(uint64_t hash) const { return static_cast<size_t>(hash >> pairShift_); }
    static unsigned ShiftFor(size_t slots) {
        return 64u - static_cast<unsigned>(__builtin_ctzll(static_cast<unsigned long long>(slots)));
    }

    // Slots for `count` entries at most half full: a power of two, at least 16.
    static size_t SlotsFor(size_t count);
    static bool Crowded(size_t slots, size_t count) { return count > slots / 2; }
    void RehashChains(size_t slots);
    void RehashPairs(size_t slots);
    // Puts a rule into the pairs set, which has room for it.
    void InsertPair(size_t position, const long *froms, const long *tos);
    // The number of rules in the chain starting at `first`, counted up to kShortChain + 1.
    size_t ShortLength(size_t first) const;

    std::vector<Chain> chains_;
    size_t chainMask_ = 0;
    unsigned chainShift_ = 64;
    size_t chainCount_ = 0;
    std::vector<Pair> pairs_;
    size_t pairMask_ = 0;
    unsigned pairShift_ = 64;
    size_t pairCount_ = 0;
    std::vector<size_t> next_; // one per rule recorded
    unsigned long generation_ = 0;
};

#endif
