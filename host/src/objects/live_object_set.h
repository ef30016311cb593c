// The set of every object the host made and has not freed yet, asked before any pointer is
// trusted as an object. A patch of a million boxes holds some ten million objects, so the set
// is one flat table of addresses (no node per entry) probed linearly, and objects on the same
// 4 KB page of memory land in the same run of slots: objects allocated one after the other,
// as a box and its attributes are, stay in the same cache lines of the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace maxhost {

class LiveObjectSet {
public:
    // False when p was there already. Throws std::bad_alloc when the table cannot grow.
    bool insert(const void *p);
    // False when p was not there.
    bool erase(const void *p);
    bool contains(const void *p) const;
    // Calls f(p) for every address in the set, in no order; f must not insert or erase.
    template <class F>
    void forEach(F f) const {
        for (std::uintptr_t key : slots_)
            if (key)
                f(reinterpret_cast<void *>(key));
    }
    std::size_t size() const { return count_; }

private:
    std::size_t slotOf(std::uintptr_t key) const;
    void grow();

    std::vector<std::uintptr_t> slots_; // 0 = empty; a power of two long
    std::size_t count_ = 0;
};

} // namespace maxhost
