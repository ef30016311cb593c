// Text as a JSON string literal.
#ifndef VORTAMAX_JSON_STRING_H
#define VORTAMAX_JSON_STRING_H

#include <string>

namespace vortamax {

// Appends `text` to `out` between quotation marks, with the quotation mark, the reverse solidus
// and the control characters U+0000 to U+001F escaped as JSON requires (RFC 8259, section 7).
// Every other byte is written as it is.
void AppendJsonString(std::string &out, const char *text);

} // namespace vortamax

#endif
