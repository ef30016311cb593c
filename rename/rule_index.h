/*
 * Where the rules of each from-index are in the rename table, so that routing visits only the
 * rules that match a message and "rename" finds a duplicate in constant time.
 *
 * The table's two columns stay its truth; the index holds rule positions only:
 *   - heads: per from-index, the first and last position of its rules, kept in one of two
 *     forms:
 *       dense: a direct table indexed by from-index minus a base, while the from-indices span
 *         at most twice their number (plus a constant): consecutive indices sit side by side,
 *         so a patch cycling over its sources reads memory in order, and no hash is computed;
 *         each entry is 8 bytes, the first position and, for a chain of one rule whose
 *         to-index fits in 32 bits, that to-index (rules never change, so the copy stays true
 *         until a clear): routing such a message reads one entry of one table, one cache miss
 *         at most however large the table, and a million entries take 8 MB where they took 16. Any other chain has kLongTo there instead, and its last
 *         position and to-index are read from a column beside the table and the to-column;
 *       sparse: an open-addressing table with a seeded hash (index_hash.h) that keeps runs of
 *         eight consecutive indices in neighbouring slots, used when the indices are spread out;
 *         a search keeps to its lane from group to group before it goes slot by slot (a run
 *         whose group is taken moves on as a whole), and a byte per slot says how far the
 *         indices of that home slot went, which ends the search for a missing index;
 *     the index moves between the two as the rules come (to sparse when a far index would make
 *     the direct table too thin, that is once the span passes twice the number of indices
 *     plus 256; back to dense only once the indices fill nearly all of their span again, all
 *     but 128 of it: between the two limits the form stays as it is, so no sequence of rules
 *     makes it switch back and forth on every rule);
 *   - next: one entry per rule, the position of the next rule with the same from-index, so the
 *     rules of one from-index form a chain in rule order;
 *   - pairs: an open-addressing set, by a seeded hash of (from, to), of the rules of the long
 *     chains (more than kShortChain rules). A duplicate in a short chain is found by walking
 *     it, at most kShortChain steps; in a long one through the set.
 * Positions are 32 bits wide: a rule costs 4 bytes of links, a dense head 8 in the direct table
 * and 4 in the column of last positions, a sparse one 8 beside its from-index.
 * Chosen over
 * std::unordered_map<long, std::vector<size_t>>: adding a rule allocates nothing per
 * from-index, a lookup reads one or two cache lines, and a routing pass holds only positions,
 * never pointers, so it reads nothing stale when a rule added during the pass moves the storage.
 */
#ifndef LUMO_RENAME_RULE_INDEX_H
#define LUMO_RENAME_RULE_INDEX_H

