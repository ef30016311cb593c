#include "text/name_hash.h"

#include <cstdint>
#include <random>

namespace maxhost_tool {

namespace {

// SipHash with one compression and three finalisation rounds: a keyed hash whose collisions
// cannot be found without the key.
struct Key {
    std::uint64_t k0, k1;
};

const Key &process_key() {
    static const Key key = [] {
        std::random_device device;
        auto word = [&device] {
            return (static_cast<std::uint64_t>(device()) << 32) ^ device();
        };
        return Key{word(), word()};
    }();
    return key;
}

inline std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct State {
    std::uint64_t v0, v1, v2, v3;
    void round() {
        v0 += v1;
        v1 = rotl(v1, 13);
        v1 ^= v0;
        v0 = rotl(v0, 32);
        v2 += v3;
        v3 = rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = rotl(v1, 17);
        v1 ^= v2;
        v2 = rotl(v2, 32);
    }
    void absorb(std::uint64_t m) {
        v3 ^= m;
        round();
        v0 ^= m;
    }
};

} // namespace

std::size_t NameHash::operator()(std::string_view name) const {
    const Key &key = process_key();
    State s{key.k0 ^ 0x736f6d6570736575ull, key.k1 ^ 0x646f72616e646f6dull,
            key.k0 ^ 0x6c7967656e657261ull, key.k1 ^ 0x7465646279746573ull};
    const std::size_t whole = name.size() / 8 * 8;
    for (std::size_t i = 0; i < whole; i += 8) {
        std::uint64_t m = 0;
        for (int b = 0; b < 8; ++b)
            m |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i + b])) << (8 * b);
        s.absorb(m);
    }
    std::uint64_t last = static_cast<std::uint64_t>(name.size()) << 56;
    for (std::size_t i = whole; i < name.size(); ++i)
        last |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i])) << (8 * (i - whole));
    s.absorb(last);
    s.v2 ^= 0xff;
    for (int i = 0; i < 3; ++i)
        s.round();
    return static_cast<std::size_t>(s.v0 ^ s.v1 ^ s.v2 ^ s.v3);
}

} // namespace maxhost_tool
