/*
 * Host interface: expressions, Max's expression language (the language of the expr object)
 * on a parser of the host's own. An expression is parsed once by expr_new and evaluated by
 * expr_eval with the values of its inlet variables ($i1, $f2, $s3).
 */
/* expressions: src/expr/expr_objects.cpp */
#ifndef MAXHOST_EXT_EXPR_H
#define MAXHOST_EXT_EXPR_H

#include "ext_prefix.h"
#include "ext_mess.h"

BEGIN_USING_C_LINKAGE

#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(push, 2)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack(2)
#endif

#ifndef MAXHOST_TYPES_FROM_PLATFORM
#define EXPR_MAX_VARS 9

typedef enum {
    ET_INT = 0x1,
    ET_FLT = 0x2,
    ET_OP = 0x3,
    ET_STR = 0x4,
    ET_TBL = 0x5,
    ET_FUNC = 0x6,
    ET_SYM = 0x7,
    ET_VSYM = 0x8,
    ET_LP = 0x9,
    ET_LB = 0x10,
    ET_II = 0x11,
    ET_FI = 0x12,
    ET_SI = 0x13
} e_max_expr_types;

typedef struct ex_ex {
    union {
        t_atom_long v_int;
        double v_flt;
        t_atom_long op;
        char **ptr;
    } ex_cont;
    long ex_type;
} t_ex_ex;

/* The host keeps its parsed expression after these fields; exp_stack stays null. */
typedef struct expr {
    t_object exp_ob;
    void *exp_outlet;
    t_ex_ex *exp_stack;
    t_ex_ex exp_var[EXPR_MAX_VARS];
    t_ex_ex exp_res;
} t_expr;
#endif

void *expr_new(long argc, t_atom *argv, t_atom *types);
short expr_eval(t_expr *x, long argc, t_atom *argv, t_atom *result);

#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(pop)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack()
#endif

END_USING_C_LINKAGE

#endif
