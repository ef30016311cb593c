/*
 * Loads a file whole, puts '?' for each byte outside well-formed UTF-8, parses the result and
 * hands back the fault as text, empty meaning success. The replacement runs first because the
 * parser rejects invalid UTF-8. A caller comparing the mode must allow for a '?' that stands for a
 * lost byte.
 */
#include "json_check.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace fuzz {

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0.
size_t utf8_sequence(const std::string &s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    unsigned min = 0;
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0)
        n = 2, min = 0x80;
    else if ((c & 0xF0) == 0xE0)
        n = 3, min = 0x800;
    else if ((c & 0xF8) == 0xF0)
        n = 4, min = 0x10000;
    else
        return 0;
    if (i + n > s.size())
        return 0;
    // Keeps the lead byte's payload bits: the mask is 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    unsigned code = c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (d & 0x3F);
    }
    // Refuses overlong forms, surrogates and codes past Unicode's end: C0 AF decodes to 0x2F,
    // below the two-byte minimum of 0x80.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

std::string replace_invalid_utf8(const std::string &s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8_sequence(s, i);
        if (n == 0) {
            out += '?';
            // Only one byte is skipped, so a valid character right after a broken lead byte
            // survives.
            ++i;
        } else {
            out.append(s, i, n);
            i += n;
        }
    }
    return out;
}

} // namespace

std::string json_file_fault(const std::string &path, std::string *mode_value) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "the file " + path + " is not there";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(replace_invalid_utf8(text));
    } catch (const nlohmann::json::exception &e) {
        return "the file " + path + " is not JSON (" + e.what() + "):\n" + text.substr(0, 400);
    }
    if (!parsed.is_object())
        return "the file " + path + " holds no JSON object";
    // Without a string "mode" the caller's value stays untouched. contains() comes first because
    // [] would insert a missing key.
    if (mode_value && parsed.contains("mode") && parsed["mode"].is_string())
        *mode_value = parsed["mode"].get<std::string>();
    return std::string();
}

} // namespace fuzz
