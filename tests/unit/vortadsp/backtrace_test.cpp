/*
 * Checks the stack-trace helpers in three layers: rewriting one mangled symbol, picking the symbol
 * out of one printed frame line, and naming the frames of the running stack. The first two layers
 * compare tables of fixed text, so a new format is covered by adding a row. The last one goes
 * through a helper function with external linkage, because its result depends on real frames and
 * on symbols visible at run time.
 */
#include <gtest/gtest.h>

#include <string>

#include "vortadsp/Backtrace.h"
#include "vortadsp/Demangling.h"
#include "vortadsp/StringArray.h"

using vortadsp::Backtrace;
using vortadsp::Demangling;
using vortadsp::String;

// A name that cannot be demangled comes back unchanged: "_Znot_mangled!" has the right prefix but
// does not parse as a mangled name.
TEST(vortadspDemangling, MangledNamesOnlyAreRewritten) {
    const struct {
        const char *symbol;
        const char *expected;
    } cases[] = {
        {"_ZN8vortadsp6String6AppendEc", "vortadsp::String::Append(char)"},
        {"_ZNK8vortadsp6String9SubStringEmm",
         "vortadsp::String::SubString(unsigned long, unsigned long) const"},
        {"_Z3foov", "foo()"},
        {"main", "main"},
        {"f", "f"}, // a plain name, though the demangler would read it as the type float
        {"i", "i"},
        {"", ""},
        {"_Znot_mangled!", "_Znot_mangled!"},
    };
    // The trace names the failing row, and EXPECT lets the rows after it still run.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(Demangling::Demangle(String(c.symbol)).Str(), c.expected);
    }

    // names of any length come back in full
    const std::string longName(1000, 'n'); // well beyond any fixed-size buffer
    // A mangled name gives its length before its letters, and the final v means no parameters:
    // "_Z1000", a thousand n's and "v" read as that name followed by "()".
    const std::string mangled = "_Z" + std::to_string(longName.size()) + longName + "v";
    EXPECT_EQ(Demangling::Demangle(String(mangled.c_str())).Str(), longName + "()");
}

// A frame without a symbol gives an empty name, not its offset or address: "(+0xaa2f1)" yields "".
// The path with "(old)" in it shows that the first parenthesis on a line need not open the symbol.
TEST(vortadspBacktrace, FunctionNameOfFrameInBothLayouts) {
    const struct {
        const char *line;
        const char *expected;
    } cases[] = {
        // module(symbol+offset) [address]
        {"./vortadsp_caller(main+0x1a) [0x55d0c0a0b1c2]", "main"},
        {"/usr/lib/libvortadsp.so(_ZN8vortadsp9Backtrace8GetStackERNS_11StringArrayEj+0x4f) [0x7f00deadbeef]",
         "vortadsp::Backtrace::GetStack(vortadsp::StringArray&, unsigned int)"},
        {"/lib/x86_64-linux-gnu/libc.so.6(__libc_start_main+0x85) [0x7f2c1b629e45]",
         "__libc_start_main"},
        {"/usr/lib/libstdc++.so.6(+0xaa2f1) [0x7f2c1b8aa2f1]", ""},
        {"/usr/lib/libstdc++.so.6() [0x7f2c1b8aa2f1]", ""},
        {"/opt/my (old) dir/prog(_Z3barv+0x10) [0x401010]", "bar()"},
        {"[0x401010]", ""},
        // frame  image  address  symbol + offset
        {"3   vortadsp_caller                     0x000000010000f1d2 main + 26", "main"},
        {"0   libvortadsp.dylib                   0x0000000100a1b2c3 _ZN8vortadsp6String6AppendEc + 18",
         "vortadsp::String::Append(char)"},
        {"7   libdyld.dylib                       0x00007fff6b1c3cc9 start + 1", "start"},
        {"no plus sign here", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Backtrace::GetFunctionNameOfFrame(String(c.line)).Str(), c.expected);
    }
}

// External linkage so that -rdynamic gives it a name on the stack.
__attribute__((noinline)) void CaptureStackForTest(vortadsp::StringArray &names,
                                                   unsigned int depth) {
    Backtrace::GetStack(names, depth);
    // Work after the call keeps it from becoming a tail call, which would replace this frame and
    // leave names[1] with a different function.
    asm volatile("" ::: "memory");
}

TEST(vortadspBacktrace, GetStackNamesInnermostFramesFirst) {
    vortadsp::StringArray names;
    CaptureStackForTest(names, 3);
    // ASSERT, since the lines below index into the array and must not run if it came back shorter.
    ASSERT_EQ(names.Size(), 3u);
    EXPECT_EQ(names[0].Str(),
              "vortadsp::Backtrace::GetStack(vortadsp::StringArray&, unsigned int)");
    EXPECT_EQ(names[1].Str(), "CaptureStackForTest(vortadsp::StringArray&, unsigned int)");

    vortadsp::StringArray none;
    CaptureStackForTest(none, 0);
    EXPECT_EQ(none.Size(), 0u) << "the one captured frame is the dropped one";
}
