/*
 * Host interface: classes and methods, objects, message dispatch, attributes and their
 * attribute-attributes, the obex, and console lines attributed to an object.
 */
#ifndef MAXHOST_EXT_OBEX_H
#define MAXHOST_EXT_OBEX_H

#include "ext.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A class as plug-ins see it: its name and its flags. The rest belongs to the host. */
typedef struct maxhost_class {
    t_symbol *c_sym;
    long c_flags;
    struct maxhost_class_data *c_data;
} t_class;

#define CLASS_BOX gensym("box")
#define CLASS_NOBOX gensym("nobox")

enum e_max_class_flags {
    CLASS_FLAG_BOX = 0x1,
    CLASS_FLAG_POLYGLOT = 0x2,
    CLASS_FLAG_NEWDICTIONARY = 0x4,
    CLASS_FLAG_REGISTERED = 0x8,
    CLASS_FLAG_UIOBJECT = 0x10,
    CLASS_FLAG_ALIAS = 0x20
};

enum e_max_attrflags {
    ATTR_FLAGS_NONE = 0x0,
    ATTR_GET_OPAQUE = 0x1,      /* no get at all, from code either */
    ATTR_SET_OPAQUE = 0x2,      /* no set at all, from code either */
    ATTR_GET_OPAQUE_USER = 0x100, /* hidden from a patch's get message */
    ATTR_SET_OPAQUE_USER = 0x200  /* not settable from a patch message */
};

enum { ASSIST_INLET = 1, ASSIST_OUTLET = 2 };

/* ---- classes ---- */
/* The trailing argument forms describe the creation arguments (A_GIMME, or typed, ended by 0). */
t_class *class_new(const char *name, const method mnew, const method mfree, long size,
                   const method mmenu, short type, ...);
/* Adds a method; the argument forms follow, ended by 0 (A_GIMME and A_CANT stand alone).
 * Answers non-zero when the host refuses (a name the class already has, a bad form). */
t_max_err class_addmethod(t_class *c, const method m, const char *name, ...);
t_max_err class_addattr(t_class *c, t_object *attr);
/* Makes the class findable by name in a name space ("box" for patch objects). */
t_max_err class_register(t_symbol *name_space, t_class *c);
t_class *class_findbyname(t_symbol *name_space, t_symbol *classname);
t_object *class_attr_get(t_class *c, t_symbol *attrname);
/* Sets an attribute-attribute of a class attribute from parsed text ("1", "source speaker"). */
t_max_err class_attr_addattr_parse(t_class *c, const char *attrname, const char *attrname2,
                                   const t_symbol *type, long flags, const char *parsestr);
/* Sets an attribute-attribute from a format: one letter per value, 'l' long, 'f' double,
 * 's' symbol, 'o' object, 'a' one atom pointer. */
t_max_err class_attr_addattr_format(t_class *c, const char *attrname, const char *attrname2,
                                    const t_symbol *type, long flags, const char *fmt, ...);

/* ---- attribute objects ----
 * An attribute is a host object of its own. It answers, through object_method:
 *   "getname"  -> t_symbol *          "gettype" -> t_symbol * ("long", "symbol", ...)
 *   "getflags" -> long (as void *)    "setflags", long flags
 *   "setmethod", gensym("get") or gensym("set"), a method (NULL: the host's own storage)
 * Its attribute-attributes ("label", "style", "enumvals", "invisible", "default", "order",
 * "category", ...) are attributes of the attribute object, read with object_attr_getvalueof
 * and listed with object_attr_getnames on it, like any object's attributes. */
/*
 * Types: "long", "float" (stored as a C float), "float64", "symbol", "atom", "object", "char".
 * A getter is t_max_err (*)(t_object *x, t_object *attr, long *ac, t_atom **av): it fills the
 * caller's array when *ac and *av are set, else allocates one for the caller.
 * A setter is t_max_err (*)(t_object *x, t_object *attr, long ac, t_atom *av). */
t_object *attr_offset_new(const char *name, const t_symbol *type, long flags, const method mget,
                          const method mset, long offset);
/* A list attribute of at most size values; the count lives at offset_count (a long). */
t_object *attr_offset_array_new(const char *name, const t_symbol *type, long size, long flags,
                                const method mget, const method mset, long offset_count,
                                long offset);

