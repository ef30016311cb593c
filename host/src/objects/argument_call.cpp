// Calls with argument types chosen at run time, written once per calling convention: the
// registers and stack slots each convention gives integer-class and floating arguments.
#include "objects/argument_call.h"

#include <cstring>
#include <type_traits>

#if defined(_WIN64) && defined(__x86_64__)
#define MAXHOST_CALL_BY_POSITION 1
#elif (defined(__x86_64__) || defined(__aarch64__)) && !defined(_WIN32)
#define MAXHOST_CALL_BY_POSITION 0
#else
#error                                                                                             \
    "argument_call.cpp knows the x86-64 System V, AArch64 and Windows x64 calling conventions only"
#endif

namespace maxhost {

namespace {

#if MAXHOST_CALL_BY_POSITION
// Windows x64: argument i takes position i whatever its kind. The first four are in registers,
// RCX, RDX, R8, R9 for an integer and XMM0 to XMM3 for a double, so their types must be right in
// the call (one of 16 signatures); the rest are 8-byte stack slots, where a double's bits passed
// as an integer are the same bytes the callee reads.
template <bool Floating>
using Slot = typename std::conditional<Floating, double, intptr_t>::type;

template <bool Floating>
Slot<Floating> registerValue(const intptr_t *words, const double *reals, int i) {
    if constexpr (Floating)
        return reals[i];
    else
        return words[i];
}

template <unsigned Mask>
void *callMasked(void (*fn)(), const intptr_t *w, const double *r) {
    using Fn = void *(*)(Slot<(Mask & 1) != 0>, Slot<(Mask & 2) != 0>, Slot<(Mask & 4) != 0>,
                         Slot<(Mask & 8) != 0>, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                         intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);
    return reinterpret_cast<Fn>(fn)(
        registerValue<(Mask & 1) != 0>(w, r, 0), registerValue<(Mask & 2) != 0>(w, r, 1),
        registerValue<(Mask & 4) != 0>(w, r, 2), registerValue<(Mask & 8) != 0>(w, r, 3), w[4],
        w[5], w[6], w[7], w[8], w[9], w[10], w[11], w[12], w[13]);
}

using MaskedCall = void *(*)(void (*)(), const intptr_t *, const double *);
constexpr MaskedCall kMaskedCalls[16] = {
    callMasked<0>,  callMasked<1>,  callMasked<2>,  callMasked<3>, callMasked<4>,  callMasked<5>,
    callMasked<6>,  callMasked<7>,  callMasked<8>,  callMasked<9>, callMasked<10>, callMasked<11>,
    callMasked<12>, callMasked<13>, callMasked<14>, callMasked<15>};
#endif

} // namespace

bool argumentsFit(const CallArgument *args, int count) {
    if (count < 0 || count > kMaxCallArguments)
        return false;
#if MAXHOST_CALL_BY_POSITION
    (void)args;
    return true;
#else
    int integers = 0, floats = 0;
    for (int i = 0; i < count; ++i)
        ++(args[i].floating ? floats : integers);
    return integers <= 6 && floats <= 8;
#endif
}

void *callWithArguments(void (*fn)(), const CallArgument *args, int count) {
#if MAXHOST_CALL_BY_POSITION
    intptr_t words[kMaxCallArguments] = {};
    double reals[4] = {};
    unsigned mask = 0;
    for (int i = 0; i < count; ++i) {
        if (!args[i].floating) {
            words[i] = args[i].integer;
            continue;
        }
        if (i < 4) {
            reals[i] = args[i].real;
            mask |= 1u << i;
        } else {
            std::memcpy(&words[i], &args[i].real, sizeof(double));
        }
    }
    return kMaskedCalls[mask](fn, words, reals);
#else
    // Integer-class and floating arguments travel in separate register files, each filled in
    // order: two sequences, whatever the interleaving, reach the callee where it declared them.
    intptr_t ints[6] = {0, 0, 0, 0, 0, 0};
    double floats[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int ni = 0, nf = 0;
    for (int i = 0; i < count; ++i) {
        if (args[i].floating)
            floats[nf++] = args[i].real;
        else
            ints[ni++] = args[i].integer;
    }
    using Wide = void *(*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, double,
                           double, double, double, double, double, double, double);
    return reinterpret_cast<Wide>(fn)(ints[0], ints[1], ints[2], ints[3], ints[4], ints[5],
                                      floats[0], floats[1], floats[2], floats[3], floats[4],
                                      floats[5], floats[6], floats[7]);
#endif
}

} // namespace maxhost
