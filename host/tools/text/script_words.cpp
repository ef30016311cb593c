#include "text/script_words.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace maxhost_tool {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// What a character does to word splitting, looked up in one load instead of a row of
// comparisons: most characters only go into the word.
enum CharClass : unsigned char { kPlain, kSpace, kQuote, kEnd };

struct CharClasses {
    CharClass of[256];
    constexpr CharClasses() : of() {
        for (int c = 0; c < 256; ++c)
            of[c] = kPlain;
        for (char c : {' ', '\t', '\r', '\n', '\v', '\f'})
            of[static_cast<unsigned char>(c)] = kSpace;
        of[static_cast<unsigned char>('"')] = kQuote;
        of[0] = kEnd; // the string's terminator: splitWords refuses a NUL inside the line
    }
};
constexpr CharClasses kClasses;

CharClass classOf(char c) {
    return kClasses.of[static_cast<unsigned char>(c)];
}

// Shared by every thread's words, so that no two texts anywhere get one version.
std::atomic<std::uint64_t> lastVersion{0};

void markChanged(Word &word) {
    word.version = lastVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

bool expandVariables(const std::string &line, const VariableLookup &lookup, std::string &out,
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

int hexValue(char c) {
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
bool readEscape(const std::string &line, std::size_t &i, std::string &text, std::string &error) {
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
        const int high = i + 2 < n ? hexValue(line[i + 2]) : -1;
        const int low = i + 3 < n ? hexValue(line[i + 3]) : -1;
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
    default: break;
    }
    text += line[i++];
    return true;
}

} // namespace

bool splitWords(const std::string &line, std::vector<Word> &words, std::string &error) {
    // The vector's words are written over rather than made again: their texts keep their
    // storage from line to line, and the vector is cut to the count at the end.
    std::size_t count = 0;
    // Symbols are C texts: a NUL would cut the word where it stands.
    if (const void *nul = std::memchr(line.data(), '\0', line.size())) {
        words.clear();
        error = "NUL byte in a word at column " +
                std::to_string(static_cast<const char *>(nul) - line.data() + 1);
        return false;
    }
    std::size_t i = 0;
    const std::size_t n = line.size();
    const char *const s = line.data();
    while (true) {
        while (classOf(s[i]) == kSpace)
            ++i;
        if (i == n) {
            words.resize(count);
            return true;
        }
        if (count == words.size())
            words.emplace_back();
        Word &word = words[count++];
        // Most words are one unquoted run, and a script repeats its words line after line:
        // a slot that already holds the run's text keeps it without a copy. Such a text holds
        // only the characters of a run, so the line is compared with it first, and where the
        // two part is where the run goes on being scanned (or has ended, when they do not part).
        const std::size_t run = i;
        if (!word.quoted) {
            const char *const old = word.text.data();
            const std::size_t size = word.text.size();
            // The line's terminator, and any character the text has not, ends the comparison.
            std::size_t k = 0;
            while (k < size && old[k] == s[run + k])
                ++k;
            i = run + k;
            if (k == size && size > 0 && (classOf(s[i]) == kSpace || classOf(s[i]) == kEnd)) {
                word.begin = run;
                word.end = i;
                continue;
            }
        }
        word.quoted = false;
        word.begin = run;
        while (classOf(s[i]) == kPlain)
            ++i;
        if (classOf(s[i]) != kQuote) {
            // Cleared and appended: cheaper than assign, which allows for the text being
            // part of the string itself.
            word.text.clear();
            word.text.append(s + run, i - run);
            markChanged(word);
            word.end = i;
            continue;
        }
        word.text.assign(s + run, i - run);
        markChanged(word);
        while (i < n && !isSpace(s[i])) {
            if (s[i] != '"') {
                // An unquoted run is taken in one piece; the terminator at s[n] ends it.
                const std::size_t from = i;
                while (classOf(s[i]) == kPlain)
                    ++i;
                word.text.append(s + from, i - from);
                continue;
            }
            word.quoted = true;
            std::size_t open = i++;
            while (i < n && s[i] != '"') {
                if (s[i] == '\\') {
                    if (!readEscape(line, i, word.text, error)) {
                        words.resize(count);
                        return false;
                    }
                } else {
                    word.text += s[i++];
                }
            }
            if (i == n) {
                words.resize(count);
                error = "unclosed quote at column " + std::to_string(open + 1);
                return false;
            }
            ++i; // the closing quote
        }
        word.end = i;
    }
}

NumberKind numberKind(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t int_digits = 0, frac_digits = 0;
    while (i < n && isDigit(text[i]))
        ++i, ++int_digits;
    bool point = false;
    if (i < n && text[i] == '.') {
        point = true;
        ++i;
        while (i < n && isDigit(text[i]))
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
        while (i < n && isDigit(text[i]))
            ++i, ++exp_digits;
        if (exp_digits == 0)
            return NumberKind::None;
        exponent = true;
    }
    if (i != n)
        return NumberKind::None;
    return point || exponent ? NumberKind::Float : NumberKind::Integer;
}

namespace {

// An integer's digits read directly: a script line is mostly short numbers, and the C
// library's reader costs a locale look-up and a length count per word. Answers false when the
// value leaves the 64-bit range.
bool readInteger(std::string_view text, std::int64_t &value) {
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        ++i;
    }
    // Gathered as a negative number, whose range reaches one further than the positive one.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        const int digit = text[i] - '0';
        if (v < (lowest + digit) / 10)
            return false;
        v = v * 10 - digit;
    }
    if (!negative) {
        if (v == lowest)
            return false;
        v = -v;
    }
    value = v;
    return true;
}

