// The rule index: heads per from-index (a direct table or a seeded hash), the chains of
// positions, and the set of the long chains' pairs.
#include "rule_index.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

// Slots for `count` entries at most half full: a power of two, at least 16.
size_t SlotsFor(size_t count) {
    size_t slots = 16;
    while (slots / 2 < count)
        slots *= 2;
    return slots;
}

bool Crowded(size_t slots, size_t count) {
    return count > slots / 2;
}

unsigned Log2(size_t powerOfTwo) {
    return static_cast<unsigned>(__builtin_ctzll(static_cast<unsigned long long>(powerOfTwo)));
}

// The first free slot from `i` on, in a table of a power-of-two size with a free slot.
template <class Entry, class IsFree>
size_t FreeSlot(const std::vector<Entry> &table, size_t i, IsFree isFree) {
    const size_t mask = table.size() - 1;
    while (!isFree(table[i]))
        i = (i + 1) & mask;
    return i;
}

} // namespace

size_t RuleIndex::PlaceSlot(std::vector<Slot> &table, std::vector<uint8_t> &reach, unsigned shift,
                            const Slot &entry) const {
    const size_t home = SlotOf(entry.from, shift);
    const size_t mask = table.size() - 1;
    // The table is at most half full and the steps end by walking every slot: this ends.
    size_t step = 0;
    while (table[ProbedSlot(home, step, mask)].head.first != kEnd)
        ++step;
    reach[home] = std::max(reach[home], static_cast<uint8_t>(std::min<size_t>(step, kFar)));
    const size_t i = ProbedSlot(home, step, mask);
    table[i] = entry;
    return i;
}

size_t RuleIndex::FindSlotBeyond(RuleKey from, size_t home) const {
    const size_t reach = reach_[home];
    const size_t mask = slots_.size() - 1;
    for (size_t step = 1; step <= reach || reach == kFar; ++step) {
        const size_t i = ProbedSlot(home, step, mask);
        const Slot &slot = slots_[i];
        if (slot.head.first == kEnd)
            return kNone;
        if (slot.from == from)
            return i;
    }
    return kNone;
}

size_t RuleIndex::FirstAfter(RuleKey from, size_t position) const {
    size_t rule = First(from);
    while (rule != kNone && rule <= position)
        rule = Next(rule);
    return rule;
}

size_t RuleIndex::ShortLength(Position first) const {
    size_t length = 0;
    for (Position rule = first; rule != kEnd && length <= kShortChain; rule = next_[rule])
        ++length;
    return length;
}

bool RuleIndex::Contains(RuleKey from, RuleKey to, const RuleKey *froms, const RuleKey *tos) const {
    // A short chain is walked; the walk stops at its end or after kShortChain rules, when the
    // chain is long and its rules are all in the pairs set.
    size_t rule = First(from);
    for (size_t steps = 0; rule != kNone && steps < kShortChain; ++steps, rule = Next(rule))
        if (tos[rule] == to)
            return true;
    if (rule == kNone)
        return false;
    const uint64_t hash = hash_.Pair(from, to);
    const size_t mask = pairs_.size() - 1;
    for (size_t i = PairSlot(hash);; i = (i + 1) & mask) {
        const Pair &pair = pairs_[i];
        if (pair.position == kEnd)
            return false;
        if (pair.tag == static_cast<uint32_t>(hash) && froms[pair.position] == from &&
            tos[pair.position] == to)
            return true;
    }
}

// Every change of form, rehash and growth below builds the new table aside and swaps it in,
// so a failed allocation changes nothing.

void RuleIndex::GrowDenseTo(size_t size) {
    // Both columns get their room first, so that the appends below cannot fail and leave them
    // of different lengths; the capacity doubles, keeping growth amortised.
    if (size > heads_.capacity() || size > lasts_.capacity()) {
        const size_t capacity = std::max(size, 2 * heads_.capacity());
        lasts_.reserve(capacity);
        heads_.reserve(capacity);
    }
    // Usually one entry: appended in place, where resize would call its general fill routine.
    while (heads_.size() < size) {
        heads_.push_back(kNoDenseHead);
        lasts_.push_back(kEnd);
    }
}

