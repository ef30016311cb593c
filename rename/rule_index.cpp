// The rule index: chains of positions per from-index and the set of the long chains' pairs.
#include "rule_index.h"

#include <algorithm>

size_t RuleIndex::SlotsFor(size_t count) {
    size_t slots = 16;
    while (slots / 2 < count)
        slots *= 2;
    return slots;
}

size_t RuleIndex::FirstAfter(long from, size_t position) const {
    size_t rule = First(from);
    while (rule != kNone && rule <= position)
        rule = next_[rule];
    return rule;
}

size_t RuleIndex::ShortLength(size_t first) const {
    size_t length = 0;
    for (size_t rule = first; rule != kNone && length <= kShortChain; rule = next_[rule])
        ++length;
    return length;
}

bool RuleIndex::Contains(long from, long to, const long *froms, const long *tos) const {
    // A short chain is walked; the walk stops at its end or after kShortChain rules, when the
    // chain is long and its rules are all in the pairs set.
    size_t rule = First(from);
    for (size_t steps = 0; rule != kNone && steps < kShortChain; ++steps, rule = next_[rule])
        if (tos[rule] == to)
            return true;
    if (rule == kNone)
        return false;
    const uint64_t hash = PairHash(from, to);
    for (size_t i = PairSlot(hash);; i = (i + 1) & pairMask_) {
        const Pair &pair = pairs_[i];
        if (pair.position == kNone)
            return false;
        if (pair.hash == hash && froms[pair.position] == from && tos[pair.position] == to)
            return true;
    }
}

// Each rehash builds the new table aside and swaps it in, so a failed allocation changes
// nothing.
void RuleIndex::RehashChains(size_t slots) {
    std::vector<Chain> grown(slots, Chain{0, kNone, kNone});
    const unsigned shift = ShiftFor(slots);
    for (const Chain &c : chains_) {
        if (c.first == kNone)
            continue;
        size_t i = static_cast<size_t>(Hash(static_cast<uint64_t>(c.from)) >> shift);
        while (grown[i].first != kNone)
            i = (i + 1) & (slots - 1);
        grown[i] = c;
    }
    chains_.swap(grown);
    chainMask_ = slots - 1;
    chainShift_ = shift;
}

void RuleIndex::RehashPairs(size_t slots) {
    std::vector<Pair> grown(slots, Pair{0, kNone});
    const unsigned shift = ShiftFor(slots);
    for (const Pair &pair : pairs_) {
        if (pair.position == kNone)
            continue;
        size_t i = static_cast<size_t>(pair.hash >> shift);
        while (grown[i].position != kNone)
            i = (i + 1) & (slots - 1);
        grown[i] = pair;
    }
    pairs_.swap(grown);
    pairMask_ = slots - 1;
    pairShift_ = shift;
}

void RuleIndex::InsertPair(size_t position, const long *froms, const long *tos) {
    const uint64_t hash = PairHash(froms[position], tos[position]);
    size_t i = PairSlot(hash);
    while (pairs_[i].position != kNone)
        i = (i + 1) & pairMask_;
    pairs_[i] = Pair{hash, position};
    ++pairCount_;
}

void RuleIndex::Reserve(size_t rules) {
    next_.reserve(rules);
    const size_t slots = SlotsFor(rules);
    if (chains_.size() < slots)
        RehashChains(slots);
}

void RuleIndex::Add(size_t position, const long *froms, const long *tos) {
    const long from = froms[position];
    const size_t first = First(from);
    // The chain's length before this rule, counted up to kShortChain + 1. At kShortChain it
    // becomes long: all its rules, this one included, go into the pairs set; beyond, only this.
    const size_t length = ShortLength(first);
    const size_t newPairs = length < kShortChain ? 0 : length == kShortChain ? kShortChain + 1 : 1;

    // Everything that may allocate comes first; past this block nothing can fail.
    next_.push_back(kNone);
    try {
        if (first == kNone && Crowded(chains_.size(), chainCount_ + 1))
            RehashChains(SlotsFor(chainCount_ + 1));
        if (newPairs > 0 && Crowded(pairs_.size(), pairCount_ + newPairs))
            RehashPairs(SlotsFor(pairCount_ + newPairs));
    } catch (...) {
        next_.pop_back();
        throw;
    }

    size_t i = ChainSlot(from);
    while (chains_[i].first != kNone && chains_[i].from != from)
        i = (i + 1) & chainMask_;
    Chain &chain = chains_[i];
    if (chain.first == kNone) {
        chain = Chain{from, position, position};
        ++chainCount_;
    } else {
        next_[chain.last] = position;
        chain.last = position;
    }

    if (newPairs == 1) {
        InsertPair(position, froms, tos);
    } else if (newPairs > 1) {
        for (size_t rule = chain.first; rule != kNone; rule = next_[rule])
            InsertPair(rule, froms, tos);
    }
}

void RuleIndex::Clear() {
    std::fill(chains_.begin(), chains_.end(), Chain{0, kNone, kNone});
    std::fill(pairs_.begin(), pairs_.end(), Pair{0, kNone});
    next_.clear();
    chainCount_ = 0;
    pairCount_ = 0;
    ++generation_;
}
