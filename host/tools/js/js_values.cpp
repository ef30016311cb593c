// Conversions between atoms and script values.
#include "js/js_values.h"

#include <cmath>

#include "ext_dictobj.h"

#include "js/js_class_names.h"
#include "js/js_dict_values.h"

namespace maxhost_tool {

void pushAtom(duk_context *ctx, const t_atom &a) {
    switch (a.a_type) {
    case A_LONG: duk_push_number(ctx, static_cast<double>(a.a_w.w_long)); break;
    case A_FLOAT: duk_push_number(ctx, a.a_w.w_float); break;
    case A_SYM: duk_push_string(ctx, a.a_w.w_sym ? a.a_w.w_sym->s_name : ""); break;
    default: duk_push_undefined(ctx); break;
    }
}

void pushAtomArray(duk_context *ctx, long ac, const t_atom *av) {
    duk_push_array(ctx);
    for (long i = 0; i < ac; ++i) {
        pushAtom(ctx, av[i]);
        duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(i));
    }
}

t_atom numberAtom(double v) {
    t_atom a;
    // Scripts have one number type: a whole number goes out as an int, as Max sends it.
    // (Compared through a cast, not floor(): this runs for every number sent, and floor is a
    // library call where the target has no rounding instruction. NaN fails the range test.)
    if (v > -9.0e15 && v < 9.0e15 && static_cast<double>(static_cast<long long>(v)) == v)
        atom_setlong(&a, static_cast<t_atom_long>(v));
    else
        atom_setfloat(&a, v);
    return a;
}

namespace {

t_atom symbolAtom(const char *s) {
    t_atom a;
    atom_setsym(&a, gensym(s ? s : ""));
    return a;
}

// A plain value: number, string, boolean; anything else as its text.
void appendScalar(duk_context *ctx, duk_idx_t idx, std::vector<t_atom> &out) {
    switch (duk_get_type(ctx, idx)) {
    case DUK_TYPE_NUMBER: out.push_back(numberAtom(duk_get_number(ctx, idx))); break;
    case DUK_TYPE_BOOLEAN: {
        t_atom a;
        atom_setlong(&a, duk_get_boolean(ctx, idx) ? 1 : 0);
        out.push_back(a);
        break;
    }
    case DUK_TYPE_STRING: out.push_back(symbolAtom(duk_get_string(ctx, idx))); break;
    case DUK_TYPE_NULL:
    case DUK_TYPE_UNDEFINED:
    case DUK_TYPE_NONE: break;
    default: {
        duk_dup(ctx, idx);
        // Text of an object: its toString may throw; then the value is sent as its kind.
        if (duk_safe_to_string(ctx, -1) && duk_is_string(ctx, -1))
            out.push_back(symbolAtom(duk_get_string(ctx, -1)));
        duk_pop(ctx);
        break;
    }
    }
}

bool appendDictName(duk_context *ctx, duk_idx_t idx, std::vector<t_atom> &out) {
    t_dictionary *d = dictOfHandle(ctx, idx);
    if (!d)
        return false;
    t_symbol *name = dictobj_namefromptr(d);
    if (!name) {
        // A nested dictionary has no name of its own: the console says it is not sent.
        object_error(nullptr, "a Dict with no name (a nested one) cannot be sent; clone it");
        return true;
    }
    out.push_back(symbolAtom("dictionary"));
    out.push_back(symbolAtom(name->s_name));
    return true;
}

} // namespace

void appendAtoms(duk_context *ctx, duk_idx_t idx, std::vector<t_atom> &out) {
    idx = duk_normalize_index(ctx, idx);
    if (duk_is_array(ctx, idx)) {
        const duk_size_t n = duk_get_length(ctx, idx);
        for (duk_size_t i = 0; i < n; ++i) {
            duk_get_prop_index(ctx, idx, static_cast<duk_uarridx_t>(i));
            if (!appendDictName(ctx, -1, out))
                appendScalar(ctx, -1, out);
            duk_pop(ctx);
        }
        return;
    }
    if (!appendDictName(ctx, idx, out))
        appendScalar(ctx, idx, out);
}

void appendArgumentAtoms(duk_context *ctx, duk_idx_t from, std::vector<t_atom> &out) {
    const duk_idx_t top = duk_get_top(ctx);
    for (duk_idx_t i = from; i < top; ++i)
        appendAtoms(ctx, i, out);
}

t_symbol *messageOf(const std::vector<t_atom> &atoms, long &ac, const t_atom *&av) {
    static t_symbol *const bang = gensym("bang"), *const int_symbol = gensym("int"),
                           *const float_symbol = gensym("float"), *const list = gensym("list");
    av = atoms.data();
    ac = static_cast<long>(atoms.size());
    if (atoms.empty())
        return bang;
    if (atoms[0].a_type == A_SYM) {
        ++av;
        --ac;
        return atoms[0].a_w.w_sym;
    }
    if (atoms.size() == 1)
        return atoms[0].a_type == A_LONG ? int_symbol : float_symbol;
    return list;
}

long wholeNumberAt(duk_context *ctx, duk_idx_t idx) {
    const double v = duk_to_number(ctx, idx);
    if (std::isnan(v))
        return 0;
    const double limit = static_cast<double>(kJsWholeNumberLimit);
    if (v >= limit)
        return kJsWholeNumberLimit;
    if (v <= -limit)
        return -kJsWholeNumberLimit;
    return static_cast<long>(v);
}

} // namespace maxhost_tool