#include "index_hash.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class RuleIndex {
public:
    // No rule: an empty chain, the end of a chain.
    static constexpr size_t kNone = SIZE_MAX;
    // Chains of up to this many rules are searched by walking them.
    static constexpr size_t kShortChain = 8;
    // The most rules an index holds (positions are 32 bits; one value marks the end).
    static constexpr size_t kMaxRules = UINT32_MAX - 1;

    // Hashes with multipliers of its own, drawn at random.
    RuleIndex() : hash_(IndexHash::Draw()) {}
    // Hashes with the given multipliers (tests choose them to make keys collide).
    explicit RuleIndex(const IndexHash &hash) : hash_(hash) {}

    // The rules of one from-index as they are at the moment of the lookup: the first and the
    // last position (kNone both when there is none) and the first rule's to-index. Two words,
    // so that it travels in registers.
    class Chain {
    public:
        bool Empty() const { return first_ == kEnd; }
        // Only from HashedRulesAtHome: the home slot could not tell, ask HashedRules. Such a
        // chain is also Empty(), so this is asked first.
        bool Unresolved() const { return first_ == kEnd && last_ != kEnd; }
        size_t First() const { return Widen(first_); }
        size_t Last() const { return Widen(last_); }
        RuleKey FirstTo() const { return firstTo_; }

    private:
        friend class RuleIndex;
        Chain(uint32_t first, uint32_t last, RuleKey firstTo)
            : first_(first), last_(last), firstTo_(firstTo) {}
        uint32_t first_;
        uint32_t last_;
        RuleKey firstTo_;
    };

    // The rules of `from`; `tos` is the to-column, read only when the heads are sparse or the
    // chain is not one rule with a 32-bit to-index. Inline: routing asks for it once per
    // message.
    Chain Rules(RuleKey from, const RuleKey *tos) const {
        return __builtin_expect(dense_, true) ? DenseRules(from, tos) : SparseRules(from, tos);
    }
    // The same when the heads are hashed (not Dense()).
    Chain HashedRules(RuleKey from, const RuleKey *tos) const { return SparseRules(from, tos); }
    // HashedRules from the home slot of `from` alone, which answers nearly every lookup: an
    // Unresolved() chain when the index may live further on. No call, so a caller that
    // leaves the rest to a function of its own needs no stack frame of its own.
    Chain HashedRulesAtHome(RuleKey from, const RuleKey *tos) const {
        const size_t home = SlotOf(from);
        const Slot &slot = slots_[home];
        if (slot.head.first != kEnd) {
            if (slot.from == from)
                return Chain(slot.head.first, slot.head.last, tos[slot.head.first]);
            if (reach_[home] != 0)
                return Chain(kEnd, 0, 0);
        }
        return Chain(kEnd, kEnd, 0);
    }
    // The same when the heads are in the direct table (Dense()): a few instructions, no hash.
    Chain DenseRules(RuleKey from, const RuleKey *tos) const {
        const uint64_t offset = static_cast<uint64_t>(from) - static_cast<uint64_t>(base_);
        if (offset < heads_.size()) {
            const DenseHead head = heads_[offset];
            // An empty entry holds to 0, so it answers the empty chain here too.
            if (__builtin_expect(head.to != kLongTo, true))
                return Chain(head.first, head.first, head.to);
            return Chain(head.first, lasts_[offset], tos[head.first]);
        }
        return Chain(kEnd, kEnd, 0);
    }

    // The first rule with from-index `from`, or kNone.
    size_t First(RuleKey from) const {
        if (dense_) {
            const uint64_t offset = static_cast<uint64_t>(from) - static_cast<uint64_t>(base_);
            return offset < heads_.size() ? Widen(heads_[offset].first) : kNone;
        }
        return SparseFirst(from);
    }

    // The rule after rule `position` with the same from-index, or kNone.
    size_t Next(size_t position) const { return Widen(next_[position]); }

    // The first rule with from-index `from` placed after `position`, or kNone.
    size_t FirstAfter(RuleKey from, size_t position) const;

    // Whether a rule (from, to) is present; the columns give each position's values.
    bool Contains(RuleKey from, RuleKey to, const RuleKey *froms, const RuleKey *tos) const;

    // Records the rule just appended to the columns at `position` (the number of rules recorded
    // so far). std::bad_alloc, or std::length_error past kMaxRules, leaves the index as it was.
    void Add(size_t position, const RuleKey *froms, const RuleKey *tos);

    // Room for `rules` rules on as many consecutive from-indices, so that adding them allocates
    // nothing. std::bad_alloc leaves the rules recorded as they were.
    void Reserve(size_t rules);

    // Forgets every rule, keeping the storage of the direct table, the links and the pairs.
    void Clear();

    // Changes at each Clear: a routing pass that sees it change knows that the positions it
    // holds may now name other rules.
    unsigned long Generation() const { return generation_; }

    // Whether the heads are in the direct table (for tests and benchmarks).
    bool Dense() const { return dense_; }
    // Bytes of storage held, capacity included.
    size_t StorageBytes() const;

