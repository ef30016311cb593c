// A program of its own: the caller-name lookup is only meaningful relative to
// main, so it cannot run inside the test framework's deeper call stack.
#include <cstdio>
#include <string>

#include "vortadsp/Backtrace.h"

namespace {
int failures = 0;

void Expect(const std::string &actual, const std::string &expected, const char *what) {
    if (actual != expected) {
        std::fprintf(stderr, "FAILED %s: got \"%s\", expected \"%s\"\n", what, actual.c_str(),
                     expected.c_str());
        ++failures;
    }
}
} // namespace

// External linkage, never inlined, and the look-up is not a tail call, so that
// each of these keeps its own named frame.
__attribute__((noinline)) std::string AskWhoCalledMe() {
    const std::string name = vortadsp::Backtrace::GetCallerFunctionName().Str();
    asm volatile("" ::: "memory");
    return name;
}

std::string nameSeenByNamedFunction;

__attribute__((noinline)) void CallFromNamedFunction() {
    nameSeenByNamedFunction = AskWhoCalledMe();
    asm volatile("" ::: "memory");
}

int main() {
    Expect(AskWhoCalledMe(), "main", "caller of a function called by main");
    CallFromNamedFunction();
    Expect(nameSeenByNamedFunction, "CallFromNamedFunction()", "caller named and demangled");
    if (failures == 0) {
        std::printf("caller names found\n");
    }
    return failures == 0 ? 0 : 1;
}
