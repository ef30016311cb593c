// Calling a method through its argument forms: the atoms converted to the types the method
// takes, then one call with them (objects/argument_call.h places them as the platform's
// calling convention does).
#include "objects/typed_call.h"

#include "objects/argument_call.h"

namespace maxhost {

bool callTyped(method fn, void *first, const std::vector<short> &forms, long ac, const t_atom *av,
               void **result) {
    CallArgument args[kMaxCallArguments];
    int count = 0;
    // Answers false once the arguments outnumber what any call carries.
    const auto push = [&](bool floating, intptr_t integer, double real) {
        if (count == kMaxCallArguments)
            return false;
        args[count++] = CallArgument{floating, integer, real};
        return true;
    };
    if (first)
        push(false, reinterpret_cast<intptr_t>(first), 0.);
    long next = 0;
    for (short form : forms) {
        const t_atom *a = next < ac ? &av[next] : nullptr;
        ++next;
        bool pushed = false;
        switch (form) {
        case A_LONG:
        case A_DEFLONG:
            if (!a && form == A_LONG)
                return false;
            pushed = push(false, a ? static_cast<intptr_t>(atom_getlong(a)) : 0, 0.);
            break;
        case A_FLOAT:
        case A_DEFFLOAT:
            if (!a && form == A_FLOAT)
                return false;
            pushed = push(true, 0, a ? atom_getfloat(a) : 0.);
            break;
        case A_SYM:
        case A_DEFSYM:
            if (!a && form == A_SYM)
                return false;
            pushed = push(false, reinterpret_cast<intptr_t>(a ? atom_getsym(a) : gensym("")), 0.);
            break;
        case A_OBJ:
            if (!a)
                return false;
            pushed = push(false, reinterpret_cast<intptr_t>(atom_getobj(a)), 0.);
            break;
        default: return false;
        }
        if (!pushed)
            return false;
    }
    if (!argumentsFit(args, count))
        return false;
    void *r = callWithArguments(reinterpret_cast<void (*)()>(fn), args, count);
    if (result)
        *result = r;
    return true;
}

} // namespace maxhost
