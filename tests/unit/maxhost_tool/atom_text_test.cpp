// Atoms as output text: every written atom reads back as the same atom.
#include "text/atom_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "text/script_words.h"

using namespace maxhost_tool;

namespace {

// Reads text back as the script reader would: one word, then its value.
// Reads the text as a script line's word is read: expanded (every variable set, so that an
// unescaped "${" would change the word), then split.
WordValue readBack(const std::string &text, std::string *symbol = nullptr) {
    std::vector<Word> words;
    std::string error, expanded;
    EXPECT_TRUE(expandVariables(
        text, [](const std::string &) { return "VALUE"; }, expanded, error))
        << text;
    EXPECT_TRUE(splitWords(expanded, words, error)) << text;
    EXPECT_EQ(words.size(), 1u) << text;
    WordValue v;
    if (words.size() == 1) {
        EXPECT_TRUE(readWord(words[0], v, error)) << text;
        if (symbol)
            *symbol = words[0].text;
    }
    return v;
}

} // namespace

TEST(FormatFloat, WritesTheShortestTextWithAPointOnWholeNumbers) {
    const struct {
        double v;
        const char *text;
    } cases[] = {
        {0.0, "0."},
        {-0.0, "-0."},
        {2.5, "2.5"},
        {250.0, "250."},
        {1000.0, "1000."},
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {0.1, "0.1"},
        {1e20, "1e+20"},
        {1e-5, "1e-05"},
        {123456.0, "123456."},
        {-7.0, "-7."},
        {99999.0, "99999."},
        {-99999.0, "-99999."},
        {100000.0, "1e+05"},
        {-100000.0, "-1e+05"},
        {10000.0, "10000."},
        {99999.5, "99999.5"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::nan(""), "nan"},
        {-std::nan(""), "nan"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatFloat(c.v), c.text) << c.text;
}

TEST(FormatFloat, ReadsBackAsTheSameDoubleAndStaysAFloat) {
    const double values[] = {0.1,
                             1.0 / 3.0,
                             0.30000000000000004,
                             -2.5e-7,
                             1e21,
                             123456789.0,
                             9007199254740993.0,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::lowest()};
    for (double v : values) {
        const std::string text = formatFloat(v);
        WordValue back = readBack(text);
        EXPECT_EQ(back.kind, WordValue::Kind::Float) << text;
        EXPECT_EQ(back.float_value, v) << text;
    }
}

TEST(FormatSymbol, QuotesOnlyWhatWouldNotReadBackAsItself) {
    const struct {
        const char *s, *text;
    } cases[] = {
        {"plain", "plain"},
        {"1.2.3", "1.2.3"},
        {",", ","},
        {"inf", "inf"},
        {"$1", "$1"},
        {"", "\"\""},
        {"a b", "\"a b\""},
        {"tab\there", "\"tab\\there\""},
        {"line\nfeed", "\"line\\nfeed\""},
        {"cr\r", "\"cr\\r\""},
        {"bell\a del\x7f", "\"bell\\x07 del\\x7f\""},
        {"${HOME}", "\"\\${HOME}\""},
        {"$1${", "\"$1\\${\""},
        {"$ {", "\"$ {\""},
        {"caf\xc3\xa9", "caf\xc3\xa9"}, // bytes of UTF-8 stand as they are
        {"q\"uote", "\"q\\\"uote\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"3", "\"3\""},
        {"-2.5", "\"-2.5\""},
        {"1e3", "\"1e3\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatSymbol(c.s), c.text) << c.s;
}

TEST(FormatSymbol, ReadsBackAsTheSameSymbol) {
    for (const char *s : {"plain", "", " ", "a \"b\" \\c\\", "\\\"", "7", "+.5e-3", "x\"", "\"x",
                          "99\nout r 0: source 99 forged", "\r\t\x01\x1f\x7f", "${HOME}", "\\${A}",
                          "\\n", "\\x41", "\\$", "a\\"}) {
        std::string symbol;
        WordValue back = readBack(formatSymbol(s), &symbol);
        EXPECT_EQ(back.kind, WordValue::Kind::Symbol) << s;
        EXPECT_EQ(symbol, s);
    }
}

TEST(FormatAtom, WritesEachAtomKind) {
    t_symbol named{const_cast<char *>("two words"), nullptr};
    t_object object{};
    t_atom atoms[5];
    atoms[0].a_type = A_LONG;
    atoms[0].a_w.w_long = -42;
    atoms[1].a_type = A_FLOAT;
    atoms[1].a_w.w_float = 1.0;
    atoms[2].a_type = A_SYM;
    atoms[2].a_w.w_sym = &named;
    atoms[3].a_type = A_OBJ;
    atoms[3].a_w.w_obj = &object;
    atoms[4].a_type = A_OBJ;
    atoms[4].a_w.w_obj = nullptr;
    auto namer = [&](t_object *x) { return x == &object ? std::string("box") : std::string("?"); };
    EXPECT_EQ(formatAtoms(5, atoms, namer), "-42 1. \"two words\" <object box> <object NULL>");
    EXPECT_EQ(formatAtoms(0, nullptr, namer), "");
}

// Output lines are written by appending into one string; every atom must come out as its own
// text does, after whatever the line holds already.
TEST(AppendAtoms, WritesWhatFormatAtomWritesAfterTheLineSoFar) {
    std::vector<t_atom> atoms(9);
    atom_setlong(&atoms[0], LONG_MIN);
    atom_setlong(&atoms[1], 0);
    atom_setfloat(&atoms[2], 0.0);
    atom_setfloat(&atoms[3], 1e20);
    atom_setfloat(&atoms[4], std::numeric_limits<double>::infinity());
    atom_setsym(&atoms[5], gensym("xyz"));
    atom_setsym(&atoms[6], gensym("a b\n"));
    atom_setsym(&atoms[7], gensym("2.5"));
    atoms[8].a_type = A_SEMI;
    const ObjectNamer namer = [](t_object *) { return std::string("obj"); };
    std::string expected = "out r 0: ";
    for (size_t i = 0; i < atoms.size(); ++i)
        expected += (i ? " " : "") + formatAtom(atoms[i], namer);
    std::string line = "out r 0: ";
    appendAtoms(line, static_cast<long>(atoms.size()), atoms.data(), namer);
    EXPECT_EQ(line, expected);
    EXPECT_EQ(formatAtoms(static_cast<long>(atoms.size()), atoms.data(), namer),
              expected.substr(9));
}

// Plain outlet lines are written into a character buffer: what that writes must be what
// formatAtom writes, and every atom that needs more than its plain text goes the general way.
TEST(WritePlainAtom, WritesWhatFormatAtomWritesOrDeclines) {
    std::vector<t_atom> plain(8), other(8);
    atom_setlong(&plain[0], LONG_MIN);
    atom_setlong(&plain[1], 7);
    atom_setfloat(&plain[2], -0.0);
    atom_setfloat(&plain[3], 0.1);
    atom_setfloat(&plain[4], -std::numeric_limits<double>::infinity());
    atom_setfloat(&plain[5], -2.2250738585072014e-308);
    atom_setsym(&plain[6], gensym("$1"));
    atom_setsym(&plain[7], gensym("-x"));
    atom_setsym(&other[0], gensym(""));
    atom_setsym(&other[1], gensym("a b"));
    atom_setsym(&other[2], gensym("-5"));
    atom_setsym(&other[3], gensym(".5e3"));
    atom_setsym(&other[4], gensym("a${b"));
    atom_setsym(&other[5], gensym("tab\there"));
    other[6].a_type = A_SEMI;
    other[7].a_type = A_OBJ;
    other[7].a_w.w_obj = nullptr;
    const ObjectNamer namer = [](t_object *) { return std::string("obj"); };
    char buf[64];
    for (const t_atom &a : plain) {
        const char *end = writePlainAtom(buf, buf + sizeof buf, a);
        ASSERT_NE(end, nullptr) << formatAtom(a, namer);
        EXPECT_EQ(std::string(buf, static_cast<std::size_t>(end - buf)), formatAtom(a, namer));
    }
    for (const t_atom &a : other)
        EXPECT_EQ(writePlainAtom(buf, buf + sizeof buf, a), nullptr) << formatAtom(a, namer);
    // A symbol longer than the room left declines rather than writing past it.
    t_atom longer;
    atom_setsym(&longer, gensym("abcdefgh"));
    EXPECT_EQ(writePlainAtom(buf, buf + 4, longer), nullptr);
}

// Floats are written by a short path for decimals of a few places and by std::to_chars for
// the rest: every value must come out as the shortest round-trip text std::to_chars gives.
TEST(FormatFloat, WritesTheShortestTextThatReadsBack) {
    const auto shortest = [](double v) {
        char buf[64];
        char *end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        std::string text(buf, static_cast<std::size_t>(end - buf));
        if (text.find_first_of(".en") == std::string::npos) // "nan" and "inf" take no '.'
            text += '.';
        return text;
    };
    std::vector<double> values = {0.001,
                                  0.0015,
                                  0.00099999,
                                  0.1 + 0.2,
                                  99999.5,
                                  99999.99,
                                  1e5 - 1e-9,
                                  0.125,
                                  -2.5,
                                  1234.75,
                                  0.3,
                                  1.0 / 3,
                                  -0.001,
                                  1e-3 * (1 - 1e-16),
                                  -0.0,
                                  0.0,
                                  -99999.,
                                  99999.,
                                  1e5,
                                  -1e5,
                                  -1.,
                                  1e20,
                                  -std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        // Decimals of one to eight places across the range, and doubles of any bits in it.
        const double scale = std::pow(10.0, static_cast<int>(random() % 8) + 1);
        const double decimal = static_cast<double>(random() % 10000000000ull) / scale;
        values.push_back(i % 2 ? decimal : -decimal);
        const double any = std::ldexp(static_cast<double>(random() >> 11), -53) *
                           std::pow(10.0, static_cast<int>(random() % 9) - 4);
        values.push_back(any);
    }
    for (double v : values)
        ASSERT_EQ(formatFloat(v), shortest(v)) << std::hexfloat << v;
}
