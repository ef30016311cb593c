// A first-in first-out queue in one block of storage reused as a ring: once it has held as many
// entries as it ever will at once, adding and taking allocate nothing (a std::deque allocates
// and frees a block every few entries), so that a qelem set after every signal vector costs
// no heap. It grows by doubling when full; entries in the middle can be removed.
#ifndef MAXHOST_TIME_RING_QUEUE_H
#define MAXHOST_TIME_RING_QUEUE_H

#include <cstddef>
#include <utility>
#include <vector>

namespace maxhost {

template <typename T>
class RingQueue {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    // Entry i from the front.
    T &at(std::size_t i) { return slots_[(head_ + i) % slots_.size()]; }
    T &front() { return at(0); }

    // Both may throw std::bad_alloc when the ring must grow; it is then unchanged.
    void pushBack(T &&entry) {
        growIfFull();
        at(count_) = std::move(entry);
        ++count_;
    }
    void pushFront(T &&entry) {
        growIfFull();
        head_ = (head_ + slots_.size() - 1) % slots_.size();
        slots_[head_] = std::move(entry);
        ++count_;
    }

    void popFront() {
        front() = T();
        head_ = (head_ + 1) % slots_.size();
        --count_;
    }

    // Removes entry i; those after it move up one place.
    void eraseAt(std::size_t i) {
        for (std::size_t k = i; k + 1 < count_; ++k)
            at(k) = std::move(at(k + 1));
        at(count_ - 1) = T();
        --count_;
    }

private:
    void growIfFull() {
        if (count_ < slots_.size())
            return;
        std::vector<T> bigger(slots_.empty() ? 8 : slots_.size() * 2);
        for (std::size_t k = 0; k < count_; ++k)
            bigger[k] = std::move(at(k));
        slots_.swap(bigger);
        head_ = 0;
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

} // namespace maxhost

#endif
