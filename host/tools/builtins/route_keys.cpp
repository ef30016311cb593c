#include "builtins/route_keys.h"

#include <cmath>

namespace maxhost_tool {

namespace {

bool is_number(const t_atom &a) {
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}

double number_value(const t_atom &a) {
    return a.a_type == A_LONG ? static_cast<double>(a.a_w.w_long) : a.a_w.w_float;
}

} // namespace

void RouteKeys::assign(const t_atom *av, long ac) {
    std::vector<t_atom> keys(av, av + (ac > 0 ? ac : 0));
    std::unordered_map<double, std::size_t> numbers;
    std::unordered_map<const t_symbol *, std::size_t> symbols;
    if (keys.size() > kSearched) {
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const t_atom &k = keys[i];
            if (is_number(k) && !std::isnan(number_value(k)))
                numbers.emplace(number_value(k) == 0 ? 0.0 : number_value(k), i); // first kept
            else if (k.a_type == A_SYM)
                symbols.emplace(k.a_w.w_sym, i);
        }
    }
    keys_.swap(keys);
    numbers_.swap(numbers);
    symbols_.swap(symbols);
}

std::size_t RouteKeys::match_number(double v) const {
    if (keys_.empty())
        return kNone;
    if (is_number(keys_[0]) && number_value(keys_[0]) == v)
        return 0;
    if (keys_.size() <= kSearched) {
        for (std::size_t i = 1; i < keys_.size(); ++i)
            if (is_number(keys_[i]) && number_value(keys_[i]) == v)
                return i;
        return kNone;
    }
    if (std::isnan(v))
        return kNone;
    auto it = numbers_.find(v == 0 ? 0.0 : v);
    return it == numbers_.end() ? kNone : it->second;
}

std::size_t RouteKeys::match_symbol(const t_symbol *s) const {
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
    auto it = symbols_.find(s);
    return it == symbols_.end() ? kNone : it->second;
}

} // namespace maxhost_tool