private:
    using Position = uint32_t;
    static constexpr Position kEnd = UINT32_MAX;
    static size_t Widen(Position p) { return p == kEnd ? kNone : p; }

    struct Head {
        Position first; // kEnd: no rule
        Position last;
    };
    // The to-index of a dense head whose chain has more than one rule, or whose one rule's
    // to-index does not fit in 32 bits (or is this value): the last position is then in
    // lasts_ and the to-index in the to-column.
    static constexpr int32_t kLongTo = INT32_MIN;
    struct DenseHead {
        Position first; // kEnd: no rule
        int32_t to;     // the to-index of the chain's one rule, or kLongTo; 0 when no rule
    };
    struct Slot {
        RuleKey from;
        Head head; // head.first == kEnd: an empty slot
    };
    struct Pair {
        uint32_t tag;      // low bits of the pair's hash: probes compare it before the columns
        Position position; // kEnd: an empty slot
    };
    static constexpr Head kNoHead{kEnd, kEnd};
    static constexpr DenseHead kNoDenseHead{kEnd, 0};
    using HeadTable = std::vector<DenseHead>;
    using PositionTable = std::vector<Position>;
    // The dense head of the chain from `first` to `last` whose first rule goes to `to`.
    static DenseHead MakeDenseHead(Position first, Position last, RuleKey to) {
        const bool shortTo = to > kLongTo && to <= INT32_MAX;
        return DenseHead{first, first == last && shortTo ? static_cast<int32_t>(to) : kLongTo};
    }

    // A sparse slot keeps this many low bits of the from-index, so runs of 2^kLaneBits
    // consecutive indices share neighbouring slots; the hash places the run.
    static constexpr unsigned kLaneBits = 3;

    // The direct table may hold at most this many entries for `count` from-indices...
    static uint64_t DenseLimit(size_t count) { return 2 * static_cast<uint64_t>(count) + 256; }
    // ...and a sparse index becomes dense again when the span is at most this.
    static uint64_t DenseReturn(size_t count) { return static_cast<uint64_t>(count) + 128; }

    // How many steps of ProbedSlot from its home slot the furthest from-index of that home
    // lives, kFar standing for kFar and beyond. Without this, an index missing from the table
    // would be searched for through every taken slot of its probe sequence; with it, a search
    // goes no further than the indices of its own home went.
    static constexpr uint8_t kFar = 255;

    // The slot of `from`, or kNone. The first look is inline, as Rules is; the rest of the
    // search, which few lookups need, is a call of its own, so that the first look keeps no
    // registers aside for it.
    size_t FindSlot(RuleKey from) const {
        const size_t home = SlotOf(from);
        const Slot &first = slots_[home];
        if (first.head.first == kEnd)
            return kNone;
        if (first.from == from)
            return home;
        if (reach_[home] == 0)
            return kNone;
        return FindSlotBeyond(from, home);
    }
    // The search past the home slot, up to the reach of that home.
    size_t FindSlotBeyond(RuleKey from, size_t home) const;
    size_t SparseFirst(RuleKey from) const {
        const size_t i = FindSlot(from);
        return i == kNone ? kNone : slots_[i].head.first;
    }
    Chain SparseRules(RuleKey from, const RuleKey *tos) const {
        const size_t i = FindSlot(from);
        if (i == kNone)
            return Chain(kEnd, kEnd, 0);
        const Head &head = slots_[i].head;
        return Chain(head.first, head.last, tos[head.first]);
    }
    // Puts `entry` into the first free slot from its home on in `table` (which has one, and
    // slots taken from the top `shift` bits), noting how far that is in `reach`; answers the
    // slot.
    size_t PlaceSlot(std::vector<Slot> &table, std::vector<uint8_t> &reach, unsigned shift,
                     const Slot &entry) const;
    size_t SlotOf(RuleKey from) const { return SlotOf(from, slotShift_); }
    // A run's group comes from the top bits of its hash; its indices take the lanes of the
    // group in turn, from a lane that the next bits of the hash choose, so that indices sharing
    // their low bits (multiples of 8, of 100), each a run of its own, spread over every lane.
    size_t SlotOf(RuleKey from, unsigned shift) const {
        const uint64_t hash = hash_(static_cast<uint64_t>(from) >> kLaneBits);
        const uint64_t lane =
            (static_cast<uint64_t>(from) + (hash >> (shift - kLaneBits))) & ((1u << kLaneBits) - 1);
        return static_cast<size_t>(((hash >> shift) << kLaneBits) | lane);
    }
    // The slot a search from `home` looks at in its `step`th step (0: the home itself). The
    // first kLaneSteps steps keep the lane and move a group on: a run whose group is taken
    // moves into the next group as a whole, one step from home for each of its indices, and
    // the search for an index that is missing meets only the indices of its own lane. Then
    // the steps go slot by slot, over the whole table if need be, so a free slot is always
    // found.
    static size_t ProbedSlot(size_t home, size_t step, size_t mask) {
        const size_t offset = step <= kLaneSteps ? step << kLaneBits
                                                 : (kLaneSteps << kLaneBits) + (step - kLaneSteps);
        return (home + offset) & mask;
    }
    static constexpr size_t kLaneSteps = 16;
    size_t PairSlot(uint64_t hash) const { return static_cast<size_t>(hash >> pairShift_); }

    // Makes room for the head of a new from-index: grows the direct table, switches form or
    // rehashes. Afterwards NewHead allocates nothing. Raises, changing nothing.
    void MakeRoomFor(RuleKey from, const RuleKey *tos);
    // Records the head of a new from-index whose one rule, at `position`, goes to `to`.
    void NewHead(RuleKey from, Position position, RuleKey to);
    // Appends rule `position` to the chain of `from`, which has rules.
    void Extend(RuleKey from, Position position);
    void GrowWindow(RuleKey from);
    // Makes the direct table `size` entries long at the same base, the new ones empty.
    void GrowDenseTo(size_t size);
    // The sparse form with `slots` slots, holding every head there is now.
    void Reslot(size_t slots);
    void ToDense(RuleKey lo, RuleKey hi, const RuleKey *tos);
    void RehashPairs(size_t slots, const RuleKey *froms, const RuleKey *tos);
    // Puts a rule into the pairs set, which has room for it.
    void InsertPair(size_t position, const RuleKey *froms, const RuleKey *tos);
    // The number of rules in the chain starting at `first`, counted up to kShortChain + 1.
    size_t ShortLength(Position first) const;

    IndexHash hash_;
    bool dense_ = true;
    RuleKey base_ = 0;           // dense: the from-index of heads_[0]
    HeadTable heads_;            // dense
    PositionTable lasts_;        // dense: per entry of heads_, the chain's last position
    std::vector<Slot> slots_;    // sparse; a power-of-two size
    std::vector<uint8_t> reach_; // sparse: one per slot, see kFar
    unsigned slotShift_ = 64;    // sparse: takes the run's slot from the top bits of its hash
    size_t fromCount_ = 0;       // from-indices with rules
    RuleKey minFrom_ = 0, maxFrom_ = 0; // their range, when there is one
    std::vector<Pair> pairs_;           // a power-of-two size, or empty
    unsigned pairShift_ = 64;
    size_t pairCount_ = 0;
    std::vector<Position> next_; // one per rule recorded
    unsigned long generation_ = 0;
};

#endif
