/*
 * Implements a text class over one std::string, m_text, which each method reads or edits directly.
 * Searches return a zero-based byte position or -1, and the extracting methods turn that position
 * into a half-open range for SubString, which clamps it to the text. Case-insensitive searches
 * compare folded copies, so the stored text keeps its case. The + operators copy the left side and
 * then use Append, where a failure of the standard string is rethrown as an Exception carrying a
 * source location.
 */
#include "vortadsp/String.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "vortadsp/Exception.h"

namespace vortadsp {

namespace {

// The location that failed appends name in their report.
const char *const kStringSourceFile = "libvortadsp/src/unitybuilds/../text/VortaDspString";
constexpr unsigned long kAppendCharLine = 1122;
constexpr unsigned long kAppendTextLine = 1146;
constexpr unsigned long kAppendStringLine = 1170;

// "C" locale rules, independent of whatever locale the host process sets.
char FoldCase(char c) {
    // Only A to Z change; the bytes of multi-byte UTF-8 characters pass through untouched.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Folding maps one byte to one byte, so a position found in the folded copy is valid in the
// original text too.
std::string Folded(const std::string &text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldCase);
    return folded;
}

// Callers test for a negative result, so npos, the largest unsigned value, must become -1 here.
long PositionOrNotFound(std::string::size_type position) {
    return position == std::string::npos ? -1L : static_cast<long>(position);
}

int HexaDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

String::String() = default;
String::String(const String &other) = default;
String &String::operator=(const String &other) = default;
String::~String() = default;

// A null text is a caller error; it is taken as the empty text rather than
// handed to the standard string, which would not survive it.
String::String(const char *text) : m_text(text != nullptr ? text : "") {}

String::String(char c) : m_text(1, c) {}

String::String(long value) : String(createFromInteger<long>(value)) {}

const char *String::C_Str() const {
    return m_text.c_str();
}

std::string String::Str() const {
    return m_text;
}

bool String::IsEmpty() const {
    return m_text.empty();
}

// The index is not checked: one equal to the length reads the terminating '\0', and a larger one
// is undefined.
char String::operator[](unsigned long index) const {
    return m_text[index];
}

String String::operator+(const String &other) const {
    String result(*this);
    result.Append(other);
    return result;
}

String String::operator+(const char *text) const {
    String result(*this);
    result.Append(text);
    return result;
}

String String::operator+(char c) const {
    String result(*this);
    result.Append(c);
    return result;
}

// Only the append sits inside the try block; when it throws, the standard string leaves m_text as
// it was, so the caller still holds the old text.
String &String::Append(const String &other) {
    try {
        m_text.append(other.m_text);
    } catch (const std::exception &failure) {
        throw Exception(failure, kStringSourceFile, kAppendStringLine, true, false);
    }
    return *this;
}

String &String::Append(const char *text) {
    if (text == nullptr) {
        return *this;
    }
    try {
        m_text.append(text);
    } catch (const std::exception &failure) {
        throw Exception(failure, kStringSourceFile, kAppendTextLine, true, false);
    }
    return *this;
}

String &String::Append(char c) {
    try {
        m_text.push_back(c);
    } catch (const std::exception &failure) {
        throw Exception(failure, kStringSourceFile, kAppendCharLine, true, false);
    }
    return *this;
}

// An empty token counts as not found, whereas std::string::find would report a match at position
// 0.
long String::IndexOfFirstOccurence(const char *token, bool ignoreCase) const {
    if (token == nullptr || *token == '\0') {
        return -1;
    }
    if (ignoreCase) {
        return PositionOrNotFound(Folded(m_text).find(Folded(token)));
    }
    return PositionOrNotFound(m_text.find(token));
}

long String::IndexOfLastOccurence(const char *token, bool ignoreCase) const {
    if (token == nullptr || *token == '\0' || m_text.empty()) {
        return -1;
    }
    if (ignoreCase) {
        return PositionOrNotFound(Folded(m_text).rfind(Folded(token)));
    }
    return PositionOrNotFound(m_text.rfind(token));
}

long String::IndexOfLastOccurence(char c, bool ignoreCase) const {
    if (ignoreCase) {
        return PositionOrNotFound(Folded(m_text).rfind(FoldCase(c)));
    }
    return PositionOrNotFound(m_text.rfind(c));
}

// The emptiness test must come first, because front() on an empty string is undefined.
bool String::StartsWith(char c) const {
    return !m_text.empty() && m_text.front() == c;
}

bool String::EndsWith(char c) const {
    return !m_text.empty() && m_text.back() == c;
}

// Takes the characters from `from` up to but not including `to`. On "vorta", (1, 3) gives "or",
// and (3, 99) gives "ta" because the end is cut to the length 5. An empty or reversed range, or a
// start at or past the end, gives the empty text.
String String::SubString(unsigned long from, unsigned long to) const {
    const unsigned long length = m_text.size();
    if (to <= from || from >= length) {
        return String();
    }
    String result;
    result.m_text = m_text.substr(from, std::min(to, length) - from);
    return result;
}

String String::SubString(unsigned long from) const {
    return SubString(from, m_text.size());
}

// A missing token gives the empty text, not the whole one. On "a/b/c" with "/", the position is 1:
// the result is "/b/c" with the token and "b/c" without it.
String String::FromFirstOccurrenceOf(const char *token, bool includeToken, bool ignoreCase) const {
    const long position = IndexOfFirstOccurence(token, ignoreCase);
    if (position < 0) {
        return String();
    }
    const unsigned long start =
        static_cast<unsigned long>(position) + (includeToken ? 0 : std::strlen(token));
    return SubString(start);
}

String String::FromLastOccurrenceOf(const char *token, bool includeToken, bool ignoreCase) const {
    const long position = IndexOfLastOccurence(token, ignoreCase);
    if (position < 0) {
        return String();
    }
    const unsigned long start =
        static_cast<unsigned long>(position) + (includeToken ? 0 : std::strlen(token));
    return SubString(start);
}

// The end is exclusive, so the bare position leaves the token out: on "a/b/c" with "/", the range
// is 0 to 1, "a", or 0 to 2, "a/", when the token is included.
String String::UpToFirstOccurrenceOf(const char *token, bool includeToken, bool ignoreCase) const {
    const long position = IndexOfFirstOccurence(token, ignoreCase);
    if (position < 0) {
        return String();
    }
    const unsigned long end =
        static_cast<unsigned long>(position) + (includeToken ? std::strlen(token) : 0);
    return SubString(0, end);
}

String String::UpToLastOccurrenceOf(const String &token, bool includeToken, bool ignoreCase) const {
    const long position = IndexOfLastOccurence(token.C_Str(), ignoreCase);
    if (position < 0) {
        return String();
    }
    const unsigned long end =
        static_cast<unsigned long>(position) + (includeToken ? token.m_text.size() : 0);
    return SubString(0, end);
}

void String::MakeLowerCase() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), FoldCase);
}

