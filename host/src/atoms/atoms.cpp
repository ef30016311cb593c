// Atom setters and getters, with the host's conversions between types.
#include "ext.h"

extern "C" {

// The tag and the value are set together because the getters look only at a_type to decide which
// member of a_w to read.
t_max_err atom_setlong(t_atom *a, t_atom_long b) {
    if (!a)
        return MAX_ERR_INVALID_PTR;
    a->a_type = A_LONG;
    a->a_w.w_long = b;
    return MAX_ERR_NONE;
}

t_max_err atom_setfloat(t_atom *a, double b) {
    if (!a)
        return MAX_ERR_INVALID_PTR;
    a->a_type = A_FLOAT;
    a->a_w.w_float = b;
    return MAX_ERR_NONE;
}

t_max_err atom_setsym(t_atom *a, t_symbol *b) {
    if (!a)
        return MAX_ERR_INVALID_PTR;
    a->a_type = A_SYM;
    // A null symbol is stored as the empty symbol, whereas atom_setobj keeps a null object as
    // null.
    a->a_w.w_sym = b ? b : gensym("");
    return MAX_ERR_NONE;
}

t_max_err atom_setobj(t_atom *a, void *b) {
    if (!a)
        return MAX_ERR_INVALID_PTR;
    a->a_type = A_OBJ;
    a->a_w.w_obj = static_cast<t_object *>(b);
    return MAX_ERR_NONE;
}

// A float read as a long truncates toward zero; values outside the long range (and NaN)
// are clamped so the conversion never overflows.
t_atom_long atom_getlong(const t_atom *a) {
    if (!a)
        return 0;
    if (a->a_type == A_LONG)
        return a->a_w.w_long;
    if (a->a_type == A_FLOAT) {
        double f = a->a_w.w_float;
        // NaN, the one value unequal to itself, gives 0. It has to be caught first: both range
        // tests below are false for it, so it would reach the cast, which is undefined for NaN.
        if (!(f == f))
            return 0;
        // The literal rounds to 2^63, one more than INT64_MAX, so a value equal to it must be
        // clamped too; hence >= and not >.
        if (f >= 9.2233720368547758e18)
            return INT64_MAX;
        if (f <= -9.2233720368547758e18)
            return INT64_MIN;
        return static_cast<t_atom_long>(f);
    }
    // Symbols are not parsed: an atom holding the symbol 12 reads as 0.
    return 0;
}

t_atom_float atom_getfloat(const t_atom *a) {
    if (!a)
        return 0.;
    if (a->a_type == A_FLOAT)
        return a->a_w.w_float;
    if (a->a_type == A_LONG)
        return static_cast<t_atom_float>(a->a_w.w_long);
    return 0.;
}

t_symbol *atom_getsym(const t_atom *a) {
    if (a && a->a_type == A_SYM && a->a_w.w_sym)
        return a->a_w.w_sym;
    // Numbers are not turned into text here; a long 5 gives the empty symbol.
    return gensym("");
}

void *atom_getobj(const t_atom *a) {
    if (a && a->a_type == A_OBJ)
        return a->a_w.w_obj;
    return nullptr;
}

long atom_gettype(const t_atom *a) {
    return a ? static_cast<long>(a->a_type) : static_cast<long>(A_NOTHING);
}

} // extern "C"
