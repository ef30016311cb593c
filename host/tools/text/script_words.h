// Reading a script line: ${NAME} expansion, splitting into words, and reading a word as an
// atom's value. Pure text handling, no host calls, so it is unit-tested on its own.
#ifndef MAXHOST_TOOL_SCRIPT_WORDS_H
#define MAXHOST_TOOL_SCRIPT_WORDS_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace maxhost_tool {

// Answers the value of a variable, or nullptr when it is not set.
using VariableLookup = std::function<const char *(const std::string &name)>;

// Replaces every "${NAME}" by the variable's value (empty when unset). A '$' not followed by
// '{' stays as it is, so Max's "$1" survives, and so does an escaped "\$" (splitWords reads
// it). Answers false, with error set, for a "${" that has no closing "}": guessing where the
// name ends would run a different line than written.
bool expandVariables(const std::string &line, const VariableLookup &lookup, std::string &out,
                     std::string &error);

struct Word {
    std::string text;      // quotes removed, escapes resolved
    bool quoted = false;   // any part was in double quotes: the word is a symbol
    std::size_t begin = 0; // offsets in the line, end one past the last character
    std::size_t end = 0;
    // Changes whenever splitWords gives the word a different text, and is never the same for
    // two texts in one process: a reader may keep what it made of a word under its version.
    std::uint64_t version = 0;
};

// Splits at white space. Double quotes group text, spaces included, into the word; inside them
// \" \\ and \$ stand for " \ and $, \n \r \t for a line feed, carriage return and tab, \xHH
// for the byte of two hex digits; any other backslash stays as written. A word may join quoted
// and unquoted parts (ab"c d" is the one word `abc d`). Answers false for an unclosed quote and
// for a NUL byte (in the line or as \x00): symbols are C texts, a NUL would cut the word.
bool splitWords(const std::string &line, std::vector<Word> &words, std::string &error);

enum class NumberKind { None, Integer, Float };

// What unquoted text reads as: an integer ("3", "-1", "+7"), a float (a decimal point or an
// exponent: "0.", "-.5", "1e3"), or no number at all.
NumberKind numberKind(std::string_view text);

struct WordValue {
    enum class Kind { Long, Float, Symbol } kind = Kind::Symbol;
    std::int64_t long_value = 0;
    double float_value = 0.0;
};

// Reads a word as an atom value (a symbol's text is the word's text). Answers false, with
// error set, for a number outside the range of a 64-bit long or of a double.
bool readWord(const Word &word, WordValue &value, std::string &error);

} // namespace maxhost_tool

#endif
