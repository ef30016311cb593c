// The methods of a class, found by the selector's symbol pointer: an open-addressing table of
// a power-of-two size, probed from a multiplicative hash of the pointer's bits. A lookup is a
// multiplication, a shift and one load of a slot that holds what a call needs (the function
// and its kind); no division (as the modulo of a node-based map would cost), and no node to
// follow. A class has a few dozen methods at most and never loses one, so the table only grows.
// Entries never change once made, and a table that grows keeps its old slots: a pointer to an
// entry stays good for the class's life, so objects may keep the last one they were sent.
#pragma once

#include "ext.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace maxhost {

struct MethodEntry {
    // kDeferred: A_DEFER, A_USURP, A_DEFER_LOW, A_USURP_LOW: atoms as A_GIMME, called through the
    // queue.
    enum Kind : unsigned char { kTyped, kGimme, kCant, kDeferred };
    t_symbol *key = nullptr; // null: an empty slot
    method fn = nullptr;
    Kind kind = kTyped; // decided once, at registration
    // Argument forms, without the closing 0, owned by the table.
    const std::vector<short> *formList = nullptr;

    const std::vector<short> &forms() const { return *formList; }
    bool gimme() const { return kind == kGimme; }
    bool cant() const { return kind == kCant; }
    bool deferred() const { return kind == kDeferred; }
    static Kind KindOf(const std::vector<short> &forms) {
        if (forms.size() == 1 && forms[0] == A_GIMME)
            return kGimme;
        if (forms.size() == 1 && forms[0] == A_CANT)
            return kCant;
        if (forms.size() == 1 && forms[0] >= A_DEFER && forms[0] <= A_USURP_LOW)
            return kDeferred;
        return kTyped;
    }
};

class MethodTable {
public:
    // The method registered for `s`, or null; the entry stays where it is.
    const MethodEntry *find(const t_symbol *s) const {
        if (slots_.empty())
            return nullptr;
        for (size_t i = slotOf(s);; i = (i + 1) & mask_) {
            const MethodEntry &slot = slots_[i];
            if (slot.key == s)
                return &slot;
            if (!slot.key)
                return nullptr;
        }
    }
    size_t count(const t_symbol *s) const { return find(s) ? 1 : 0; }
    size_t size() const { return used_; }
    // Calls f with each registered entry, in no particular order.
    template <typename F>
    void forEach(F f) const {
        for (const MethodEntry &slot : slots_)
            if (slot.key)
                f(slot);
    }

    // Adds the method of a selector not in the table yet; std::bad_alloc leaves it unchanged.
    void emplace(t_symbol *s, method fn, std::vector<short> forms) {
        formStore_.reserve(formStore_.size() + 1);
        retired_.reserve(retired_.size() + 1);
        auto formList = std::make_unique<const std::vector<short>>(std::move(forms));
        if (2 * (used_ + 1) > slots_.size())
            grow();
        MethodEntry &slot = slots_[freeSlot(s)];
        slot.key = s;
        slot.fn = fn;
        slot.kind = MethodEntry::KindOf(*formList);
        slot.formList = formList.get();
        formStore_.push_back(std::move(formList)); // reserved: cannot fail
        ++used_;
    }

    // Gives the entry of `s` a new function and forms (a subclass's own method in place of the
    // one it inherited). Only while the class is being set up, before any object of it holds the
    // entry: an object that kept the entry would see it change. False when s is not there.
    bool replace(t_symbol *s, method fn, std::vector<short> forms) {
        if (slots_.empty())
            return false;
        for (size_t i = slotOf(s);; i = (i + 1) & mask_) {
            MethodEntry &slot = slots_[i];
            if (!slot.key)
                return false;
            if (slot.key != s)
                continue;
            formStore_.reserve(formStore_.size() + 1);
            auto formList = std::make_unique<const std::vector<short>>(std::move(forms));
            slot.fn = fn;
            slot.kind = MethodEntry::KindOf(*formList);
            slot.formList = formList.get();
            formStore_.push_back(std::move(formList));
            return true;
        }
    }

private:
    size_t slotOf(const t_symbol *s) const {
        // Symbols are heap records: the low bits are alignment and carry nothing.
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(s) >> 4) * 0x9E3779B97F4A7C15ull >>
                                   shift_);
    }
    size_t freeSlot(const t_symbol *s) const {
        size_t i = slotOf(s);
        while (slots_[i].key)
            i = (i + 1) & mask_;
        return i;
    }
    // The old slots are kept (retired_ has room reserved), so entries already handed out stay.
    void grow() {
        const size_t slots = slots_.empty() ? 16 : 2 * slots_.size();
        std::vector<MethodEntry> old(slots);
        old.swap(slots_);
        mask_ = slots - 1;
        shift_ = 64 - static_cast<unsigned>(__builtin_ctzll(slots));
        for (const MethodEntry &slot : old)
            if (slot.key)
                slots_[freeSlot(slot.key)] = slot;
        if (!old.empty())
            retired_.push_back(std::move(old));
    }

    std::vector<MethodEntry> slots_;
    std::vector<std::vector<MethodEntry>> retired_;
    std::vector<std::unique_ptr<const std::vector<short>>> formStore_;
    size_t mask_ = 0;
    unsigned shift_ = 64;
    size_t used_ = 0;
};

} // namespace maxhost