void String::RemoveFirstCharacters(unsigned int n) {
    m_text.erase(0, std::min<std::string::size_type>(n, m_text.size()));
}

// Limiting n to the length keeps the unsigned subtraction from wrapping to a huge size; a larger n
// simply empties the text.
void String::RemoveLastCharacters(unsigned int n) {
    m_text.resize(m_text.size() - std::min<std::string::size_type>(n, m_text.size()));
}

void String::Replace(const char *token, const char *by) {
    // An empty token must be turned away: it would match at every position, and the loop below
    // would never end.
    if (token == nullptr || *token == '\0' || by == nullptr) {
        return;
    }
    const std::string::size_type tokenLength = std::strlen(token);
    const std::string::size_type byLength = std::strlen(by);
    std::string::size_type position = 0;
    // Replacing "a" by "aa" in "aba" gives "aaba" and resumes at 2, then finds the "a" at 3 and
    // ends with "aabaa".
    while ((position = m_text.find(token, position)) != std::string::npos) {
        m_text.replace(position, tokenLength, by, byLength);
        // Resume after the inserted text so that it is never matched again.
        position += byLength;
    }
}

// One pass only: removing "ab" from "aabb" leaves "ab", since the search resumes at the cut and
// does not look back across it.
void String::RemoveAllOccurence(const char *token) {
    Replace(token, "");
}

void String::RemoveLeadingSpaces() {
    const auto first = std::find_if_not(m_text.begin(), m_text.end(), IsWhiteSpace);
    m_text.erase(m_text.begin(), first);
}

void String::RemoveTrailingSpaces() {
    // Searching backwards, base() is the position just after the last character kept. A text of
    // blanks only gives the beginning, so all of it is erased.
    const auto last = std::find_if_not(m_text.rbegin(), m_text.rend(), IsWhiteSpace);
    m_text.erase(last.base(), m_text.end());
}

void String::RemoveLeadingAndTrailingSpaces() {
    RemoveLeadingSpaces();
    RemoveTrailingSpaces();
}

// A null text equals nothing, not even an empty String.
bool String::operator==(const char *const &text) const {
    return text != nullptr && std::strcmp(m_text.c_str(), text) == 0;
}

bool String::operator!=(const String &other) const {
    return std::strcmp(m_text.c_str(), other.m_text.c_str()) != 0;
}

bool String::operator<(const String &other) const {
    // char_traits<char> compares bytes as unsigned char, shorter first on a common prefix.
    return m_text.compare(other.m_text) < 0;
}

// Joins two hexadecimal digits of either case into 0 to 255: '1' and 'F' give 16 * 1 + 15 = 31. If
// either is not a digit, the result is -1, which no valid pair gives.
int String::HexaToInt(char high, char low) {
    const int highValue = HexaDigitValue(high);
    const int lowValue = HexaDigitValue(low);
    if (highValue < 0 || lowValue < 0) {
        return -1;
    }
    return 16 * highValue + lowValue;
}

} // namespace vortadsp
