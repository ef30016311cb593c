// Expressions through expr_new and expr_eval: a table of expressions and their results, the
// inlet types expr_new reports, and errors on the console with their column.
#include "ext.h"
#include "ext_expr.h"
#include "ext_obex.h"
#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Filled by keepLine and emptied by SetUp. A test that checks several failures clears it before
// each one, so the counts belong to a single call.
std::vector<std::string> consoleLines;

// Appending builds a std::string from the text, so what a test reads later does not depend on how
// long the host keeps its buffer.
void keepLine(void *, int, t_object *, const char *text) {
    consoleLines.emplace_back(text);
}

// One atom per word of text, numbers as numbers, as a box's arguments come.
std::vector<t_atom> wordsOf(const std::string &text) {
    // A null pointer with a zero count asks atom_setparse to allocate the array itself. The atoms
    // are copied into the vector before that array is freed, so callers own nothing that needs
    // sysmem_freeptr.
    t_atom *av = nullptr;
    long ac = 0;
    atom_setparse(&ac, &av, text.c_str());
    std::vector<t_atom> atoms(av, av + ac);
    sysmem_freeptr(av);
    return atoms;
}

// The value is a double for both kinds of result. When isFloat is false it is cast to t_atom_long
// before the comparison, so integer rows must hold whole numbers.
struct Case {
    const char *text;
    bool isFloat;
    double value;
};

// Several rows pin down precedence as in C: "1 << 4 | 1" is 16 | 1 = 17, and "6 & 3 ^ 1" is 2 ^ 1
// = 3, where grouping the ^ first would give 2. "!0 + ~0" is 1 + -1 = 0. Integer division
// truncates, the remainder takes the sign of the left operand, and an integer division by zero
// yields 0.
const Case kCases[] = {
    {"1 + 2 * 3", false, 7},
    {"(1 + 2) * 3", false, 9},
    {"7 / 2", false, 3},
    {"7. / 2", true, 3.5},
    {"7 % 3", false, 1},
    {"-7 % 3", false, -1},
    {"1 / 0", false, 0},
    {"2 - 3 - 4", false, -5},
    {"1 << 4 | 1", false, 17},
    {"6 & 3 ^ 1", false, 3},
    {"3 > 2 && 2 > 1", false, 1},
    {"0 || 0", false, 0},
    {"!0 + ~0", false, 0},
    {"-(2 + 3)", false, -5},
    {"1 == 1.", false, 1},
    {"2 <= 1", false, 0},
    {"abs(-4)", false, 4},
    {"min(3, 2.5)", true, 2.5},
    {"max(3, 2)", false, 3},
    {"int(3.9)", false, 3},
    {"float(3)", true, 3},
    {"pow(2, 10)", true, 1024},
    {"sqrt(16)", true, 4},
    {"atan2(0, 1)", true, 0},
    {"log10(1000)", true, 3},
    {"fact(5)", true, 120},
    {"floor(-1.5) + ceil(1.2)", true, 0},
    {"fmod(7.5, 2)", true, 1.5},
    {"$i1 + $i2", false, 5},
    {"$f1 / 2", true, 1.25},
    {"$i1 * 10", false, 20},
    {"$i3", false, 0},
};

class Expressions : public ::testing::Test {
protected:
    void SetUp() override {
        consoleLines.clear();
        maxhost_set_console_sink(keepLine, nullptr);
    }
    // The sink is process-wide, so it is removed here to keep output from later tests out of
    // consoleLines.
    void TearDown() override { maxhost_set_console_sink(nullptr, nullptr); }
};

TEST_F(Expressions, ATableOfExpressionsAndTheirResults) {
    for (const Case &c : kCases) {
        std::vector<t_atom> argv = wordsOf(c.text);
        // Sized to EXPR_MAX_VARS because expr_new reports a type for each possible inlet, not just
        // for those the expression uses.
        t_atom types[EXPR_MAX_VARS];
        auto *x =
            static_cast<t_expr *>(expr_new(static_cast<long>(argv.size()), argv.data(), types));
        ASSERT_NE(x, nullptr) << c.text;
        t_atom inlets[3];
        atom_setfloat(&inlets[0], 2.5); // $i1 takes it as 2
        atom_setlong(&inlets[1], 3);
        atom_setlong(&inlets[2], 0);
        t_atom result;
        // Two inlets are passed: 2.5 and 3. So "$i1 + $i2" is 2 + 3 = 5 and "$f1 / 2" is 1.25,
        // while "$i3" names an inlet past the count and evaluates to 0.
        EXPECT_EQ(expr_eval(x, 2, inlets, &result), 0) << c.text;
        EXPECT_EQ(atom_gettype(&result), c.isFloat ? A_FLOAT : A_LONG) << c.text;
        if (c.isFloat)
            EXPECT_DOUBLE_EQ(atom_getfloat(&result), c.value) << c.text;
        else
            EXPECT_EQ(atom_getlong(&result), static_cast<t_atom_long>(c.value)) << c.text;
        // The result is kept in the expression object as well as in the caller's atom, and the two
        // must agree on its type.
        EXPECT_EQ(x->exp_res.ex_type, c.isFloat ? ET_FLT : ET_INT) << c.text;
        object_free(x);
    }
    // The table includes "1 / 0", so this also shows that dividing by zero gives its 0 without a
    // console message.
    EXPECT_TRUE(consoleLines.empty());
}

