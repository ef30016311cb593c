#include "objects/live_object_set.h"

namespace maxhost {

namespace {

// Addresses of one 4 KB page share a block of 256 slots, placed by a mix of the page number;
// within the block an object's place is its 16-byte granule in the page. Blocks are spread
// by the mix, so pages of a large heap fill the table evenly.
constexpr unsigned granuleBits = 4;
constexpr unsigned pageBits = 12;
constexpr std::size_t blockSlots = std::size_t(1) << (pageBits - granuleBits);

std::uint64_t mixPage(std::uint64_t page) {
    page ^= page >> 33;
    page *= 0xff51afd7ed558ccdULL;
    page ^= page >> 33;
    page *= 0xc4ceb9fe1a85ec53ULL;
    page ^= page >> 33;
    return page;
}

} // namespace

std::size_t LiveObjectSet::slotOf(std::uintptr_t key) const {
    const std::size_t mask = slots_.size() - 1;
    const std::size_t block = static_cast<std::size_t>(mixPage(key >> pageBits)) * blockSlots;
    const std::size_t within = (key >> granuleBits) & (blockSlots - 1);
    return (block + within) & mask;
}

bool LiveObjectSet::contains(const void *p) const {
    const auto key = reinterpret_cast<std::uintptr_t>(p);
    if (!key || slots_.empty())
        return false;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
        if (slots_[i] == key)
            return true;
        if (slots_[i] == 0)
            return false;
    }
}

bool LiveObjectSet::insert(const void *p) {
    const auto key = reinterpret_cast<std::uintptr_t>(p);
    if (!key)
        return false;
    // At most half full: probes stay short even where blocks of busy pages meet.
    if ((count_ + 1) * 2 > slots_.size())
        grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
        if (slots_[i] == key)
            return false;
        if (slots_[i] == 0) {
            slots_[i] = key;
            ++count_;
            return true;
        }
    }
}

bool LiveObjectSet::erase(const void *p) {
    const auto key = reinterpret_cast<std::uintptr_t>(p);
    if (!key || slots_.empty())
        return false;
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slotOf(key);
    while (slots_[i] != key) {
        if (slots_[i] == 0)
            return false;
        i = (i + 1) & mask;
    }
    // Entries after the hole that probed past it move back into it, so no probe stops at a
    // hole short of its entry (no tombstones to sweep later).
    std::size_t hole = i;
    for (std::size_t j = (i + 1) & mask; slots_[j] != 0; j = (j + 1) & mask) {
        const std::size_t home = slotOf(slots_[j]);
        // Movable when its home is not in the cyclic range (hole, j].
        const bool homeAfterHole =
            hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (!homeAfterHole) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = 0;
    --count_;
    return true;
}

void LiveObjectSet::grow() {
    std::vector<std::uintptr_t> old(slots_.empty() ? blockSlots * 4 : slots_.size() * 2, 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (std::uintptr_t key : old) {
        if (!key)
            continue;
        std::size_t i = slotOf(key);
        while (slots_[i] != 0)
            i = (i + 1) & mask;
        slots_[i] = key;
    }
}

} // namespace maxhost
