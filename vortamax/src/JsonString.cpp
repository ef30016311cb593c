// JSON string literals (RFC 8259, section 7).
#include "vortamax/JsonString.h"

#include <cstdio>

namespace vortamax {

// Adds to whatever out already holds; a null text gives an empty pair of quotes. Bytes from 0x80
// up pass through unchanged, so the caller's text must already be UTF-8 for the result to be valid
// JSON.
void AppendJsonString(std::string &out, const char *text) {
    out += '"';
    for (const char *p = text ? text : ""; *p; ++p) {
        // Where plain char is signed, such bytes would be negative and wrongly match c < 0x20
        // below.
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

} // namespace vortamax
