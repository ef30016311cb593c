/*
 * Finds which of a list of atoms equals a number or symbol, giving its position or kNone.
 * Assigning a list longer than kSearched builds two hash tables, one for numbers and one for
 * symbols; shorter lists are scanned in order. The first atom is compared directly and is in
 * neither table, so position 0 can mark a free slot. Both ways, the leftmost of equal atoms wins.
 */
#include "builtins/route_keys.h"

#include <cmath>
#include <cstring>

namespace maxhost_tool {

namespace {

bool isNumberAtom(const t_atom &a) {
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}

double numberValue(const t_atom &a) {
    return a.a_type == A_LONG ? static_cast<double>(a.a_w.w_long) : a.a_w.w_float;
}

// A number's key: the bits of its value, 0. and -0. alike (they are equal).
std::uint64_t numberKey(double v) {
    if (v == 0)
        v = 0.0;
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Symbols are interned, so equal names share one address and the address alone serves as the key.
std::uint64_t symbolKey(const t_symbol *s) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(s));
}

// Spreads a key's bits over the top of the word, which picks the slot: a number's differ
// in its high bits, a symbol's address in its middle ones.
std::size_t slotOf(std::uint64_t key, unsigned shift) {
    key ^= key >> 29;
    return static_cast<std::size_t>(key * 0x9E3779B97F4A7C15ull >> shift);
}

} // namespace

std::vector<RouteKeys::Slot> RouteKeys::tableOf(const std::vector<Slot> &keys, unsigned &shift) {
    std::vector<Slot> table;
    if (keys.empty()) {
        shift = 64;
        return table;
    }
    // A power of two at least twice the key count: 20 keys give 64 slots and a shift of 58, so
    // slotOf yields 0 to 63. At least half the slots stay free, which is what ends the probing
    // here and in find.
    std::size_t slots = 16;
    while (slots < 2 * keys.size())
        slots *= 2;
    table.assign(slots, Slot{0, 0});
    shift = 64 - static_cast<unsigned>(__builtin_ctzll(slots));
    const std::size_t mask = slots - 1;
    for (const Slot &k : keys) {
        std::size_t i = slotOf(k.key, shift);
        while (table[i].position != 0 && table[i].key != k.key)
            i = (i + 1) & mask;
        if (table[i].position == 0) // an equal key further left keeps its place
            table[i] = k;
    }
    return table;
}

std::size_t RouteKeys::find(const std::vector<Slot> &table, unsigned shift, std::uint64_t key) {
    // An empty table has shift 64, which slotOf must not be given: shifting a 64-bit word by 64 is
    // undefined.
    if (table.empty())
        return kNone;
    const std::size_t mask = table.size() - 1;
    for (std::size_t i = slotOf(key, shift);; i = (i + 1) & mask) {
        const Slot &slot = table[i];
        if (slot.position == 0)
            return kNone;
        if (slot.key == key)
            return slot.position;
    }
}

void RouteKeys::assign(const t_atom *av, long ac) {
    std::vector<t_atom> keys(av, av + (ac > 0 ? ac : 0));
    std::vector<Slot> numbers, symbols;
    unsigned number_shift = 64, symbol_shift = 64;
    if (keys.size() > kSearched) {
        std::vector<Slot> number_keys, symbol_keys;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const t_atom &k = keys[i];
            // NaN equals nothing, yet its bits would equal themselves in a table, so it is kept
            // out here and turned away in matchNumber.
            if (isNumberAtom(k) && !std::isnan(numberValue(k)))
                number_keys.push_back(Slot{numberKey(numberValue(k)), i});
            else if (k.a_type == A_SYM)
                symbol_keys.push_back(Slot{symbolKey(k.a_w.w_sym), i});
        }
        numbers = tableOf(number_keys, number_shift);
        symbols = tableOf(symbol_keys, symbol_shift);
    }
    // All allocation is done by now, so a bad_alloc earlier leaves the old keys and tables whole.
    keys_.swap(keys);
    numbers_.swap(numbers);
    symbols_.swap(symbols);
    number_shift_ = number_shift;
    symbol_shift_ = symbol_shift;
}

std::size_t RouteKeys::matchNumber(double v) const {
    if (keys_.empty())
        return kNone;
    if (isNumberAtom(keys_[0]) && numberValue(keys_[0]) == v)
        return 0;
    if (keys_.size() <= kSearched) {
        for (std::size_t i = 1; i < keys_.size(); ++i)
            if (isNumberAtom(keys_[i]) && numberValue(keys_[i]) == v)
                return i;
        return kNone;
    }
    if (std::isnan(v))
        return kNone;
    return find(numbers_, number_shift_, numberKey(v));
}

std::size_t RouteKeys::matchSymbol(const t_symbol *s) const {
    if (keys_.empty())
        return kNone;
    if (keys_[0].a_type == A_SYM && keys_[0].a_w.w_sym == s)
        return 0;
    if (keys_.size() <= kSearched) {
        for (std::size_t i = 1; i < keys_.size(); ++i)
            if (keys_[i].a_type == A_SYM && keys_[i].a_w.w_sym == s)
                return i;
        return kNone;
    }
    return find(symbols_, symbol_shift_, symbolKey(s));
}

} // namespace maxhost_tool
