/*
 * An outgoing message under construction: a growable list of atoms, sent in one go on an outlet
 * under a selector given at send time.
 */
#ifndef VORTAMAX_MAXMESSAGE_H
#define VORTAMAX_MAXMESSAGE_H

#include "ext.h"

#include <vector>

namespace vortamax {

class MaxMessage {
public:
    // Room for `reserve` atoms at once, so building a message of known size allocates once.
    // Allocation failures surface as std::bad_alloc; callers that run inside host calls catch it.
    explicit MaxMessage(unsigned long reserve);
    ~MaxMessage();

    MaxMessage(const MaxMessage &) = delete;
    MaxMessage &operator=(const MaxMessage &) = delete;

    // Appends one integer atom.
    void Append(long value);
    // Appends copies of `count` atoms, types and values unchanged.
    void Append(t_atom *atoms, unsigned int count);

    // Sends selector and atoms with outlet_anything; an empty message sends nothing.
    // With clearAfter the atoms are dropped (the storage is kept for the next message),
    // otherwise the same message can be sent again.
    void OutletAnything(void *outlet, t_symbol *selector, bool clearAfter);

    unsigned long Count() const { return static_cast<unsigned long>(atoms_.size()); }
    const t_atom *Atoms() const { return atoms_.data(); }

private:
    std::vector<t_atom> atoms_;
};

} // namespace vortamax

#endif
