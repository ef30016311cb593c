#include "text/name_hash.h"

#include "maxhost/seeded_hash.h"

namespace maxhost_tool {

// The host's keyed hash (SipHash under a key drawn once per process), shared with its own
// tables.
std::size_t NameHash::operator()(std::string_view name) const {
    return static_cast<std::size_t>(maxhost_seeded_hash(name.data(), name.size()));
}

} // namespace maxhost_tool
