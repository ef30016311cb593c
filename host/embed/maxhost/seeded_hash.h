// A keyed hash for the host's tables (dictionary keys, the keys of JSON objects being read):
// its key is drawn at random once per process, so no input chosen ahead of time puts many
// keys into one slot of a table. Exported by libmaxhost for the programs that embed it.
#ifndef MAXHOST_SEEDED_HASH_H
#define MAXHOST_SEEDED_HASH_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The hash of the bytes under this process's key (SipHash-1-3 with a 128-bit key).
extern "C" std::uint64_t maxhost_seeded_hash(const void *bytes, std::size_t length);

namespace maxhost {

// For unordered containers keyed by text.
struct SeededStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const {
        return static_cast<std::size_t>(maxhost_seeded_hash(s.data(), s.size()));
    }
    std::size_t operator()(const std::string &s) const { return (*this)(std::string_view(s)); }
};

// For unordered containers keyed by pointer (interned symbols, objects): the address's bytes.
struct SeededPointerHash {
    std::size_t operator()(const void *p) const {
        return static_cast<std::size_t>(maxhost_seeded_hash(&p, sizeof p));
    }
};

} // namespace maxhost

#endif