TEST_F(Expressions, TheInletTypesAreReportedWithGapsAsNothing) {
    // Inlet numbers start at 1 and the types array at 0: $i1 fills types[0], $f3 fills types[2],
    // and the unused second inlet leaves A_NOTHING between them.
    std::vector<t_atom> argv = wordsOf("$i1 + $f3 + 3");
    t_atom types[EXPR_MAX_VARS];
    void *x = expr_new(static_cast<long>(argv.size()), argv.data(), types);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(atom_gettype(&types[0]), A_LONG);
    EXPECT_EQ(atom_gettype(&types[1]), A_NOTHING);
    EXPECT_EQ(atom_gettype(&types[2]), A_FLOAT);
    for (int k = 3; k < EXPR_MAX_VARS; ++k)
        EXPECT_EQ(atom_gettype(&types[k]), A_NOTHING) << k;
    object_free(x);
}

// Columns count from 1, and a missing piece is reported just past the end: "1 +" has three
// characters, so its operand is missed at column 4.
TEST_F(Expressions, ErrorsAreReportedWithTheirColumnAndMakeNoObject) {
    const struct {
        const char *text;
        const char *says;
    } errors[] = {
        {"1 +", "missing operand after '+' at column 4"},
        {"(1 + 2", "missing ')' at column 7"},
        {"foo(1)", "unknown function 'foo' at column 1"},
        {"pow(2)", "pow takes 2 arguments"},
        {"$x1 + 1", "bad inlet variable"},
        {"$s1", "symbol inlets ($s) are not supported"},
        {"1 2", "unexpected '2' at column 3"},
        {"", "empty expression"},
    };
    // Compared again after the loop: a refused expression must not leave a half-built object
    // alive.
    const long before = maxhost_live_object_count();
    for (const auto &e : errors) {
        consoleLines.clear();
        std::vector<t_atom> argv = wordsOf(e.text);
        EXPECT_EQ(expr_new(static_cast<long>(argv.size()), argv.data(), nullptr), nullptr)
            << e.text;
        // Exactly one line means one mistake does not set off further messages. The assertion also
        // guards the consoleLines[0] access below it.
        ASSERT_EQ(consoleLines.size(), 1u) << e.text;
        EXPECT_NE(consoleLines[0].find(e.says), std::string::npos) << consoleLines[0];
    }
    EXPECT_EQ(maxhost_live_object_count(), before);
}

// Each conversion clamps to the nearest end of the 64-bit range, and the sum of the two ends is
// -1. Neither the conversions nor the addition overflows.
TEST_F(Expressions, AFloatBeyondTheIntRangeSaturates) {
    std::vector<t_atom> argv = wordsOf("int(1e300) + int(-1e300)");
    auto *x = static_cast<t_expr *>(expr_new(static_cast<long>(argv.size()), argv.data(), nullptr));
    ASSERT_NE(x, nullptr);
    t_atom result;
    expr_eval(x, 0, nullptr, &result);
    EXPECT_EQ(atom_getlong(&result), -1); // INT64_MAX + INT64_MIN
    object_free(x);
}

// The evaluator recurses once per level: a chain or nesting past the bound is refused, not
// run into the end of the stack.
TEST_F(Expressions, ExpressionsNestedTooDeeplyAreRefused) {
    // Three ways to get depth: a long run of additions with no brackets at all, open parentheses,
    // and unary minuses. Each repeats 100000 times, so a missing bound in any of those paths would
    // exhaust the stack.
    std::string chain = "1", parens, minuses;
    for (int k = 0; k < 100000; ++k) {
        chain += " + 1";
        parens += "(";
        minuses += "- ";
    }
    for (const std::string &text : {chain, parens + "1", minuses + "1"}) {
        consoleLines.clear();
        t_atom a;
        // The whole text travels as one symbol, so the expression parser has to split it into
        // tokens itself instead of receiving one atom per word.
        atom_setsym(&a, gensym(text.c_str()));
        EXPECT_EQ(expr_new(1, &a, nullptr), nullptr);
        ASSERT_EQ(consoleLines.size(), 1u);
        EXPECT_NE(consoleLines[0].find("nested too deeply"), std::string::npos);
    }
    // The other side of the bound: ordinary nesting must still be accepted.
    std::vector<t_atom> argv = wordsOf("((((1 + 2))))");
    void *x = expr_new(static_cast<long>(argv.size()), argv.data(), nullptr);
    EXPECT_NE(x, nullptr) << "a few levels are fine";
    if (x)
        object_free(x);
}

TEST_F(Expressions, EvaluatingWhatIsNotAnExpressionIsRefused) {
    t_atom result;
    // Failure is a return of 1 plus one console line, against the 0 that the table test expects
    // from a successful evaluation.
    EXPECT_EQ(expr_eval(nullptr, 0, nullptr, &result), 1);
    EXPECT_EQ(consoleLines.size(), 1u);
}

} // namespace