enum class Quick { Symbol, Long, Float, Unsure };

// The words most lines hold, told and read in one pass: a symbol that cannot start a number,
// an integer of at most 18 digits (no overflow possible) and a plain decimal ("0.", "-1.25")
// of at most 15 digits. Such a decimal is its digits as a whole number, exact in a double,
// divided by a power of ten up to 10^15, also exact: one correctly rounded division, so the
// same double as strtod gives. Anything else (an exponent, more digits, a text that only
// starts like a number) is Unsure, for the full reading.
Quick readQuick(const std::string &text, std::int64_t &whole, double &real) {
    static const double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char *s = text.data();
    const char *const end = s + text.size();
    if (s == end)
        return Quick::Symbol;
    const char first = *s;
    if (!(isDigit(first) || first == '-' || first == '+' || first == '.'))
        return Quick::Symbol;
    const bool negative = first == '-';
    if (first == '-' || first == '+')
        ++s;
    const char *const digits_start = s;
    std::uint64_t digits = 0;
    while (s != end && isDigit(*s))
        digits = digits * 10 + static_cast<std::uint64_t>(*s++ - '0');
    const std::ptrdiff_t int_digits = s - digits_start;
    if (s == end) {
        if (int_digits == 0 || int_digits > 18)
            return Quick::Unsure;
        const std::int64_t v = static_cast<std::int64_t>(digits);
        whole = negative ? -v : v;
        return Quick::Long;
    }
    if (*s != '.')
        return Quick::Unsure;
    const char *const fraction_start = ++s;
    while (s != end && isDigit(*s))
        digits = digits * 10 + static_cast<std::uint64_t>(*s++ - '0');
    const std::ptrdiff_t fraction_digits = s - fraction_start;
    if (s != end || int_digits + fraction_digits == 0 || int_digits + fraction_digits > 15)
        return Quick::Unsure;
    double v = static_cast<double>(digits);
    if (fraction_digits > 0)
        v /= kPowers[fraction_digits];
    real = negative ? -v : v; // "-0." is minus zero, as strtod reads it
    return Quick::Float;
}

} // namespace

bool readWord(const Word &word, WordValue &value, std::string &error) {
    value = WordValue{};
    if (word.quoted)
        return true;
    switch (readQuick(word.text, value.long_value, value.float_value)) {
    case Quick::Symbol: return true;
    case Quick::Long: value.kind = WordValue::Kind::Long; return true;
    case Quick::Float: value.kind = WordValue::Kind::Float; return true;
    case Quick::Unsure: break;
    }
    value = WordValue{};
    NumberKind kind = numberKind(word.text);
    if (kind == NumberKind::None)
        return true;
    if (kind == NumberKind::Integer) {
        std::int64_t v = 0;
        if (!readInteger(word.text, v)) {
            error = "integer outside the 64-bit range: " + word.text;
            return false;
        }
        value.kind = WordValue::Kind::Long;
        value.long_value = v;
        return true;
    }
    // std::from_chars gives the same correctly rounded double as strtod, without the locale;
    // what it does not take whole (a leading '+', a result out of range) goes to strtod, whose
    // reading decides.
    double v = 0.0;
    const char *const first = word.text.data();
    const char *const last = first + word.text.size();
    const std::from_chars_result read = std::from_chars(first, last, v);
    if (read.ec == std::errc() && read.ptr == last) {
        value.kind = WordValue::Kind::Float;
        value.float_value = v;
        return true;
    }
    errno = 0;
    v = std::strtod(word.text.c_str(), nullptr);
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
