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
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '$' && i + 1 < line.size() && line[i + 1] == '{') {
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

bool split_words(const std::string &line, std::vector<Word> &words, std::string &error) {
    words.clear();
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
                if (line[i] == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                word.text += line[i++];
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
