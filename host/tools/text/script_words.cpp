#include "text/script_words.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace maxhost_tool {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool expand_variables(const std::string &line, const VariableLookup &lookup, std::string &out,
                      std::string &error) {
    // Most lines name no variable: copied whole instead of character by character.
    if (line.find('$') == std::string::npos) {
        out.assign(line);
        return true;
    }
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '$') {
            out += "\\$"; // an escaped '$' starts no variable; the word reader resolves it
            i += 2;
        } else if (line[i] == '$' && i + 1 < line.size() && line[i + 1] == '{') {
            std::size_t close = line.find('}', i + 2);
            if (close == std::string::npos) {
                error = "\"${\" with no closing \"}\"";
                return false;
            }
            const char *value = lookup(line.substr(i + 2, close - i - 2));
            if (value)
                out += value;
            i = close + 1;
        } else {
            out += line[i++];
        }
    }
    return true;
}

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the escape at line[i] (a backslash inside quotes) into the word, and answers where
// the text goes on. A backslash that starts no escape stays as written.
bool read_escape(const std::string &line, std::size_t &i, std::string &text, std::string &error) {
    const std::size_t n = line.size();
    const char next = i + 1 < n ? line[i + 1] : '\0';
    switch (next) {
    case '"':
    case '\\':
    case '$':
        text += next;
        i += 2;
        return true;
    case 'n':
        text += '\n';
        i += 2;
        return true;
    case 'r':
        text += '\r';
        i += 2;
        return true;
    case 't':
        text += '\t';
        i += 2;
        return true;
    case 'x': {
        const int high = i + 2 < n ? hex_value(line[i + 2]) : -1;
        const int low = i + 3 < n ? hex_value(line[i + 3]) : -1;
        if (high < 0 || low < 0)
            break;
        if (high == 0 && low == 0) {
            error = "NUL byte (\\x00) in a word at column " + std::to_string(i + 1);
            return false;
        }
        text += static_cast<char>(high * 16 + low);
        i += 4;
        return true;
    }
    default:
        break;
    }
    text += line[i++];
    return true;
}

} // namespace

bool split_words(const std::string &line, std::vector<Word> &words, std::string &error) {
    words.clear();
    // Symbols are C texts: a NUL would cut the word where it stands.
    const std::size_t nul = line.find('\0');
    if (nul != std::string::npos) {
        error = "NUL byte in a word at column " + std::to_string(nul + 1);
        return false;
    }
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        while (i < n && is_space(line[i]))
            ++i;
        if (i == n)
            return true;
        Word word;
        word.begin = i;
        while (i < n && !is_space(line[i])) {
            if (line[i] != '"') {
                word.text += line[i++];
                continue;
            }
            word.quoted = true;
            std::size_t open = i++;
            while (i < n && line[i] != '"') {
                if (line[i] == '\\') {
                    if (!read_escape(line, i, word.text, error))
                        return false;
                } else {
                    word.text += line[i++];
                }
            }
            if (i == n) {
                error = "unclosed quote at column " + std::to_string(open + 1);
                return false;
            }
            ++i; // the closing quote
        }
        word.end = i;
        words.push_back(std::move(word));
    }
}

NumberKind number_kind(const std::string &text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t int_digits = 0, frac_digits = 0;
    while (i < n && is_digit(text[i]))
        ++i, ++int_digits;
    bool point = false;
    if (i < n && text[i] == '.') {
        point = true;
        ++i;
        while (i < n && is_digit(text[i]))
            ++i, ++frac_digits;
    }
    if (int_digits + frac_digits == 0)
        return NumberKind::None;
    bool exponent = false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exp_digits = 0;
        while (i < n && is_digit(text[i]))
            ++i, ++exp_digits;
        if (exp_digits == 0)
            return NumberKind::None;
        exponent = true;
    }
    if (i != n)
        return NumberKind::None;
    return point || exponent ? NumberKind::Float : NumberKind::Integer;
}

bool read_word(const Word &word, WordValue &value, std::string &error) {
    value = WordValue{};
    NumberKind kind = word.quoted ? NumberKind::None : number_kind(word.text);
    if (kind == NumberKind::None)
        return true;
    errno = 0;
    if (kind == NumberKind::Integer) {
        long long v = std::strtoll(word.text.c_str(), nullptr, 10);
        if (errno == ERANGE) {
            error = "integer outside the 64-bit range: " + word.text;
            return false;
        }
        value.kind = WordValue::Kind::Long;
        value.long_value = v;
        return true;
    }
    double v = std::strtod(word.text.c_str(), nullptr);
    // Underflow reads as the nearest double (0 or a subnormal), which is what the text means;
    // overflow would silently become inf, so it is refused.
    if (errno == ERANGE && std::isinf(v)) {
        error = "float outside the range of a double: " + word.text;
        return false;
    }
    value.kind = WordValue::Kind::Float;
    value.float_value = v;
    return true;
}

} // namespace maxhost_tool
