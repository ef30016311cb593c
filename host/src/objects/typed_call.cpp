// Calling a method through its argument forms: the atoms converted to the types the method
// takes, then one call with them.
#include "objects/typed_call.h"

#include <cstdint>

// The call below passes every integer-class argument and every floating argument in two
// separate sequences, which is right only where the calling convention gives them separate
// register files and fills each in order: x86-64 System V and AArch64 (Apple's variant
// included). Elsewhere (Windows x64 among them, which shares argument positions between the
// two) typed methods would receive wrong arguments, so the host does not build there.
#if !((defined(__x86_64__) || defined(__aarch64__)) && !defined(_WIN32))
#error                                                                                             \
    "typed_call.cpp supports only the x86-64 System V and AArch64 calling conventions; typed methods need a call written for this ABI"
#endif

namespace maxhost {

// The host places integer-class arguments (pointers, longs, symbols) and floating arguments in
// two separate sequences and calls with both: the x86-64 and AArch64 calling conventions pass
// them in separate register files in order, so the method receives each argument where its
// own declaration expects it, whatever the interleaving. Six integer and eight floating
// arguments fit in registers on both, which bounds what a typed method may take.
bool callTyped(method fn, void *first, const std::vector<short> &forms, long ac, const t_atom *av,
               void **result) {
    intptr_t ints[6] = {0, 0, 0, 0, 0, 0};
    double floats[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int ni = 0, nf = 0;
    if (first)
        ints[ni++] = reinterpret_cast<intptr_t>(first);
    long next = 0;
    for (short form : forms) {
        const t_atom *a = next < ac ? &av[next] : nullptr;
        ++next;
        switch (form) {
        case A_LONG:
        case A_DEFLONG:
            if (!a && form == A_LONG)
                return false;
            if (ni == 6)
                return false;
            ints[ni++] = a ? static_cast<intptr_t>(atom_getlong(a)) : 0;
            break;
        case A_FLOAT:
        case A_DEFFLOAT:
            if (!a && form == A_FLOAT)
                return false;
            if (nf == 8)
                return false;
            floats[nf++] = a ? atom_getfloat(a) : 0.;
            break;
        case A_SYM:
        case A_DEFSYM:
            if (!a && form == A_SYM)
                return false;
            if (ni == 6)
                return false;
            ints[ni++] = reinterpret_cast<intptr_t>(a ? atom_getsym(a) : gensym(""));
            break;
        case A_OBJ:
            if (!a || ni == 6)
                return false;
            ints[ni++] = reinterpret_cast<intptr_t>(atom_getobj(a));
            break;
        default: return false;
        }
    }
    using Wide = void *(*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, double,
                           double, double, double, double, double, double, double);
    void *r = reinterpret_cast<Wide>(fn)(ints[0], ints[1], ints[2], ints[3], ints[4], ints[5],
                                         floats[0], floats[1], floats[2], floats[3], floats[4],
                                         floats[5], floats[6], floats[7]);
    if (result)
        *result = r;
    return true;
}

} // namespace maxhost
