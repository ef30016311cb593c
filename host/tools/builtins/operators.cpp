// The arithmetic and comparison operators of Max: "+" "-" "*" "/" "%", the reversed "!-" and
// "!/" (the right operand minus or divided by the left), "==" "!=" "<" ">" "<=" ">=", and the
// logical "&&" "||" (non-zero is true). The argument is the right operand (0 by default, 1 for "/" and "%"); a float
// argument puts the object in float mode, where inputs and the result are floats, else numbers
// are truncated to ints (5 into "/ 4" gives 1, into "/ 4." 1.25). The left inlet is hot: a
// number computes and sends the result; the right inlet stores the right operand. "bang"
// sends the result again, "set N" stores the left operand without output, "list A B" sets both
// and sends. Comparisons always send an int 1 or 0; "%" works on ints only, as in Max.
// Chosen here, Max being unclear: an int division by 0 gives the left operand (division by 1,
// as older Max documents), a float division by 0 and "%" by 0 give 0; neither is reported,
// as Max reports nothing. Left out: the "fuzzy" attribute of comparisons.
#include <cmath>
#include <utility>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

enum class Op { Add, Sub, Mul, Div, Mod, RSub, RDiv, Eq, Ne, Lt, Gt, Le, Ge, And, Or };

struct OpName {
    const char *name;
    Op op;
};
const OpName kOps[] = {{"+", Op::Add},   {"-", Op::Sub},  {"*", Op::Mul}, {"/", Op::Div},
                       {"%", Op::Mod},   {"==", Op::Eq},  {"!=", Op::Ne}, {"<", Op::Lt},
                       {">", Op::Gt},    {"<=", Op::Le},  {">=", Op::Ge}, {"!-", Op::RSub},
                       {"!/", Op::RDiv}, {"&&", Op::And}, {"||", Op::Or}};
constexpr int kOpCount = sizeof(kOps) / sizeof(kOps[0]);
t_class *op_classes[kOpCount] = {};

struct t_operator {
    t_object ob;
    long inlet;
    void *outlet;
    Op op;
    bool float_mode;
    t_atom left, right; // longs in int mode, floats in float mode
};

bool isComparison(Op op) {
    return op >= Op::Eq;
} // the logical ones too: they send 1 or 0

t_atom operand(const t_operator *x, const t_atom &v) {
    t_atom a;
    if (x->float_mode)
        atom_setfloat(&a, numberOf(v));
    else
        atom_setlong(&a, longOf(v));
    return a;
}

void *operator_new(t_symbol *s, long ac, t_atom *av) {
    int index = 0;
    for (int i = 0; i < kOpCount; ++i)
        if (s == gensym(kOps[i].name))
            index = i;
    auto *x = static_cast<t_operator *>(object_alloc(op_classes[index]));
    if (!x)
        return nullptr;
    x->op = kOps[index].op;
    const long plain = plainArgumentCount(ac, av);
    warnUnsupportedAttributes(&x->ob, ac, av);
    x->float_mode = x->op != Op::Mod && isFloatArgument(plain, av);
    t_atom initial;
    atom_setlong(&initial, (x->op == Op::Div || x->op == Op::Mod) ? 1 : 0);
    x->right = operand(x, plain > 0 ? av[0] : initial);
    atom_setlong(&initial, 0);
    x->left = operand(x, initial);
    proxy_new(x, 1, &x->inlet);
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void operatorOutput(t_operator *x) {
    if (isComparison(x->op)) {
        bool lt, gt, eq;
        if (x->float_mode) {
            const double a = x->left.a_w.w_float, b = x->right.a_w.w_float;
            lt = a<b, gt = a> b, eq = a == b;
        } else {
            const t_atom_long a = x->left.a_w.w_long, b = x->right.a_w.w_long;
            lt = a<b, gt = a> b, eq = a == b;
        }
        bool r = false;
        switch (x->op) {
        case Op::Eq: r = eq; break;
        case Op::Ne: r = !eq; break;
        case Op::Lt: r = lt; break;
        case Op::Gt: r = gt; break;
        case Op::Le: r = lt || eq; break;
        case Op::Ge: r = gt || eq; break;
        default: {
            const bool a = numberOf(x->left) != 0, b = numberOf(x->right) != 0;
            r = x->op == Op::And ? a && b : a || b;
            break;
        }
        }
        outlet_int(x->outlet, r ? 1 : 0);
        return;
    }
    if (x->float_mode) {
        double a = x->left.a_w.w_float, b = x->right.a_w.w_float;
        if (x->op == Op::RSub || x->op == Op::RDiv)
            std::swap(a, b);
        double r = 0;
        switch (x->op) {
        case Op::Add: r = a + b; break;
        case Op::Sub:
        case Op::RSub: r = a - b; break;
        case Op::Mul: r = a * b; break;
        default: r = b == 0 ? 0 : a / b; break;
        }
        outlet_float(x->outlet, r);
        return;
    }
    t_atom_long ia = x->left.a_w.w_long, ib = x->right.a_w.w_long;
    if (x->op == Op::RSub || x->op == Op::RDiv)
        std::swap(ia, ib);
    // Unsigned arithmetic wraps where a signed overflow would be undefined.
    const auto ua = static_cast<unsigned long long>(ia), ub = static_cast<unsigned long long>(ib);
    t_atom_long r = 0;
    switch (x->op) {
    case Op::Add: r = static_cast<t_atom_long>(ua + ub); break;
    case Op::Sub:
    case Op::RSub: r = static_cast<t_atom_long>(ua - ub); break;
    case Op::Mul: r = static_cast<t_atom_long>(ua * ub); break;
    case Op::Div:
    case Op::RDiv:
        r = ib == 0 ? ia : (ib == -1 ? static_cast<t_atom_long>(0 - ua) : ia / ib);
        break;
    default: r = ib == 0 || ib == -1 ? 0 : ia % ib; break;
    }
    outlet_int(x->outlet, r);
}

void operator_number(t_operator *x, const t_atom &v) {
    if (proxy_getinlet(&x->ob) == 1) {
        x->right = operand(x, v);
        return;
    }
    x->left = operand(x, v);
    operatorOutput(x);
}

void operator_bang(t_operator *x) {
    if (proxy_getinlet(&x->ob) == 0)
        operatorOutput(x);
}

void operator_list(t_operator *x, t_symbol *, long ac, t_atom *av) {
    if (proxy_getinlet(&x->ob) == 1) {
        if (ac > 0)
            x->right = operand(x, av[0]);
        return;
    }
    if (ac > 1)
        x->right = operand(x, av[1]);
    if (ac > 0)
        x->left = operand(x, av[0]);
    operatorOutput(x);
}

void operator_set(t_operator *x, t_symbol *, long ac, t_atom *av) {
    if (ac > 0)
        x->left = operand(x, av[0]);
}

} // namespace

BuiltinClass builtinOperators() {
    std::vector<BuiltinName> names;
    for (int i = 0; i < kOpCount; ++i)
        names.push_back({kOps[i].name, &op_classes[i]});
    return {std::move(names),
            sizeof(t_operator),
            operator_new,
            nullptr,
            {{"int", takeLong<t_operator, operator_number>, {A_LONG}},
             {"float", takeDouble<t_operator, operator_number>, {A_FLOAT}},
             {"bang", operator_bang},
             {"list", operator_list, {A_GIMME}},
             {"set", operator_set, {A_GIMME}}}};
}

} // namespace maxhost_tool