void RuleIndex::GrowWindow(RuleKey from) {
    if (heads_.empty()) {
        GrowDenseTo(1);
        base_ = from;
        return;
    }
    if (from > base_) {
        GrowDenseTo(
            static_cast<size_t>(static_cast<uint64_t>(from) - static_cast<uint64_t>(base_)) + 1);
        return;
    }
    // Downwards the entries move: leave as much room below again as the table holds (within
    // the density limit and the range of a key), so indices added in falling order move the
    // table a logarithmic number of times.
    const uint64_t below = static_cast<uint64_t>(base_) - static_cast<uint64_t>(from);
    const uint64_t needed = below + heads_.size();
    const uint64_t limit = DenseLimit(fromCount_ + 1);
    uint64_t room = std::min<uint64_t>(heads_.size(), limit > needed ? limit - needed : 0);
    room = std::min<uint64_t>(room, static_cast<uint64_t>(from) - static_cast<uint64_t>(INT64_MIN));
    HeadTable grown(static_cast<size_t>(needed + room), kNoDenseHead);
    PositionTable grownLasts(grown.size(), kEnd);
    std::copy(heads_.begin(), heads_.end(), grown.begin() + static_cast<ptrdiff_t>(below + room));
    std::copy(lasts_.begin(), lasts_.end(),
              grownLasts.begin() + static_cast<ptrdiff_t>(below + room));
    heads_.swap(grown);
    lasts_.swap(grownLasts);
    base_ = static_cast<RuleKey>(static_cast<uint64_t>(from) - room);
}

void RuleIndex::Reslot(size_t slots) {
    std::vector<Slot> table(slots, Slot{0, kNoHead});
    std::vector<uint8_t> reach(slots, 0);
    const unsigned shift = 64 - (Log2(slots) - kLaneBits);
    const auto put = [&](RuleKey from, Head head) {
        PlaceSlot(table, reach, shift, Slot{from, head});
    };
    if (dense_) {
        for (size_t offset = 0; offset < heads_.size(); ++offset)
            if (heads_[offset].first != kEnd)
                put(static_cast<RuleKey>(static_cast<uint64_t>(base_) + offset),
                    Head{heads_[offset].first, lasts_[offset]});
        HeadTable().swap(heads_);
        PositionTable().swap(lasts_);
        dense_ = false;
    } else {
        for (const Slot &slot : slots_)
            if (slot.head.first != kEnd)
                put(slot.from, slot.head);
    }
    slots_.swap(table);
    reach_.swap(reach);
    slotShift_ = shift;
}

void RuleIndex::ToDense(RuleKey lo, RuleKey hi, const RuleKey *tos) {
    HeadTable table(static_cast<size_t>(static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo)) + 1,
                    kNoDenseHead);
    PositionTable lasts(table.size(), kEnd);
    for (const Slot &slot : slots_) {
        if (slot.head.first == kEnd)
            continue;
        const size_t offset =
            static_cast<size_t>(static_cast<uint64_t>(slot.from) - static_cast<uint64_t>(lo));
        table[offset] = MakeDenseHead(slot.head.first, slot.head.last, tos[slot.head.first]);
        lasts[offset] = slot.head.last;
    }
    heads_.swap(table);
    lasts_.swap(lasts);
    base_ = lo;
    std::vector<Slot>().swap(slots_);
    std::vector<uint8_t>().swap(reach_);
    dense_ = true;
}

void RuleIndex::MakeRoomFor(RuleKey from, const RuleKey *tos) {
    const size_t count = fromCount_ + 1;
    const RuleKey lo = fromCount_ ? std::min(minFrom_, from) : from;
    const RuleKey hi = fromCount_ ? std::max(maxFrom_, from) : from;
    // The span less one: it fits in 64 bits even from INT64_MIN to INT64_MAX.
    const uint64_t reach = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
    if (dense_) {
        if (static_cast<uint64_t>(from) - static_cast<uint64_t>(base_) < heads_.size())
            return;
        if (reach < DenseLimit(count))
            GrowWindow(from);
        else
            Reslot(SlotsFor(count));
    } else if (reach < DenseReturn(count)) {
        ToDense(lo, hi, tos);
    } else if (Crowded(slots_.size(), count)) {
        Reslot(SlotsFor(count));
    }
}

