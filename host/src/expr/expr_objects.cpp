// expr_new and expr_eval: an expression object made from atoms, evaluated with inlet values.
#include "expr/expr_tree.h"
#include "objects/nobox_class.h"

#include "ext.h"
#include "ext_expr.h"
#include "ext_obex.h"

#include <cstdio>
#include <new>
#include <string>

namespace {

// The host's record: the platform's fields first, then the parsed tree.
struct ExprRecord {
    t_expr expr;
    maxhost::ExprNode *root;
};

t_class *cached_expr_class = nullptr;

void *refusedNewMethod() {
    return nullptr; // made by expr_new only
}

void exprFreeMethod(ExprRecord *x) {
    delete x->root;
    x->root = nullptr;
}

t_class *exprClass() {
    return maxhost::noboxClass(cached_expr_class, "expr", maxhost::asMethod(refusedNewMethod),
                               maxhost::asMethod(exprFreeMethod), sizeof(ExprRecord));
}

// The atoms joined by spaces, numbers written so the parser reads them back as the same kind.
std::string expressionText(long argc, const t_atom *argv) {
    std::string text;
    for (long k = 0; k < argc; ++k) {
        if (k)
            text += ' ';
        char buf[64];
        switch (atom_gettype(&argv[k])) {
        case A_LONG:
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(argv[k].a_w.w_long));
            text += buf;
            break;
        case A_FLOAT:
            std::snprintf(buf, sizeof buf, "%#.17g", argv[k].a_w.w_float);
            text += buf;
            break;
        case A_SYM:
        case A_DOLLSYM:
            if (argv[k].a_w.w_sym)
                text += argv[k].a_w.w_sym->s_name;
            break;
        case A_SEMI: text += ';'; break;
        case A_COMMA: text += ','; break;
        default: break;
        }
    }
    return text;
}

maxhost::ExprValue inletValue(const t_atom &a) {
    maxhost::ExprValue v;
    if (a.a_type == A_LONG) {
        v.i = a.a_w.w_long;
    } else if (a.a_type == A_FLOAT) {
        v.isFloat = true;
        v.f = a.a_w.w_float;
    }
    return v; // anything else counts as 0
}

} // namespace

extern "C" {

void *expr_new(long argc, t_atom *argv, t_atom *types) {
    const std::string text = expressionText(argc > 0 && argv ? argc : 0, argv);
    maxhost::ExprParse parsed = maxhost::parseExpression(text);
    if (!parsed.error.empty()) {
        error("expr: %s: %s", text.c_str(), parsed.error.c_str());
        return nullptr;
    }
    t_class *c = exprClass();
    auto *x = c ? static_cast<ExprRecord *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    x->expr.exp_outlet = nullptr;
    x->expr.exp_stack = nullptr;
    for (auto &v : x->expr.exp_var) {
        v.ex_cont.v_int = 0;
        v.ex_type = 0;
    }
    x->expr.exp_res.ex_cont.v_int = 0;
    x->expr.exp_res.ex_type = ET_INT;
    x->root = parsed.root.release();
    for (int k = 0; k < EXPR_MAX_VARS; ++k) {
        const char kind = parsed.variables[k];
        x->expr.exp_var[k].ex_type = kind == 'f' ? ET_FI : kind == 'i' ? ET_II : 0;
        if (!types)
            continue;
        if (kind == 'f')
            atom_setfloat(&types[k], 0.0);
        else if (kind == 'i')
            atom_setlong(&types[k], 0);
        else {
            types[k].a_type = A_NOTHING;
            types[k].a_w.w_long = 0;
        }
    }
    return x;
}

// Returns 0 when result was set; 1 when x is not an expression made by expr_new or result
// is null (with a console message, since a caller reading result would read nothing).
short expr_eval(t_expr *x, long argc, t_atom *argv, t_atom *result) {
    t_class *c = exprClass();
    if (!x || !c || !maxhost::isInstanceOf(x, c) || !result) {
        error("expr_eval: %s", !result ? "no result atom given" : "not an expression");
        return 1;
    }
    maxhost::ExprValue inlets[EXPR_MAX_VARS];
    const long n = argc < 0 || !argv ? 0 : (argc > EXPR_MAX_VARS ? EXPR_MAX_VARS : argc);
    for (long k = 0; k < n; ++k)
        inlets[k] = inletValue(argv[k]);
    auto *record = reinterpret_cast<ExprRecord *>(x);
    const maxhost::ExprValue v = maxhost::evaluateExpression(*record->root, inlets, EXPR_MAX_VARS);
    if (v.isFloat) {
        atom_setfloat(result, v.f);
        x->exp_res.ex_type = ET_FLT;
        x->exp_res.ex_cont.v_flt = v.f;
    } else {
        atom_setlong(result, static_cast<t_atom_long>(v.i));
        x->exp_res.ex_type = ET_INT;
        x->exp_res.ex_cont.v_int = static_cast<t_atom_long>(v.i);
    }
    return 0;
}

} // extern "C"
