/*
 * Host interface: base types, symbols, atoms, console, outlets, memory and binbufs.
 *
 * These declarations follow the calling conventions of the Max C interface (names, parameter
 * and return types), so that the same plug-in sources build against this headless host and
 * against the official SDK. Everything here is implemented by libmaxhost.
 */
#ifndef MAXHOST_EXT_H
#define MAXHOST_EXT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define C74_EXPORT __attribute__((visibility("default")))
#define BEGIN_USING_C_LINKAGE
#define END_USING_C_LINKAGE

typedef long t_atom_long;
typedef unsigned long t_atom_ulong;
typedef double t_atom_float;
typedef t_atom_long t_max_err;
typedef intptr_t t_ptr_int;
typedef uintptr_t t_ptr_uint;
typedef t_ptr_uint t_ptr_size;
typedef char *t_ptr;
typedef int32_t t_int32;
typedef uint32_t t_uint32;
typedef int64_t t_int64;
typedef uint64_t t_uint64;
typedef uint32_t t_fourcc;
typedef short t_filepath;

/* A method as the host stores it; the host calls it through the type its argument forms give. */
typedef void *(*method)(void *, ...);

struct object;

/* An interned name: the same text is always the same pointer, for the life of the process. */
typedef struct symbol {
    char *s_name;
    struct object *s_thing; /* what the name is bound to, such as the preset store of "_preset" */
} t_symbol;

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

/* Atom types and method argument forms. */
enum e_max_atomtypes {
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
    /* Method forms that take their atoms as A_GIMME does, but through the low-priority queue:
     * A_DEFER as defer() calls, A_DEFER_LOW as defer_low(); the USURP forms keep only the
     * latest of the calls waiting in the queue. */
    A_DEFER = 0x41,
    A_USURP = 0x42,
    A_DEFER_LOW = 0x43,
    A_USURP_LOW = 0x44
};

enum e_max_errorcodes {
    MAX_ERR_NONE = 0,
    MAX_ERR_GENERIC = -1,
    MAX_ERR_INVALID_PTR = -2,
    MAX_ERR_DUPLICATE = -3,
    MAX_ERR_OUT_OF_MEM = -4
};

struct maxhost_class;
struct maxhost_object;

/* The header every host object starts with. Its fields belong to the host. */
typedef struct object {
    struct maxhost_class *o_class;
    struct maxhost_object *o_host;
} t_object;

typedef struct maxhost_outlet t_outlet;
typedef struct binbuf t_binbuf;

/* ---- symbols ---- */
t_symbol *gensym(const char *s);
/* A fresh symbol that names nothing yet (used for unique dictionary names). */
t_symbol *symbol_unique(void);

/* ---- atoms ----
 * Getters convert as the host does: a float read as a long truncates, a symbol read as a number
 * is 0, a number read as a symbol is the empty symbol. */
t_max_err atom_setlong(t_atom *a, t_atom_long b);
t_max_err atom_setfloat(t_atom *a, double b);
t_max_err atom_setsym(t_atom *a, t_symbol *b);
t_max_err atom_setobj(t_atom *a, void *b);
t_atom_long atom_getlong(const t_atom *a);
t_atom_float atom_getfloat(const t_atom *a);
t_symbol *atom_getsym(const t_atom *a);
void *atom_getobj(const t_atom *a);
long atom_gettype(const t_atom *a);

/* ---- console ---- */
void post(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void error(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

/* ---- outlets ----
 * outlet_new puts the new outlet to the left of the existing ones. Delivery is synchronous:
 * every connected inlet has received the message when the call returns. */
void *outlet_new(void *x, const char *s);
void *outlet_bang(void *o);
void *outlet_int(void *o, t_atom_long n);
void *outlet_float(void *o, double f);
void *outlet_list(void *o, t_symbol *s, short ac, t_atom *av);
void *outlet_anything(void *o, const t_symbol *s, short ac, const t_atom *av);

/* ---- memory ---- */
t_ptr sysmem_newptr(t_ptr_size size);
t_ptr sysmem_newptrclear(t_ptr_size size);
t_ptr sysmem_resizeptr(void *ptr, t_ptr_size newsize);
void sysmem_freeptr(void *ptr);

/* ---- binbufs: lists of messages, each message a run of atoms ---- */
void *binbuf_new(void);
/* Appends one message (a line) of argc atoms; s is not stored. */
void binbuf_insert(void *x, t_symbol *s, short argc, t_atom *argv);
/* The binbuf's atoms, messages separated by A_SEMI atoms; the array stays owned by the binbuf. */
t_max_err binbuf_getatoms(void *x, long *ac, t_atom **av);
void binbuf_free(void *x);

#ifdef __cplusplus
}
#endif

#include "ext_obex.h"
#include "ext_proto.h"
#include "ext_systhread.h"

#endif
