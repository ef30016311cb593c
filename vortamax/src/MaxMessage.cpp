// Building and sending outgoing messages.
#include "vortamax/MaxMessage.h"

#include <climits>

namespace vortamax {

MaxMessage::MaxMessage(unsigned long reserve) {
    if (reserve > 0)
        atoms_.reserve(reserve);
}

MaxMessage::~MaxMessage() = default;

void MaxMessage::Append(long value) {
    t_atom a = {};
    atom_setlong(&a, value);
    atoms_.push_back(a);
}

void MaxMessage::Append(t_atom *atoms, unsigned int count) {
    if (count == 0 || atoms == nullptr)
        return;
    const size_t first = atoms_.size();
    atoms_.resize(first + count);
    for (unsigned int i = 0; i < count; ++i)
        atoms_[first + i] = atoms[i];
}

void MaxMessage::OutletAnything(void *outlet, t_symbol *selector, bool clearAfter) {
    if (!atoms_.empty()) {
        // The host counts atoms in a short. A longer message could not have reached us through
        // the host either; we send the first SHRT_MAX atoms rather than a wrapped count.
        const size_t n = atoms_.size() < static_cast<size_t>(SHRT_MAX) ? atoms_.size() : SHRT_MAX;
        outlet_anything(outlet, selector, static_cast<short>(n), atoms_.data());
    }
    if (clearAfter)
        atoms_.clear(); // keeps the capacity
}

} // namespace vortamax
