// Drawing the multipliers of the rule index's hash.
#include "index_hash.h"

#include <atomic>
#include <chrono>
#include <random>

namespace {

// One step of a well-mixing 64-bit sequence generator: every call with a new state gives an
// unrelated value.
uint64_t SplitMix(uint64_t state) {
    state += 0x9E3779B97F4A7C15ull;
    state = (state ^ (state >> 30)) * 0xBF58476D1CE4E5B9ull;
    state = (state ^ (state >> 27)) * 0x94D049BB133111EBull;
    return state ^ (state >> 31);
}

// Read once per process from the system's random source; when there is none, the clock and
// an address (which differs from run to run where addresses are randomised) stand in.
uint64_t ProcessSeed() {
    static const uint64_t seed = [] {
        uint64_t value = 0;
        try {
            std::random_device device;
            value = (static_cast<uint64_t>(device()) << 32) ^ device();
        } catch (...) {
        }
        static int here;
        value ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        value ^= reinterpret_cast<uintptr_t>(&here);
        return value;
    }();
    return seed;
}

} // namespace

IndexHash IndexHash::Draw() {
    // The counter makes every table's multipliers different; the seed makes them unknown.
    static std::atomic<uint64_t> tables{0};
    const uint64_t n = tables.fetch_add(2, std::memory_order_relaxed);
    IndexHash hash;
    hash.a = SplitMix(ProcessSeed() + n) | 1;
    hash.b = SplitMix(ProcessSeed() + n + 1) | 1;
    return hash;
}
