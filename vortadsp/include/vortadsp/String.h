#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

namespace vortadsp {

/// Owned, growable byte text with the searches, pieces and trims that path
/// handling, backtraces and the documentation registry need.
///
/// Case folding and white space follow the "C" locale: only A-Z fold to a-z;
/// white space is ' ', '\t', '\n', '\v', '\f' and '\r'.
/// Index searches answer -1 when nothing is found.
class String {
public:
    String();
    String(const String &other);
    String &operator=(const String &other);
    ~String();

    /// Copy of a NUL-terminated text; `text` must not be null.
    String(const char *text);
    /// The one-character text.
    String(char c);
    /// Decimal text of `value`.
    String(long value);

    /// Decimal text of an integer: at least one digit, a minus sign first when
    /// negative; the most negative value gives its full text.
    template <typename Integer>
    static String createFromInteger(Integer value);

    const char *C_Str() const;
    std::string Str() const;
    bool IsEmpty() const;
    /// The character at `index`; `index` must be below the length.
    char operator[](unsigned long index) const;

    String operator+(const String &other) const;
    String operator+(const char *text) const;
    String operator+(char c) const;

    /// Appending only ever lets vortadsp::Exception out.
    String &Append(const String &other);
    String &Append(const char *text);
    String &Append(char c);

    /// -1 when absent, when `token` is null or empty.
    long IndexOfFirstOccurence(const char *token, bool ignoreCase = false) const;
    /// Last position where `token` matches (overlaps allowed); -1 when absent,
    /// when `token` is null or empty, or when this text is empty.
    long IndexOfLastOccurence(const char *token, bool ignoreCase = false) const;
    long IndexOfLastOccurence(char c, bool ignoreCase = false) const;

    bool StartsWith(char c) const;
    bool EndsWith(char c) const;

    /// Characters in [from, min(to, length)); empty when to <= from or from >= length.
    String SubString(unsigned long from, unsigned long to) const;
    String SubString(unsigned long from) const;

    /// The four pieces answer the empty text when the token is absent.
    String FromFirstOccurrenceOf(const char *token, bool includeToken,
                                 bool ignoreCase = false) const;
    String FromLastOccurrenceOf(const char *token, bool includeToken,
                                bool ignoreCase = false) const;
    String UpToFirstOccurrenceOf(const char *token, bool includeToken,
                                 bool ignoreCase = false) const;
    String UpToLastOccurrenceOf(const String &token, bool includeToken,
                                bool ignoreCase = false) const;

    void MakeLowerCase();
    void RemoveFirstCharacters(unsigned int n);
    void RemoveLastCharacters(unsigned int n);
    /// Replaces every occurrence of `token` by `by`, left to right; inserted
    /// text is never searched again. No effect when `token` is null or empty
    /// or `by` is null.
    void Replace(const char *token, const char *by);
    void RemoveAllOccurence(const char *token);
    void RemoveLeadingSpaces();
    void RemoveTrailingSpaces();
    void RemoveLeadingAndTrailingSpaces();

    /// Compare as NUL-terminated texts.
    bool operator==(const char *const &text) const;
    bool operator!=(const String &other) const;
    /// Byte-wise order, bytes taken as unsigned, shorter first on a common prefix.
    bool operator<(const String &other) const;

    /// 16 * value(high) + value(low) for two hexadecimal digits; -1 otherwise.
    static int HexaToInt(char high, char low);

private:
    std::string m_text;
};

template <typename Integer>
String String::createFromInteger(Integer value) {
    static_assert(std::is_integral<Integer>::value, "createFromInteger needs an integer type");
    using Magnitude = typename std::make_unsigned<Integer>::type;

    const bool negative = value < 0;
    // Negating in the unsigned type keeps the most negative value exact.
    Magnitude magnitude = negative
                              ? static_cast<Magnitude>(Magnitude(0) - static_cast<Magnitude>(value))
                              : static_cast<Magnitude>(value);

    char buffer[4 * sizeof(Integer) + 2];
    char *const end = buffer + sizeof(buffer);
    char *begin = end;
    do {
        *--begin = static_cast<char>('0' + magnitude % 10);
        magnitude = static_cast<Magnitude>(magnitude / 10);
    } while (magnitude != 0);
    if (negative) {
        *--begin = '-';
    }

    String result;
    result.m_text.assign(begin, end);
    return result;
}

} // namespace vortadsp