/* ---- objects ---- */
/* A zero-filled instance of the class; its attributes already hold their "default" values. */
void *object_alloc(t_class *c);
/* Makes an object of a registered class through its creation function. */
void *object_new_typed(t_symbol *name_space, t_symbol *classname, long ac, t_atom *av);
/* Drops one reference; the last one calls the class's free function and releases the object. */
t_max_err object_free(void *x);
t_max_err object_retain(t_object *x);
t_max_err object_release(t_object *x);
t_symbol *object_classname(void *x);
t_class *object_class(void *x);
method object_getmethod(void *x, t_symbol *s);

/* Calls a method of the object from code, A_CANT methods included. */
void *object_method_imp(void *x, void *sym, void *p1, void *p2, void *p3, void *p4, void *p5,
                        void *p6, void *p7, void *p8);
/* Calls a method with an atom list, converting the atoms to the method's argument forms. */
t_max_err object_method_typed(void *x, t_symbol *s, long ac, t_atom *av, t_atom *rv);

/* ---- attributes of an object ---- */
t_object *object_attr_get(void *x, t_symbol *attrname);
/* The value as a count and atoms; when *argc and *argv come in set, the caller's array is
 * filled up to its length, else a new array is allocated for the caller to sysmem_freeptr. */
t_max_err object_attr_getvalueof(void *x, t_symbol *s, long *argc, t_atom **argv);
t_max_err object_attr_setvalueof(void *x, t_symbol *s, long argc, t_atom *argv);
/* Every attribute name of the object: its class's, then its own; the array is the caller's. */
t_max_err object_attr_getnames(void *x, long *argc, t_symbol ***argv);
/* The object held by an attribute of type "object", or NULL. */
void *object_attr_getobj(void *x, t_symbol *attrname);
t_atom_long object_attr_getlong(void *x, t_symbol *s);
t_atom_float object_attr_getfloat(void *x, t_symbol *s);
t_symbol *object_attr_getsym(void *x, t_symbol *s);
t_max_err object_attr_setlong(void *x, t_symbol *s, t_atom_long c);
t_max_err object_attr_setfloat(void *x, t_symbol *s, t_atom_float c);
t_max_err object_attr_setsym(void *x, t_symbol *s, t_symbol *c);
/* Instance attributes: attributes that one object has beyond its class's. */
t_max_err object_addattr(void *x, t_object *attr);
t_max_err object_addattr_parse(void *x, const char *attrname, t_symbol *type, long flags,
                               const char *parsestr);
t_max_err object_addattr_format(void *x, const char *attrname, t_symbol *type, long flags,
                                const char *fmt, ...);
/* Applies the "@name value..." groups of creation arguments to attributes. */
t_max_err attr_args_process(void *x, short ac, t_atom *av);
long attr_args_offset(short ac, t_atom *av);
/* Sorts symbols by the bytes of their names. */
t_max_err symbolarray_sort(long ac, t_symbol **av);

/* ---- obex: per-object storage by key ---- */
t_max_err object_obex_store(void *x, t_symbol *key, t_object *val);
t_max_err object_obex_lookup(void *x, t_symbol *key, t_object **val);
/* Sends a message out of the object's dump outlet (the obex entry "dumpout"). */
void object_obex_dumpout(void *x, t_symbol *s, long argc, t_atom *argv);

/* ---- inlets ---- */
void *proxy_new(void *x, long id, long *stuffloc);
long proxy_getinlet(t_object *master);

/* ---- console lines attributed to an object (x may be NULL) ---- */
void object_post(t_object *x, const char *s, ...) __attribute__((format(printf, 2, 3)));
void object_warn(t_object *x, const char *s, ...) __attribute__((format(printf, 2, 3)));
void object_error(t_object *x, const char *s, ...) __attribute__((format(printf, 2, 3)));
void object_bug(t_object *x, const char *s, ...) __attribute__((format(printf, 2, 3)));

#ifdef __cplusplus
}

/* object_method(x, sym, args...): up to eight pointer-sized arguments. Missing ones are passed
 * as NULL, so the host never reads arguments that the caller did not give. */
template <typename... Args>
inline void *object_method(void *x, t_symbol *s, Args... args) {
    static_assert(sizeof...(Args) <= 8, "object_method takes at most eight arguments");
    void *p[8] = {((void *)(t_ptr_uint)(args))...};
    return object_method_imp(x, s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
}
#else
#define object_method(x, s, ...) object_method_c_((x), (s), ##__VA_ARGS__, 0, 0, 0, 0, 0, 0, 0, 0)
#define object_method_c_(x, s, a, b, c, d, e, f, g, h, ...)                                    \
    object_method_imp((x), (s), (void *)(a), (void *)(b), (void *)(c), (void *)(d), (void *)(e), \
                      (void *)(f), (void *)(g), (void *)(h))
#endif

#include "commonsyms.h"

#endif