void RuleIndex::NewHead(RuleKey from, Position position, RuleKey to) {
    minFrom_ = fromCount_ ? std::min(minFrom_, from) : from;
    maxFrom_ = fromCount_ ? std::max(maxFrom_, from) : from;
    ++fromCount_;
    if (dense_) {
        const size_t offset =
            static_cast<size_t>(static_cast<uint64_t>(from) - static_cast<uint64_t>(base_));
        heads_[offset] = MakeDenseHead(position, position, to);
        lasts_[offset] = position;
        return;
    }
    PlaceSlot(slots_, reach_, slotShift_, Slot{from, Head{position, position}});
}

void RuleIndex::Extend(RuleKey from, Position position) {
    if (dense_) {
        const size_t offset =
            static_cast<size_t>(static_cast<uint64_t>(from) - static_cast<uint64_t>(base_));
        next_[lasts_[offset]] = position;
        lasts_[offset] = position;
        heads_[offset].to = kLongTo; // more than one rule now
        return;
    }
    Head &head = slots_[FindSlot(from)].head;
    next_[head.last] = position;
    head.last = position;
}

void RuleIndex::RehashPairs(size_t slots, const RuleKey *froms, const RuleKey *tos) {
    std::vector<Pair> table(slots, Pair{0, kEnd});
    const unsigned shift = 64 - Log2(slots);
    for (const Pair &pair : pairs_) {
        if (pair.position == kEnd)
            continue;
        const uint64_t hash = hash_.Pair(froms[pair.position], tos[pair.position]);
        table[FreeSlot(table, static_cast<size_t>(hash >> shift),
                       [](const Pair &p) { return p.position == kEnd; })] = pair;
    }
    pairs_.swap(table);
    pairShift_ = shift;
}

void RuleIndex::InsertPair(size_t position, const RuleKey *froms, const RuleKey *tos) {
    const uint64_t hash = hash_.Pair(froms[position], tos[position]);
    const size_t i =
        FreeSlot(pairs_, PairSlot(hash), [](const Pair &p) { return p.position == kEnd; });
    pairs_[i] = Pair{static_cast<uint32_t>(hash), static_cast<Position>(position)};
    ++pairCount_;
}

void RuleIndex::Reserve(size_t rules) {
    next_.reserve(rules);
    if (dense_) {
        lasts_.reserve(rules);
        heads_.reserve(rules);
    } else if (Crowded(slots_.size(), rules)) {
        Reslot(SlotsFor(rules));
    }
}

void RuleIndex::Add(size_t position, const RuleKey *froms, const RuleKey *tos) {
    if (position >= kMaxRules)
        throw std::length_error("rule index full");
    const RuleKey from = froms[position];
    const size_t first = First(from);
    // The chain's length before this rule, counted up to kShortChain + 1. At kShortChain it
    // becomes long: all its rules, this one included, go into the pairs set; beyond, only this.
    const size_t length = first != kNone ? ShortLength(static_cast<Position>(first)) : 0;
    const size_t newPairs = length < kShortChain ? 0 : length == kShortChain ? kShortChain + 1 : 1;

    // Everything that may allocate comes first; past this block nothing can fail.
    next_.push_back(kEnd);
    try {
        if (first == kNone)
            MakeRoomFor(from, tos);
        if (newPairs > 0 && Crowded(pairs_.size(), pairCount_ + newPairs))
            RehashPairs(SlotsFor(pairCount_ + newPairs), froms, tos);
    } catch (...) {
        next_.pop_back();
        throw;
    }

    const Position p = static_cast<Position>(position);
    if (first == kNone)
        NewHead(from, p, tos[position]);
    else
        Extend(from, p);

    if (newPairs == 1) {
        InsertPair(position, froms, tos);
    } else if (newPairs > 1) {
        for (Position rule = static_cast<Position>(first); rule != kEnd; rule = next_[rule])
            InsertPair(rule, froms, tos);
    }
}

void RuleIndex::Clear() {
    heads_.clear();
    lasts_.clear();
    std::vector<Slot>().swap(slots_);
    std::vector<uint8_t>().swap(reach_);
    dense_ = true;
    base_ = 0;
    fromCount_ = 0;
    std::fill(pairs_.begin(), pairs_.end(), Pair{0, kEnd});
    pairCount_ = 0;
    next_.clear();
    ++generation_;
}

size_t RuleIndex::StorageBytes() const {
    return heads_.capacity() * sizeof(DenseHead) + lasts_.capacity() * sizeof(Position) +
           slots_.capacity() * sizeof(Slot) + reach_.capacity() + pairs_.capacity() * sizeof(Pair) +
           next_.capacity() * sizeof(Position);
}
