// Calls with argument types chosen at run time reach functions of every mix of integer-class
// and floating arguments with each value where the function declared it: interleaved kinds in
// the registers and on the stack, which the Windows x64 convention places by position and
// System V by kind.
#include "objects/argument_call.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using maxhost::CallArgument;

// What the called function received, in declaration order, as text.
std::vector<std::string> received;

std::string word(intptr_t v) {
    return "i" + std::to_string(static_cast<long long>(v));
}
std::string real(double v) {
    return "f" + std::to_string(v);
}

void *interleaved(intptr_t a, double b, intptr_t c, double d) {
    received = {word(a), real(b), word(c), real(d)};
    return reinterpret_cast<void *>(intptr_t{41});
}
void *mixedOnTheStack(intptr_t a, intptr_t b, double c, double d, intptr_t e, double f,
                      intptr_t g) {
    received = {word(a), word(b), real(c), real(d), word(e), real(f), word(g)};
    return nullptr;
}
void *floatsFirst(double a, double b, double c, double d, double e, intptr_t f, intptr_t g) {
    received = {real(a), real(b), real(c), real(d), real(e), word(f), word(g)};
    return nullptr;
}
void *widest(intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e, intptr_t f, double g,
             double h, double i, double j, double k, double l, double m, double n) {
    received = {word(a), word(b), word(c), word(d), word(e), word(f), real(g),
                real(h), real(i), real(j), real(k), real(l), real(m), real(n)};
    return nullptr;
}
void *none() {
    received = {"called"};
    return reinterpret_cast<void *>(intptr_t{-7});
}

CallArgument I(intptr_t v) {
    return CallArgument{false, v, 0.};
}
CallArgument F(double v) {
    return CallArgument{true, 0, v};
}

struct CallCase {
    const char *name;
    void (*fn)();
    std::vector<CallArgument> args;
};

template <typename Fn>
void (*asAny(Fn fn))() {
    return reinterpret_cast<void (*)()>(fn);
}

TEST(ArgumentCall, EveryMixArrivesWhereDeclared) {
    const intptr_t big = static_cast<intptr_t>(INT64_C(0x123456789A)); // past 32 bits
    const CallCase cases[] = {
        {"interleaved", asAny(interleaved), {I(1), F(2.5), I(-3), F(4.25)}},
        {"mixed_on_the_stack",
         asAny(mixedOnTheStack),
         {I(big), I(2), F(3.5), F(-4.5), I(5), F(6.75), I(-big)}},
        {"floats_first", asAny(floatsFirst), {F(1.5), F(2.5), F(3.5), F(4.5), F(5.5), I(6), I(7)}},
        {"widest",
         asAny(widest),
         {I(1), I(2), I(3), I(4), I(5), I(6), F(7), F(8), F(9), F(10), F(11), F(12), F(13), F(14)}},
    };
    for (const CallCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected;
        for (const CallArgument &a : c.args)
            expected.push_back(a.floating ? real(a.real) : word(a.integer));
        const int count = static_cast<int>(c.args.size());
        ASSERT_TRUE(maxhost::argumentsFit(c.args.data(), count));
        received.clear();
        maxhost::callWithArguments(c.fn, c.args.data(), count);
        EXPECT_EQ(received, expected);
    }
}

TEST(ArgumentCall, AnswersWhatTheFunctionReturns) {
    const CallArgument args[] = {I(1), F(2), I(3), F(4)};
    EXPECT_EQ(maxhost::callWithArguments(asAny(interleaved), args, 4),
              reinterpret_cast<void *>(intptr_t{41}));
    EXPECT_EQ(maxhost::callWithArguments(asAny(none), nullptr, 0),
              reinterpret_cast<void *>(intptr_t{-7}));
    EXPECT_EQ(received, std::vector<std::string>{"called"});
}

TEST(ArgumentCall, MoreArgumentsThanAnyCallCarriesAreRefused) {
    std::vector<CallArgument> args(maxhost::kMaxCallArguments + 1, I(0));
    EXPECT_FALSE(maxhost::argumentsFit(args.data(), static_cast<int>(args.size())));
    // Seven integer-class arguments: more than System V's six registers for them, so refused
    // there; Windows passes them by position.
    std::vector<CallArgument> sevenIntegers(7, I(0));
#if defined(_WIN64)
    EXPECT_TRUE(maxhost::argumentsFit(sevenIntegers.data(), 7));
#else
    EXPECT_FALSE(maxhost::argumentsFit(sevenIntegers.data(), 7));
#endif
}

} // namespace
