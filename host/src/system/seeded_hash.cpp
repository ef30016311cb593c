// SipHash-1-3 under a key drawn from the system's random source when first asked for.
#ifdef _WIN32
#define _CRT_RAND_S // rand_s, the Windows runtime's call into the system's random source
#include <stdlib.h>
#endif
#include "maxhost/seeded_hash.h"

#include <cstring>
#include <random>
#ifndef _WIN32
#include <sys/random.h>
#endif

namespace {

// Fills the key from the system's random source; false when it gives nothing.
template <typename T>
bool systemRandom(T &out) {
#ifdef _WIN32
    unsigned char bytes[sizeof out];
    for (size_t i = 0; i < sizeof out; i += sizeof(unsigned)) {
        unsigned word = 0;
        if (rand_s(&word) != 0)
            return false;
        std::memcpy(bytes + i, &word, sizeof out - i < sizeof word ? sizeof out - i : sizeof word);
    }
    std::memcpy(&out, bytes, sizeof out);
    return true;
#else
    return getrandom(&out, sizeof out, 0) == static_cast<ssize_t>(sizeof out);
#endif
}

struct Key {
    std::uint64_t k0, k1;
};

Key drawKey() {
    Key key{};
    if (!systemRandom(key)) {
        // No random source to be had (a very early boot): the device's numbers serve instead.
        std::random_device device;
        key.k0 = (static_cast<std::uint64_t>(device()) << 32) ^ device();
        key.k1 = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }
    return key;
}

const Key &processKey() {
    static const Key key = drawKey();
    return key;
}

inline std::uint64_t rotl(std::uint64_t x, int b) {
    return (x << b) | (x >> (64 - b));
}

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

extern "C" std::uint64_t maxhost_seeded_hash(const void *bytes, std::size_t length) {
    const Key &key = processKey();
    State s{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL,
            key.k0 ^ 0x6c7967656e657261ULL, key.k1 ^ 0x7465646279746573ULL};
    const auto *p = static_cast<const unsigned char *>(bytes);
    const std::size_t whole = length / 8 * 8;
    for (std::size_t i = 0; i < whole; i += 8) {
        std::uint64_t m;
        std::memcpy(&m, p + i, 8); // the byte order of the machine: the hash never leaves it
        s.absorb(m);
    }
    std::uint64_t last = static_cast<std::uint64_t>(length) << 56;
    for (std::size_t i = whole; i < length; ++i)
        last |= static_cast<std::uint64_t>(p[i]) << (8 * (i - whole));
    s.absorb(last);
    s.v2 ^= 0xff;
    s.round();
    s.round();
    s.round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}
