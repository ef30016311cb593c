// The arguments of a route box and where a message's selector or first number is among them:
// the first argument that matches wins. A box of a few arguments is searched in order; one of
// many finds its match through a hash of the arguments after the first (by value for numbers,
// by symbol for symbols), so a route of a thousand arguments costs a message one lookup, not a
// thousand comparisons. The first argument, which the right inlet replaces, is always compared
// first, so replacing it never touches the hashes.
#ifndef MAXHOST_TOOL_ROUTE_KEYS_H
#define MAXHOST_TOOL_ROUTE_KEYS_H

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "ext.h"

namespace maxhost_tool {

class RouteKeys {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // The arguments, in order; std::bad_alloc leaves the keys as they were.
    void assign(const t_atom *av, long ac);
    void set_first(const t_atom &a) {
        if (!keys_.empty())
            keys_[0] = a;
    }
    std::size_t size() const { return keys_.size(); }

    // The position of the first number argument equal to v, or kNone.
    std::size_t match_number(double v) const;
    // The position of the first symbol argument s, or kNone.
    std::size_t match_symbol(const t_symbol *s) const;

private:
    // Up to this many arguments a search in order is as fast as a hash lookup.
    static constexpr std::size_t kSearched = 8;
    std::vector<t_atom> keys_;
    std::unordered_map<double, std::size_t> numbers_;           // positions from 1 on
    std::unordered_map<const t_symbol *, std::size_t> symbols_; // positions from 1 on
};

} // namespace maxhost_tool

#endif
