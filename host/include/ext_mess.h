/*
 * Host interface: methods, symbols, atoms, the object header and the class record.
 */
#ifndef MAXHOST_EXT_MESS_H
#define MAXHOST_EXT_MESS_H

#include "ext_prefix.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM

/* A method as the host stores it; the host calls it through the type its argument forms give,
 * so every method is cast to this type when it is added to a class. */
typedef void *(*method)(void *);
typedef long (*t_intmethod)(void *);
typedef void *(*zero_meth)(void *x);
typedef void *(*one_meth)(void *x, void *z);
typedef void *(*two_meth)(void *x, void *z, void *a);

/* Calls a method with up to ten pointer-sized arguments: CALL_METHOD(m, a, b) is
 * CALL_METHOD_2(m, a, b). Each argument goes through void * first, so a floating one does not
 * compile rather than arriving as garbage. */
#define CALL_METHOD_ARG(p) (t_ptr_int)(void *)(p)
#define MAXHOST_P_ t_ptr_int
#define MAXHOST_A_(p) CALL_METHOD_ARG(p)
#define CALL_METHOD_0(m) ((void *(*)(void))(m))()
#define CALL_METHOD_1(m, a) ((void *(*)(MAXHOST_P_))(m))(MAXHOST_A_(a))
#define CALL_METHOD_2(m, a, b)                                                                     \
    ((void *(*)(MAXHOST_P_, MAXHOST_P_))(m))(MAXHOST_A_(a), MAXHOST_A_(b))
#define CALL_METHOD_3(m, a, b, c)                                                                  \
    ((void *(*)(MAXHOST_P_, MAXHOST_P_, MAXHOST_P_))(m))(MAXHOST_A_(a), MAXHOST_A_(b),             \
                                                         MAXHOST_A_(c))
#define CALL_METHOD_4(m, a, b, c, d)                                                               \
    ((void *(*)(MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_))(m))(MAXHOST_A_(a), MAXHOST_A_(b), \
                                                                     MAXHOST_A_(c), MAXHOST_A_(d))
#define CALL_METHOD_5(m, a, b, c, d, e)                                                            \
    ((void *(*)(MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_))(m))(                  \
        MAXHOST_A_(a), MAXHOST_A_(b), MAXHOST_A_(c), MAXHOST_A_(d), MAXHOST_A_(e))
#define CALL_METHOD_6(m, a, b, c, d, e, f)                                                         \
    ((void *(*)(MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_))(m))(      \
        MAXHOST_A_(a), MAXHOST_A_(b), MAXHOST_A_(c), MAXHOST_A_(d), MAXHOST_A_(e), MAXHOST_A_(f))
#define CALL_METHOD_7(m, a, b, c, d, e, f, g)                                                      \
    ((void *(*)(MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_,            \
                MAXHOST_P_))(m))(MAXHOST_A_(a), MAXHOST_A_(b), MAXHOST_A_(c), MAXHOST_A_(d),       \
                                 MAXHOST_A_(e), MAXHOST_A_(f), MAXHOST_A_(g))
#define CALL_METHOD_8(m, a, b, c, d, e, f, g, h)                                                   \
    ((void *(*)(MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_,            \
                MAXHOST_P_, MAXHOST_P_))(m))(MAXHOST_A_(a), MAXHOST_A_(b), MAXHOST_A_(c),          \
                                             MAXHOST_A_(d), MAXHOST_A_(e), MAXHOST_A_(f),          \
                                             MAXHOST_A_(g), MAXHOST_A_(h))
#define CALL_METHOD_9(m, a, b, c, d, e, f, g, h, i)                                                \
    ((void *(*)(MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_,            \
                MAXHOST_P_, MAXHOST_P_, MAXHOST_P_))(m))(                                          \
        MAXHOST_A_(a), MAXHOST_A_(b), MAXHOST_A_(c), MAXHOST_A_(d), MAXHOST_A_(e), MAXHOST_A_(f),  \
        MAXHOST_A_(g), MAXHOST_A_(h), MAXHOST_A_(i))
#define CALL_METHOD_10(m, a, b, c, d, e, f, g, h, i, j)                                            \
    ((void *(*)(MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_,            \
                MAXHOST_P_, MAXHOST_P_, MAXHOST_P_, MAXHOST_P_))(m))(                              \
        MAXHOST_A_(a), MAXHOST_A_(b), MAXHOST_A_(c), MAXHOST_A_(d), MAXHOST_A_(e), MAXHOST_A_(f),  \
        MAXHOST_A_(g), MAXHOST_A_(h), MAXHOST_A_(i), MAXHOST_A_(j))
