// An index from names to numbers (places in a vector the caller keeps), by the keyed name hash.
// Open addressing, probed linearly, at most half full: each slot holds a name's whole hash beside
// its number, and the name itself when it is short (box ids and script names mostly are), so a
// lookup reads one cache line of the table and nothing else; a longer name is compared where
// the caller keeps it. A million names cost 64 MB of table, where a node-based map reads a
// bucket, then a node per entry, then the name.
#ifndef MAXHOST_TOOL_NAME_INDEX_H
#define MAXHOST_TOOL_NAME_INDEX_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/name_hash.h"

namespace maxhost_tool {

class NameIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // The number of `name`, or npos; key_of(number) is the name stored under a number.
    template <class KeyOf>
    std::size_t find(std::string_view name, const KeyOf &key_of) const {
        if (slots_.empty())
            return npos;
        return slots_[slotOf(name, NameHash()(name), key_of)].number;
    }
    // The number of `name` when it has one; else files `number` under it and answers npos.
    // One probe where find and insert make two. Throws std::bad_alloc, the index left as it was.
    template <class KeyOf>
    std::size_t findOrInsert(std::string_view name, std::size_t number, const KeyOf &key_of) {
        const std::uint64_t hash = NameHash()(name);
        if (!slots_.empty()) {
            const std::size_t i = slotOf(name, hash, key_of);
            if (slots_[i].number != npos)
                return slots_[i].number;
            if ((count_ + 1) * 2 <= slots_.size()) {
                slots_[i] = makeSlot(hash, name, number);
                ++count_;
                return npos;
            }
        }
        insert(name, number);
        return npos;
    }
    // Asks the processor for the slot where a look for `name` starts, ahead of the look: a
    // large index lies far outside the cache, and a reader that knows the next name early
    // overlaps that wait with its work on the current one.
    void prefetch(std::string_view name) const {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[NameHash()(name) & (slots_.size() - 1)]);
    }
    // Room for `names` entries in all without growing again.
    void reserve(std::size_t names);
    // Files `number` under `name`, which the caller has found absent. Throws std::bad_alloc,
    // the index left as it was.
    void insert(std::string_view name, std::size_t number);
    // Takes out the entry of `name` filed under `number`; false when there is none.
    bool erase(std::string_view name, std::size_t number);
    void clear();
    std::size_t size() const { return count_; }

private:
    static constexpr unsigned char kLong = 0xff; // the name is longer than `text`
    struct Slot {
        std::uint64_t hash;
        std::size_t number;   // npos: empty
        unsigned char length; // of the name in text, or kLong
        char text[15];
    };
    static_assert(sizeof(Slot) == 32, "two slots to a cache line");
    // The slot holding `name`, else the empty slot where its probe ends; the table is not empty.
    template <class KeyOf>
    std::size_t slotOf(std::string_view name, std::uint64_t hash, const KeyOf &key_of) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot &s = slots_[i];
            if (s.number == npos)
                return i;
            if (s.hash != hash)
                continue;
            const std::string_view stored =
                s.length != kLong ? std::string_view(s.text, s.length) : key_of(s.number);
            if (stored == name)
                return i;
        }
    }
    static Slot makeSlot(std::uint64_t hash, std::string_view name, std::size_t number);
    void place(const Slot &slot);
    void growTo(std::size_t slots);
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

} // namespace maxhost_tool

#endif
