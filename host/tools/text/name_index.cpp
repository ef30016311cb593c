/*
 * Keeps name-to-number entries in one flat table whose slot count is a power of two, so that
 * masking a hash gives its home slot. Insertion probes forward from there to an empty slot, and
 * growing places entries anew by their saved hashes. At least half the slots stay empty, which is
 * what ends the probe loops.
 */
#include "text/name_index.h"

#include <cstring>

namespace maxhost_tool {

NameIndex::Slot NameIndex::makeSlot(std::uint64_t hash, std::string_view name, std::size_t number) {
    Slot s{hash, number, kLong, {}};
    if (name.size() <= sizeof s.text) {
        s.length = static_cast<unsigned char>(name.size());
        std::memcpy(s.text, name.data(), name.size());
    }
    return s;
}

void NameIndex::place(const Slot &slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slot.hash & mask;
    while (slots_[i].number != npos)
        i = (i + 1) & mask;
    slots_[i] = slot;
}

void NameIndex::growTo(std::size_t slots) {
    // Allocated before the swap, so a failed allocation leaves the old table in place.
    std::vector<Slot> grown(slots, Slot{0, npos, 0, {}});
    grown.swap(slots_);
    for (const Slot &s : grown)
        if (s.number != npos)
            place(s);
}

void NameIndex::reserve(std::size_t names) {
    if (names == 0)
        return;
    std::size_t slots = slots_.empty() ? 16 : slots_.size();
    // For 100 names an empty index gets 256 slots, since 128 / 2 is still too few.
    while (slots / 2 < names)
        slots *= 2;
    if (slots != slots_.size())
        growTo(slots);
}

void NameIndex::insert(std::string_view name, std::size_t number) {
    const Slot slot = makeSlot(NameHash()(name), name, number);
    if ((count_ + 1) * 2 > slots_.size())
        growTo(slots_.empty() ? 16 : slots_.size() * 2);
    place(slot);
    ++count_;
}

bool NameIndex::erase(std::string_view name, std::size_t number) {
    if (slots_.empty())
        return false;
    const std::uint64_t hash = NameHash()(name);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    for (;; i = (i + 1) & mask) {
        if (slots_[i].number == npos)
            return false;
        if (slots_[i].hash == hash && slots_[i].number == number)
            break;
    }
    // Entries after the hole that it would cut off from their home slot move back into it, so
    // that every probe still finds them (no tombstones).
    for (std::size_t j = (i + 1) & mask; slots_[j].number != npos; j = (j + 1) & mask) {
        const std::size_t home = slots_[j].hash & mask;
        // Moves an entry only when its probe from home passes the hole: in 16 slots with the hole
        // at 15, an entry at 1 moves if its home is 15 but stays if it is 0.
        if (((j - home) & mask) >= ((j - i) & mask)) {
            slots_[i] = slots_[j];
            i = j;
        }
    }
    slots_[i].number = npos;
    --count_;
    return true;
}

void NameIndex::clear() {
    slots_.clear();
    count_ = 0;
}

} // namespace maxhost_tool