/* The count of arguments after the method picks the numbered form. */
#define MAXHOST_CALL_COUNT_(m, a, b, c, d, e, f, g, h, i, j, n, ...) n
#define MAXHOST_CALL_FORM_(...)                                                                    \
    C74_JOIN_2(CALL_METHOD_,                                                                       \
               C74_EXPAND(MAXHOST_CALL_COUNT_(__VA_ARGS__, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, _)))
#define CALL_METHOD(...) C74_EXPAND(MAXHOST_CALL_FORM_(__VA_ARGS__)(__VA_ARGS__))
/* A call through the signature the caller states: CALL_METHOD_SAFE(long, (void *, long), m, x,
 * 3). */
#define CALL_METHOD_SAFE(rt, sig, m, ...) (((rt(*) sig)(m))(__VA_ARGS__))

/* Opaque to externals: the host's own records stand behind these pointers. */
typedef void t_outlet;
typedef void t_inlet;
typedef void t_binbuf;
typedef void t_qelem;
typedef void t_clock;
typedef void t_setclock;
typedef struct _atomarray t_atomarray;

struct object;

/* An interned name: the same text is always the same pointer, for the life of the process. */
typedef struct symbol {
    char *s_name;
    struct object *s_thing; /* what the name is bound to, such as the preset store of "_preset" */
} t_symbol;

enum { MSG_MAXARG = 7 };

/* One entry of a method table: a name, its function and its argument forms. */
typedef struct messlist {
    struct symbol *m_sym;
    method m_fun;
    char m_type[MSG_MAXARG + 1];
} t_messlist;

/* Written into o_magic while an object lives, cleared when it is freed. */
enum { MAGIC = 1758379419L, OB_MAGIC = MAGIC };

/* The header every object starts with. o_outlet is the object's leftmost outlet (NULL while it
 * has none), so outlet_bang(x->ob.o_outlet) sends from the left outlet; the other fields
 * belong to the host. */
typedef struct object {
    struct messlist *o_messlist;
    t_ptr_int o_magic;
    t_inlet *o_inlet;
    t_outlet *o_outlet;
} t_object;

/* A class record, laid out as the platform's so that an external built against either header
 * set finds c_sym and c_flags where it looks. The host fills c_sym, c_size and c_flags (which
 * externals may change before class_register); the other platform fields are left zero, and
 * the host keeps its own record behind c_data. */
typedef struct maxclass {
    struct symbol *c_sym;
    struct object **c_freelist;
    method c_freefun;
    t_getbytes_size c_size;
    char c_tiny;
    char c_noinlet;
    struct symbol *c_filename;
    t_messlist *c_newmess;
    method c_menufun;
    long c_flags;
    long c_messcount;
    t_messlist *c_messlist;
    void *c_attributes;
    void *c_extra;
    long c_obexoffset;
    void *c_methods;
    method c_attr_get;
    method c_attr_gettarget;
    method c_attr_getnames;
    struct maxclass *c_superclass;
    struct maxhost_class_data *c_data;
} t_class;

/* What a class is for, in its c_flags. */
typedef enum {
    CLASS_FLAG_BOX = 0x1L,
    CLASS_FLAG_POLYGLOT = 0x2L,
    CLASS_FLAG_NEWDICTIONARY = 0x4L,
    CLASS_FLAG_REGISTERED = 0x8L,
    CLASS_FLAG_UIOBJECT = 0x10L,
    CLASS_FLAG_ALIAS = 0x20L,
    CLASS_FLAG_DO_NOT_PARSE_ATTR_ARGS = 0x80L,
    CLASS_FLAG_DO_NOT_ZERO = 0x100L,
    CLASS_FLAG_USES_PROXIES = 0x400000L
} e_max_class_flags;

enum { ATOM_MAX_STRLEN = 32768 };

union word {
    t_atom_long w_long;
    t_atom_float w_float;
    struct symbol *w_sym;
    struct object *w_obj;
};

typedef struct atom {
    short a_type;
    union word a_w;
} t_atom;

typedef long *(*gimmeback_meth)(void *x, t_symbol *s, long ac, t_atom *av, t_atom *rv);

/* Atom types and method argument forms. */
typedef enum {
    A_NOTHING = 0,
    A_LONG,
    A_FLOAT,
    A_SYM,
    A_OBJ,
    A_DEFLONG,
    A_DEFFLOAT,
    A_DEFSYM,
    A_GIMME,
    A_CANT,
    A_SEMI,
    A_COMMA,
    A_DOLLAR,
    A_DOLLSYM,
    A_GIMMEBACK,
    A_DEFER = 0x41,
    A_USURP = 0x42,
    A_DEFER_LOW = 0x43,
    A_USURP_LOW = 0x44
} e_max_atomtypes;

#define NIL ((void *)0)

