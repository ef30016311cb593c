/*
 * Host interface: symbols, the console, inlets and outlets, binbufs.
 */
#ifndef MAXHOST_EXT_PROTO_H
#define MAXHOST_EXT_PROTO_H

#include "ext_mess.h"
#include "ext_sysmem.h"

BEGIN_USING_C_LINKAGE

/* ---- symbols ---- */
t_symbol *gensym(C74_CONST char *s);
/* The host has no translations: each text is its own. */
t_symbol *gensym_tr(const char *s);
char *str_tr(const char *s);



/* ---- console ---- */
void post(C74_CONST char *fmt, ...) __attribute__((format(printf, 1, 2)));
void error(C74_CONST char *fmt, ...) __attribute__((format(printf, 1, 2)));

/* ---- outlets ----
 * outlet_new puts the new outlet to the left of the existing ones. Delivery is synchronous:
 * every connected inlet has received the message when the call returns. */
void *outlet_new(void *x, C74_CONST char *s);
void *bangout(void *x);
void *intout(void *x);
void *floatout(void *x);
void *listout(void *x);
void *outlet_bang(t_outlet *x);
void *outlet_int(t_outlet *x, t_atom_long n);
void *outlet_float(t_outlet *x, double f);
void *outlet_list(t_outlet *x, t_symbol *s, short ac, t_atom *av);
void *outlet_anything(t_outlet *x, t_symbol *s, short ac, t_atom *av);

/* ---- inlets ----
 * Numbered from 1 (the left inlet is 0). A proxy is an object of its own, freed with
 * object_free in the owner's free method; what reaches it goes to the owner with the number
 * written to *stuffloc. intin and floatin make an inlet where a number calls the owner's
 * "inN" (a long) or "ftN" (a double) method, N from 1 to 9; they go with their owner. */
void *proxy_new(void *x, long id, long *stuffloc);
long proxy_getinlet(t_object *master);
void *intin(void *x, short n);
void *floatin(void *x, short n);

/* ---- binbufs: lists of messages, each message a run of atoms ---- */
void *binbuf_new(void);
/* Appends one message (a line) of argc atoms; s is not stored. */
void binbuf_insert(t_binbuf *x, t_symbol *s, short argc, t_atom *argv);

/* ---- objects made with object_alloc or object_new ---- */
void freeobject(void *op);

END_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
/* Memory as older externals ask for it: the same blocks as sysmem_newptr's. */
#define getbytes(size) ((char *)sysmem_newptr((t_ptr_size)(size)))
#define freebytes(p, size) sysmem_freeptr((void *)(p))
#endif

#endif
