// Re-encoding of Mac OS Roman text (the host's path encoding) as UTF-8.
#ifndef VORTAMAX_MAC_ROMAN_TO_UTF8_H
#define VORTAMAX_MAC_ROMAN_TO_UTF8_H

#include <cstddef>
#include <string>

namespace vortamax {

// Converts `text` into `utf8`. False, with `utf8` empty, when the conversion fails or the result
// would not fit in `capacity` bytes counting a terminating zero.
bool MacRomanToUtf8(const std::string &text, std::string &utf8, std::size_t capacity);

} // namespace vortamax

#endif
