// One call of a function whose argument types are known only when it runs (the typed methods
// of a class), with each argument placed where this platform's calling convention puts it.
#pragma once

#include <cstdint>

namespace maxhost {

// One argument: an integer-class value (integer, pointer, symbol) or a double.
struct CallArgument {
    bool floating;
    std::intptr_t integer;
    double real;
};

// The most arguments a call carries on any platform.
constexpr int kMaxCallArguments = 14;

// Whether the arguments can be passed: at most 6 integer-class and 8 floating ones where the
// two travel in separate registers (x86-64 System V, AArch64), at most kMaxCallArguments in all
// where each argument takes the next position whatever its kind (Windows x64).
bool argumentsFit(const CallArgument *args, int count);

// Calls fn with the arguments in order and answers the pointer-sized value it returns. The
// arguments must fit (argumentsFit).
void *callWithArguments(void (*fn)(), const CallArgument *args, int count);

} // namespace maxhost
