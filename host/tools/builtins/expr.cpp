// "expr" and "vexpr", Max's expression objects on the host's expr_new and expr_eval: the
// arguments are the expression; each inlet variable ($i1 ... $f9) makes an inlet up to the
// highest one used. expr evaluates when its left inlet gets a number (or a list, which fills
// the inlets from the left) or a bang, the other inlets only store; the result goes out as an
// int or a float, as the expression makes it. vexpr does the same on lists, element by
// element: an inlet holding one number gives it to every element, and the result is as long
// as the shortest list. A faulty expression makes no object: expr_new says why on the
// console, with the column.
#include <algorithm>
#include <new>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"
#include "builtins/outlet_message.h"
#include "ext_expr.h"

namespace maxhost_tool {

namespace {

struct t_exprbox {
    t_object ob;
    long inlet;
    void *outlet;
    t_expr *expression;
    bool vector;                              // vexpr
    long inlets;                              // 1 + the highest variable used
    std::vector<std::vector<t_atom>> *values; // what each inlet holds
};

t_class *expr_class = nullptr;
t_class *vexpr_class = nullptr;

void *expr_new_box(t_symbol *s, long ac, t_atom *av) {
    const bool vector = s == gensym("vexpr");
    auto *x = static_cast<t_exprbox *>(object_alloc(vector ? vexpr_class : expr_class));
    if (!x)
        return nullptr;
    x->vector = vector;
    x->values = nullptr;
    t_atom types[EXPR_MAX_VARS];
    x->expression = static_cast<t_expr *>(expr_new(ac, av, types));
    if (!x->expression) {
        object_free(x);
        return nullptr;
    }
    x->inlets = 1;
    for (long k = 0; k < EXPR_MAX_VARS; ++k)
        if (types[k].a_type != A_NOTHING)
            x->inlets = k + 1;
    x->values = new (std::nothrow) std::vector<std::vector<t_atom>>();
    try {
        if (!x->values)
            throw std::bad_alloc();
        t_atom zero;
        atom_setlong(&zero, 0);
        x->values->assign(static_cast<std::size_t>(x->inlets), std::vector<t_atom>{zero});
        for (long i = x->inlets - 1; i >= 1; --i)
            proxy_new(x, i, &x->inlet);
    } catch (const std::bad_alloc &) {
        object_free(x);
        return nullptr;
    }
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void expr_free_box(t_exprbox *x) {
    if (x->expression)
        object_free(x->expression);
    delete x->values;
}

// The result for element `k` of every inlet's list (the one value of a single-valued inlet).
t_atom evaluateAt(t_exprbox *x, std::size_t k) {
    t_atom args[EXPR_MAX_VARS];
    for (long i = 0; i < x->inlets; ++i) {
        const std::vector<t_atom> &v = (*x->values)[static_cast<std::size_t>(i)];
        args[i] = v.size() == 1 ? v[0] : v[k];
    }
    t_atom result;
    atom_setlong(&result, 0);
    expr_eval(x->expression, x->inlets, args, &result);
    return result;
}

void exprOutput(t_exprbox *x) {
    if (!x->vector) {
        const t_atom r = evaluateAt(x, 0);
        sendAtoms(&x->ob, x->outlet, 1, &r);
        return;
    }
    // Chosen: single values stretch to the longest list; among lists, the shortest decides.
    std::size_t n = 0;
    bool anyList = false;
    for (const auto &v : *x->values)
        if (v.size() != 1) {
            n = anyList ? std::min(n, v.size()) : v.size();
            anyList = true;
        }
    if (!anyList)
        n = 1;
    if (n == 0)
        return;
    std::vector<t_atom> out;
    try {
        out.reserve(n);
        for (std::size_t k = 0; k < n; ++k)
            out.push_back(evaluateAt(x, k));
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory for a list of %zu results", n);
        return;
    }
    sendAtoms(&x->ob, x->outlet, static_cast<long>(out.size()), out.data());
}

// Numbers from an inlet: expr spreads a list over the inlets from this one rightward, vexpr
// keeps the whole list in this inlet. Symbols count as 0, with a console line.
void exprStore(t_exprbox *x, long inlet, long ac, const t_atom *av) {
    std::vector<t_atom> numbers;
    for (long i = 0; i < ac; ++i) {
        if (isNumberAtom(av[i])) {
            numbers.push_back(av[i]);
        } else {
            object_error(&x->ob, "item %ld is not a number; 0 is used", i + 1);
            t_atom zero;
            atom_setlong(&zero, 0);
            numbers.push_back(zero);
        }
    }
    if (numbers.empty())
        return;
    if (x->vector) {
        (*x->values)[static_cast<std::size_t>(inlet)] = numbers;
        return;
    }
    for (std::size_t i = 0; i < numbers.size() && inlet + static_cast<long>(i) < x->inlets; ++i)
        (*x->values)[static_cast<std::size_t>(inlet) + i] = {numbers[i]};
}

void exprTake(t_exprbox *x, long ac, t_atom *av) {
    const long inlet = proxy_getinlet(&x->ob);
    try {
        exprStore(x, inlet, ac, av);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory for %ld values", ac);
        return;
    }
    if (inlet == 0)
        exprOutput(x);
}

void expr_int(t_exprbox *x, t_atom_long n) {
    t_atom a;
    atom_setlong(&a, n);
    exprTake(x, 1, &a);
}

void expr_float(t_exprbox *x, double f) {
    t_atom a;
    atom_setfloat(&a, f);
    exprTake(x, 1, &a);
}

void expr_list(t_exprbox *x, t_symbol *, long ac, t_atom *av) {
    exprTake(x, ac, av);
}

void expr_bang(t_exprbox *x) {
    if (proxy_getinlet(&x->ob) == 0)
        exprOutput(x);
}

} // namespace

BuiltinClass builtinExpr() {
    return {{{"expr", &expr_class}, {"vexpr", &vexpr_class}},
            sizeof(t_exprbox),
            expr_new_box,
            expr_free_box,
            {{"int", expr_int, {A_LONG}},
             {"float", expr_float, {A_FLOAT}},
             {"list", expr_list, {A_GIMME}},
             {"bang", expr_bang}}};
}

} // namespace maxhost_tool
