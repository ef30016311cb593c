/*
 * An outgoing message under construction: a growable list of atoms, sent in one go on an outlet
 * under a selector given at send time. Building is inline: routing builds one message per
 * outgoing message.
 */
#ifndef VORTAMAX_MAXMESSAGE_H
#define VORTAMAX_MAXMESSAGE_H

#include "ext.h"
#include "vortadsp/ShortCount.h"

#include <climits>
#include <cstring>

namespace vortamax {

class MaxMessage {
public:
    // Messages of up to this many atoms are built inside the message itself and allocate
    // nothing: routing builds one per outgoing message, at control rate.
    static constexpr unsigned long kInlineAtoms = 64;

    // Room for `reserve` atoms at once, so building a message of known size allocates at most
    // once (never up to kInlineAtoms). Allocation failures surface as std::bad_alloc; callers
    // that run inside host calls catch it.
    explicit MaxMessage(unsigned long reserve) : atoms_(inline_) {
        if (reserve > capacity_)
            Reserve(reserve);
    }
    ~MaxMessage() {
        if (atoms_ != inline_)
            delete[] atoms_;
    }

    MaxMessage(const MaxMessage &) = delete;
    MaxMessage &operator=(const MaxMessage &) = delete;

    // Appends one integer atom.
    void Append(long value) {
        if (count_ == capacity_)
            Grow(1);
        // Set in place: a temporary atom copied in afterwards would be read back before its
        // two stores have landed, which stalls the copy. The two fields are written here, as
        // the host's atom_setlong writes them, without a call into the host per atom.
        atoms_[count_].a_type = A_LONG;
        atoms_[count_].a_w.w_long = value;
        ++count_;
    }
    // Appends copies of `count` atoms, types and values unchanged.
    void Append(t_atom *atoms, unsigned int count) {
        if (count == 0 || atoms == nullptr)
            return;
        if (count > capacity_ - count_)
            Grow(count);
        // The few atoms of a routed message are copied inline; memcpy's call costs more.
        if (count <= 8) {
            for (unsigned int i = 0; i < count; ++i)
                atoms_[count_ + i] = atoms[i];
        } else {
            std::memcpy(atoms_ + count_, atoms, sizeof(t_atom) * count);
        }
        count_ += count;
    }

    // Sends selector and atoms with outlet_anything; an empty message sends nothing.
    // With clearAfter the atoms are dropped (the storage is kept for the next message),
    // otherwise the same message can be sent again.
    void OutletAnything(void *outlet, t_symbol *selector, bool clearAfter) {
        // The host counts atoms in a short: a longer message is refused whole with an error,
        // never cut.
        short n = 0;
        if (count_ > 0 && vortadsp::FitsShortCount(count_, n))
            outlet_anything(outlet, selector, n, atoms_);
        else if (count_ > 0)
            error("%s: %lu atoms, at most 32767 fit in one message: not sent",
                  selector ? selector->s_name : "", static_cast<unsigned long>(count_));
        if (clearAfter)
            count_ = 0; // keeps the storage
    }

    unsigned long Count() const { return count_; }
    const t_atom *Atoms() const { return atoms_; }

private:
    // Makes room for at least `capacity` atoms, keeping those held; std::bad_alloc when the
    // heap has none, the message unchanged.
    void Reserve(unsigned long capacity);
    // Room for `extra` more atoms, growing geometrically so that appends one at a time stay
    // linear.
    void Grow(unsigned long extra);

    t_atom *atoms_; // inline_ or a heap block of capacity_ atoms
    unsigned long count_ = 0;
    unsigned long capacity_ = kInlineAtoms;
    t_atom inline_[kInlineAtoms]; // filled only up to count_ while atoms_ points here
};

} // namespace vortamax

#endif