/* Calls fn(x, s, a..h): what the variadic calls of the interface (object_method,
 * linklist_methodall...) become, each argument widened to a pointer and the ones not given
 * passed as 0, so the callee never reads an argument the caller did not give. Used as
 * MAXHOST_CALL_WITH_8_(fn, args..., 0, 0, 0, 0, 0, 0, 0, 0, 0). */
#define MAXHOST_CALL_WITH_8_(fn, x, s, a, b, c, d, e, f, g, h, ...)                                \
    fn((void *)(x), (void *)(s), (void *)(t_ptr_int)(a), (void *)(t_ptr_int)(b),                   \
       (void *)(t_ptr_int)(c), (void *)(t_ptr_int)(d), (void *)(t_ptr_int)(e),                     \
       (void *)(t_ptr_int)(f), (void *)(t_ptr_int)(g), (void *)(t_ptr_int)(h))

/* Filling one atom in place; each evaluates its atom pointer twice. */
#define A_SETLONG(ap, x) ((ap)->a_type = A_LONG, (ap)->a_w.w_long = (x))
#define A_SETFLOAT(ap, x) ((ap)->a_type = A_FLOAT, (ap)->a_w.w_float = (x))
#define A_SETSYM(ap, x) ((ap)->a_type = A_SYM, (ap)->a_w.w_sym = (x))
#define A_SETOBJ(ap, x) ((ap)->a_type = A_OBJ, (ap)->a_w.w_obj = (x))
#define A_SETSEMI(ap) ((ap)->a_type = A_SEMI)
#define A_SETCOMMA(ap) ((ap)->a_type = A_COMMA)
#define A_SETDOLLAR(ap, x) ((ap)->a_type = A_DOLLAR, (ap)->a_w.w_long = (x))
#define A_SETDOLLSYM(ap, x) ((ap)->a_type = A_DOLLSYM, (ap)->a_w.w_sym = (x))

/* The numbered form CALL_METHOD picks, by the count of arguments after the method. */
#define GET_CALL_METHOD_MACRO_INDEX(...)                                                           \
    C74_EXPAND(MAXHOST_CALL_COUNT_(__VA_ARGS__, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, _))
#define GET_CALL_METHOD_MACRO_NAME(...) MAXHOST_CALL_FORM_(__VA_ARGS__)

/* Old spellings of an object's class and its names: object_class (ext_obex.h) finds the class,
 * as the host keeps its record, not the class, behind o_messlist. */
#define ob_class(x) object_class((void *)(x))
#define ob_sym(x) (ob_class(x)->c_sym)
#define ob_name(x) (ob_class(x)->c_sym->s_name)
#define ob_filesym(x) (ob_class(x)->c_filename)
#define ob_filename(x) (ob_class(x)->c_filename->s_name)
/* Calling the object's method for a selector (getfn, ext_proto.h: reported when it has none). */
#define OB_MESS0(x, y) (CALL_METHOD(getfn((struct object *)(x), (y)), (struct object *)(x)))
#define OB_MESS1(x, y, z1) (CALL_METHOD(getfn((struct object *)(x), (y)), (struct object *)(x), z1))
#define OB_MESS2(x, y, z1, z2)                                                                     \
    (CALL_METHOD(getfn((struct object *)(x), (y)), (struct object *)(x), z1, z2))
#define mess0 OB_MESS0
#define mess1 OB_MESS1
#define mess2 OB_MESS2
#define mess3(x, y, z1, z2, z3) (CALL_METHOD(getfn((struct object *)(x), (y)), x, z1, z2, z3))
#define mess4(x, y, z1, z2, z3, z4)                                                                \
    (CALL_METHOD(getfn((struct object *)(x), (y)), x, z1, z2, z3, z4))
#define mess5(x, y, z1, z2, z3, z4, z5)                                                            \
    (CALL_METHOD(getfn((struct object *)(x), (y)), x, z1, z2, z3, z4, z5))

/* Outlets, inlets and the rest stay opaque (void) here, as without strict types in Max. */
#ifndef C74_USE_STRICT_TYPES
#define C74_USE_STRICT_TYPES 0
#endif
#define CAREFUL

/* A pointer that is no object: NULL, or a record whose magic number is not MAGIC. */
#define NOGOOD(x) ((!(x)) || ((struct object *)(x))->o_magic != MAGIC)
#define OB_INVALID NOGOOD

#endif /* MAXHOST_TYPES_FROM_PLATFORM */

BEGIN_USING_C_LINKAGE
/* object_isnogood: src/objects/class_extras.cpp */
/* 1 for what is no live object: NULL, never made by the host, or freed already. Unlike NOGOOD,
 * it reads no memory behind the pointer. */
long object_isnogood(void *x);
END_USING_C_LINKAGE

#endif
