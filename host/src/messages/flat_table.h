// A hash table of small keys and values kept side by side in one array: open addressing,
// probed linearly, at most half full, erasing by moving later entries back (no tombstones).
// A million entries are one allocation and a probe reads one or two cache lines, where a
// node-based map allocates a node per entry and reads a bucket and then the node.
//
// Key and Value are trivially copyable; a key whose `o` is null marks an empty slot (the cord
// tables key by an outlet, never null). Hash gives any well-spread bits: the slot is taken from
// the high bits of the hash times a large odd constant. Pointers into the table last until the
// next emplace or erase.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace maxhost {

template <class Key, class Value, class Hash>
class FlatTable {
public:
    Value *find(const Key &key) {
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = home(key);; i = next(i)) {
            Slot &s = slots_[i];
            if (!s.key.o)
                return nullptr;
            if (s.key == key)
                return &s.value;
        }
    }
    // The value of key, made from `value` when key is new (second true). Throws std::bad_alloc
    // when the table cannot grow, the table unchanged.
    std::pair<Value *, bool> emplace(const Key &key, const Value &value) {
        if (Value *found = find(key))
            return {found, false};
        if ((count_ + 1) * 2 > slots_.size())
            resize(slots_.empty() ? 16 : slots_.size() * 2);
        std::size_t i = home(key);
        while (slots_[i].key.o)
            i = next(i);
        slots_[i] = Slot{key, value};
        ++count_;
        return {&slots_[i].value, true};
    }
    bool erase(const Key &key) {
        if (slots_.empty())
            return false;
        std::size_t i = home(key);
        for (;; i = next(i)) {
            if (!slots_[i].key.o)
                return false;
            if (slots_[i].key == key)
                break;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t j = next(i); slots_[j].key.o; j = next(j)) {
            const std::size_t h = home(slots_[j].key);
            if (((j - h) & mask) >= ((j - i) & mask)) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i].key.o = nullptr;
        --count_;
        // A table emptied to an eighth gives memory back; halving it costs as many moves as
        // the erases that led there.
        if (count_ * 8 < slots_.size() && slots_.size() > 64) {
            try {
                resize(slots_.size() / 2);
            } catch (const std::bad_alloc &) {
                // kept as it is: still correct, only larger
            }
        }
        return true;
    }
    std::size_t size() const { return count_; }

private:
    struct Slot {
        Key key;
        Value value;
    };
    std::size_t home(const Key &key) const {
        return static_cast<std::size_t>(
            (static_cast<std::uint64_t>(Hash()(key)) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }
    void resize(std::size_t size) {
        std::vector<Slot> resized(size, Slot{Key{}, Value{}});
        resized.swap(slots_);
        unsigned bits = 0;
        while ((std::size_t(1) << bits) < size)
            ++bits;
        shift_ = 64 - bits;
        for (const Slot &s : resized) {
            if (!s.key.o)
                continue;
            std::size_t i = home(s.key);
            while (slots_[i].key.o)
                i = next(i);
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_; // a power of two long
    std::size_t count_ = 0;
    unsigned shift_ = 64;
};

} // namespace maxhost
