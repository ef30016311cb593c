// The arguments of a route box and where a message's selector or first number is among them:
// the first argument that matches wins. A box of a few arguments is searched in order; one of
// many finds its match through a table of the arguments after the first, made when the box is
// made (by value for numbers, by symbol for symbols), so a route of a thousand arguments costs
// a message one probe, not a thousand comparisons. The tables are open-addressed, a power of
// two long and probed from a multiplicative hash: no division and no node to follow. The first
// argument, which the right inlet replaces, is always compared first, so replacing it never
// touches the tables.
#ifndef MAXHOST_TOOL_ROUTE_KEYS_H
#define MAXHOST_TOOL_ROUTE_KEYS_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ext.h"

namespace maxhost_tool {

class RouteKeys {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // The arguments, in order; std::bad_alloc leaves the keys as they were.
    void assign(const t_atom *av, long ac);
    void setFirst(const t_atom &a) {
        if (!keys_.empty())
            keys_[0] = a;
    }
    std::size_t size() const { return keys_.size(); }

    // The position of the first number argument equal to v, or kNone.
    std::size_t matchNumber(double v) const;
    // The position of the first symbol argument s, or kNone.
    std::size_t matchSymbol(const t_symbol *s) const;

private:
    // Up to this many arguments a search in order is as fast as a probe.
    static constexpr std::size_t kSearched = 8;
    // A slot of a table: a key's bits (a number's, 0. for -0., or a symbol's address) and its
    // position from 1 on; position 0 marks an empty slot (the first argument is never there).
    struct Slot {
        std::uint64_t key;
        std::size_t position;
    };
    // The table for `keys` (each a key's bits and its position), first of equal keys kept.
    static std::vector<Slot> tableOf(const std::vector<Slot> &keys, unsigned &shift);
    static std::size_t find(const std::vector<Slot> &table, unsigned shift, std::uint64_t key);

    std::vector<t_atom> keys_;
    std::vector<Slot> numbers_;
    std::vector<Slot> symbols_;
    unsigned number_shift_ = 64;
    unsigned symbol_shift_ = 64;
};

} // namespace maxhost_tool

#endif
