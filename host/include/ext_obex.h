/*
 * Host interface: classes and methods, objects, message dispatch, attributes, atoms and the
 * obex (per-object storage by key).
 */
#ifndef MAXHOST_EXT_OBEX_H
#define MAXHOST_EXT_OBEX_H

#include "ext_proto.h"
#include "ext_dictionary.h"
#include "ext_hashtab.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/* The name spaces classes are registered in: "box" for what a patch can make. */
#define CLASS_BOX gensym("box")
#define CLASS_NOBOX gensym("nobox")

typedef enum {
    ATTR_FLAGS_NONE = 0x0,
    ATTR_GET_OPAQUE = 0x1,        /* no get at all, from code either */
    ATTR_SET_OPAQUE = 0x2,        /* no set at all, from code either */
    ATTR_GET_OPAQUE_USER = 0x100, /* hidden from a patch's get message */
    ATTR_SET_OPAQUE_USER = 0x200, /* not settable from a patch message */
    /* Accepted and kept, and, as in Max, changing nothing: the platform reserves them. */
    ATTR_GET_DEFER = 0x10000,
    ATTR_GET_USURP = 0x20000,
    ATTR_GET_DEFER_LOW = 0x40000,
    ATTR_GET_USURP_LOW = 0x80000,
    ATTR_SET_DEFER = 0x1000000,
    ATTR_SET_USURP = 0x2000000,
    ATTR_SET_DEFER_LOW = 0x4000000,
    ATTR_SET_USURP_LOW = 0x8000000,
    ATTR_IS_JBOXATTR = 0x10000000, /* an attribute every box has */
    ATTR_DIRTY = 0x20000000        /* changed from its default */
} e_max_attrflags;

/* A method as an object: what class_getmethod_object answers, with the method's entry. */
typedef struct _method_object {
    t_object ob;
    t_messlist messlist_entry;
} t_method_object;

#endif /* MAXHOST_TYPES_FROM_PLATFORM */

BEGIN_USING_C_LINKAGE

/* ---- classes ---- */
/* classes: src/objects/classes.cpp; class_addattr: src/attributes/class_attributes.cpp;
 * class_extra_lookup: src/objects/method_objects.cpp; class_attr_addattr_*:
 * src/attributes/object_attributes.cpp */
/* The trailing argument forms describe the creation arguments (A_GIMME, or typed, ended by 0). */
t_class *class_new(C74_CONST char *name, C74_CONST method mnew, C74_CONST method mfree, long size,
                   C74_CONST method mmenu, short type, ...);
/* Adds a method; the argument forms follow, ended by 0 (A_GIMME and A_CANT stand alone).
 * Answers non-zero when the host refuses (a name the class already has, a bad form). */
t_max_err class_addmethod(t_class *c, C74_CONST method m, C74_CONST char *name, ...);
t_max_err class_addattr(t_class *c, t_object *attr);
/* Makes the class findable by name in a name space ("box" for patch objects). */
t_max_err class_register(t_symbol *name_space, t_class *c);
t_class *class_findbyname(t_symbol *name_space, t_symbol *classname);
/* "methods": a hashtab from each method's name to an object standing for it, which takes
 * attributes (CLASS_METHOD_ATTR_PARSE); NULL for any other name. */
void *class_extra_lookup(t_class *x, t_symbol *s);
void *class_attr_get(t_class *x, t_symbol *attrname);
/* Sets an attribute-attribute of a class attribute from parsed text ("1", "source speaker"). */
t_max_err class_attr_addattr_parse(t_class *c, C74_CONST char *attrname, C74_CONST char *attrname2,
                                   t_symbol *type, long flags, C74_CONST char *parsestr);
/* class_nameget, class_namespace, object_namespace, class_is_box, class_is_ui, class_getifloaded*,
 * class_findbyname_casefree, object_classname_compare, method_true, method_false:
 * src/objects/class_queries.cpp */
t_symbol *class_nameget(t_class *c);
t_symbol *class_namespace(t_class *c);
t_symbol *object_namespace(t_object *x);
long class_is_box(t_class *c);
/* 1 when the class has CLASS_FLAG_UIOBJECT in its flags. */
long class_is_ui(t_class *c);
/* Registered already (nothing is loaded); the _casefree forms also find a name that differs
 * only in letter case. */
t_class *class_getifloaded(t_symbol *name_space, t_symbol *classname);
t_class *class_getifloaded_casefree(t_symbol *name_space, t_symbol *classname);
t_class *class_findbyname_casefree(t_symbol *name_space, t_symbol *classname);
/* 1 when the object's class has that name. */
long object_classname_compare(void *x, t_symbol *name);
/* Methods that answer 1 and 0, for a class's "does it" methods. */
t_atom_long method_true(void *x);
t_atom_long method_false(void *x);
/* class_sticky, class_sticky_clear, object_sticky, object_sticky_clear:
 * src/attributes/class_sticky.cpp */
/* stickyname "sticky_attr" or "sticky_method": o (an attribute object, taken over) gives its
 * value as the attribute-attribute s to what the class gains until s is cleared (NULL: all). */
t_max_err class_sticky(t_class *x, t_symbol *stickyname, t_symbol *s, t_object *o);
t_max_err class_sticky_clear(t_class *x, t_symbol *stickyname, t_symbol *s);
/* The same for the attributes one object adds itself (object_addattr...): "sticky_attr" only,
 * as an object's methods are its class's. */
t_max_err object_sticky(t_object *x, t_symbol *stickyname, t_symbol *s, t_object *o);
t_max_err object_sticky_clear(t_object *x, t_symbol *stickyname, t_symbol *s);
/* Sets an attribute-attribute from a format, the tokens of atom_setformat (ext_obex_util.h):
 * 'l' long, 'f' double, 's' symbol, 'o' object, 'a' one atom pointer, the arrays... */
t_max_err class_attr_addattr_format(t_class *c, C74_CONST char *attrname, C74_CONST char *attrname2,
                                    C74_CONST t_symbol *type, long flags, C74_CONST char *fmt, ...);
/* class_namespace_getclassnames, class_namespace_fromsym: src/objects/classes.cpp */
/* The names registered in a name space, sorted; the array is the caller's to sysmem_freeptr. */
t_max_err class_namespace_getclassnames(t_symbol *name_space, long *kc, t_symbol ***kv);
/* The name space as the host's hashtab from name to class, kept up to date; not the caller's to
 * change or free. NULL for a name space nothing is registered in. */
t_hashtab *class_namespace_fromsym(t_symbol *name_space);
/* class_extra_store*, class_getpath, class_setpath, class_obexoffset_*, class_menufun_get,
 * class_alias, class_free, class_clonable, object_clonable, class_dumpout_wrap:
 * src/objects/class_extras.cpp */
/* An object kept under a name, found by class_extra_lookup; with OBJ_FLAG_OBJ (class_extra_store)
 * the class owns it and frees it when another is stored there. "methods" is the host's. */
t_max_err class_extra_store(t_class *x, t_symbol *s, t_object *o);
t_max_err class_extra_storeflags(t_class *x, t_symbol *s, t_object *o, long flags);
short class_getpath(t_class *x);
t_max_err class_setpath(t_class *x, short vol);
/* Kept and answered; the host keeps the obex in its own record and writes nothing there. */
long class_obexoffset_get(t_class *c);
void class_obexoffset_set(t_class *c, long offset);
method class_menufun_get(t_class *c);
/* A second name in the class's name space ("box" until it is registered). */
t_max_err class_alias(t_class *c, t_symbol *aliasname);
/* Unregisters the class everywhere; its record stays for the objects and pointers still held. */
t_max_err class_free(t_class *c);
/* 1 for what object_clone copies: attribute objects. */
long class_clonable(t_class *x);
long object_clonable(t_object *x);
/* "getNAME" answers out of the dump outlet for every class here already. */
t_max_err class_dumpout_wrap(t_class *c);
/* An object the class carries for others to find by that object's class name. */
t_max_err class_addadornment(t_class *c, t_object *o);
void *class_adornment_get(t_class *c, t_symbol *classname);
/* A new class under another name with the source's constructor, methods and attributes. */
t_max_err class_copy(t_symbol *src_name_space, t_symbol *src_classname, t_symbol *dst_name_space,
                     t_symbol *dst_classname);

/* class_subclass, class_super_construct_imp: src/objects/subclasses.cpp */
/* The subclass (made with class_new) starts with what it has none of: the superclass's methods,
 * attributes, constructor (with its forms) and free function; what it adds afterwards takes the
 * inherited one's place. */
t_max_err class_subclass(t_class *superclass, t_class *subclass);
/* class_super_construct(c, args...): the superclass's constructor run with the arguments
 * (pointer-sized, as object_new's), on a record of the subclass c. */
t_object *class_super_construct_imp(void *c, void *p1, void *p2, void *p3, void *p4, void *p5,
                                    void *p6, void *p7, void *p8, void *p9);
/* object_super_method_imp, object_this_method_imp: src/messages/super_methods.cpp */
/* object_super_method(x, s, args...): the superclass's method for s (of the class whose method
 * runs now on this thread); object_this_method: that running class's own. Arguments as
 * object_method's. */
void *object_super_method_imp(void *x, void *s, void *p1, void *p2, void *p3, void *p4, void *p5,
                              void *p6, void *p7, void *p8);
void *object_this_method_imp(void *x, void *s, void *p1, void *p2, void *p3, void *p4, void *p5,
                             void *p6, void *p7, void *p8);

/* ---- methods as objects and entries ---- */
/* method objects, class_mess, class_method, object_mess, object_method_direct_*:
 * src/objects/method_objects.cpp */
t_method_object *class_getmethod_object(t_class *x, t_symbol *methodname);
/* An object's methods are its class's. */
t_method_object *object_getmethod_object(t_object *x, t_symbol *methodname);
/* The method's entry (name, function, forms closed by 0); a copy of the class's: changing it
 * changes what is answered here, not what a message calls. */
t_messlist *class_mess(t_class *x, t_symbol *methodname);
t_messlist *object_mess(t_object *x, t_symbol *methodname);
method class_method(t_class *x, t_symbol *methodname);
/* What object_method calls, and the object it calls it on (x itself: no box stands between). */
method object_method_direct_getmethod(t_object *x, t_symbol *sym);
void *object_method_direct_getobject(t_object *x, t_symbol *sym);
/* A method object of the caller's, forms as class_addmethod takes them (closed by 0). */
t_method_object *method_object_new(method m, C74_CONST char *name, ...);
t_method_object *method_object_new_messlist(t_messlist *m);
void method_object_free(t_method_object *x);
t_symbol *method_object_getname(t_method_object *x);
void method_object_setname(t_method_object *x, t_symbol *s);
method method_object_getmethod(t_method_object *x);
void method_object_setmethod(t_method_object *x, method m);
t_messlist *method_object_getmesslist(t_method_object *x);
void method_object_setmesslist(t_method_object *x, t_messlist *m);

/* ---- attribute objects ----
 * An attribute is a host object of its own. It answers, through object_method:
 *   "getname"  -> t_symbol *          "gettype" -> t_symbol * ("long", "symbol", ...)
 *   "getflags" -> long (as void *)    "setflags", long flags
 *   "setmethod", gensym("get") or gensym("set"), a method (NULL: the host's own storage)
 *   "setname", t_symbol * (an alias made from a copy takes its own name)
 * Its attribute-attributes ("label", "style", "enumvals", "invisible", "default", "order",
 * "category", ...) are attributes of the attribute object, read with object_attr_getvalueof
 * and listed with object_attr_getnames on it, like any object's attributes.
 *
 * Types: "long", "float" (stored as a C float), "float64", "symbol", "atom", "object", "char".
 * A getter is t_max_err (*)(t_object *x, t_object *attr, long *ac, t_atom **av): it fills the
 * caller's array when *ac and *av are set, else allocates one for the caller.
 * A setter is t_max_err (*)(t_object *x, t_object *attr, long ac, t_atom *av). */
/* attribute objects: src/attributes/attributes.cpp; attribute_new:
 * src/attributes/attribute_new.cpp; filters: src/attributes/attribute_filters.cpp */
/* An attribute with no field behind it: the accessors are its value, or, with neither, it
 * holds its value itself. */
t_object *attribute_new(C74_CONST char *name, t_symbol *type, long flags, method mget, method mset);
t_object *attr_offset_new(C74_CONST char *name, C74_CONST t_symbol *type, long flags,
                          C74_CONST method mget, C74_CONST method mset, long offset);
/* A list attribute of at most size values; the count lives at offsetcount (a long). */
t_object *attr_offset_array_new(C74_CONST char *name, t_symbol *type, long size, long flags,
                                method mget, method mset, long offsetcount, long offset);

/* Clip filters on an attribute object: numbers set beyond a bound in use are stored as that
 * bound, and a setter of the external's gets them clipped. */
t_max_err attr_addfilter_clip(void *x, double min, double max, long usemin, long usemax);
t_max_err attr_addfilterset_clip(void *x, double min, double max, long usemin, long usemax);
/* Scaling before clipping: a number set (or read, for the _get form) is multiplied by scale,
 * then clipped. attr_addfilter_clip_scale filters both ways. */
t_max_err attr_addfilter_clip_scale(void *x, double scale, double min, double max, long usemin,
                                    long usemax);
t_max_err attr_addfilterset_clip_scale(void *x, double scale, double min, double max, long usemin,
                                       long usemax);
t_max_err attr_addfilterget_clip(void *x, double min, double max, long usemin, long usemax);
t_max_err attr_addfilterget_clip_scale(void *x, double scale, double min, double max, long usemin,
                                       long usemax);
/* A filter of the external's, t_max_err proc(void *parent, void *attr, long ac, t_atom *av),
 * changing the atoms in place: on what is set (after the clip), or on what is read. */
t_max_err attr_addfilterset_proc(void *x, method proc);
t_max_err attr_addfilterget_proc(void *x, method proc);

/* ---- objects ---- */
/* objects: src/lifetime/object_lifetime.cpp (alloc, free, retain, release);
 * object_new*: src/objects/object_new.cpp; object_class, object_classname, object_getmethod:
 * src/objects/objects.cpp; object_method*: src/messages/dispatch.cpp */
/* A zero-filled instance of the class; its attributes already hold their "default" values. */
void *object_alloc(t_class *c);
/* Makes an object of a registered class through its creation function. */
void *object_new_typed(t_symbol *name_space, t_symbol *classname, long ac, t_atom *av);
/* object_new(name_space, classname, args...): the same with the creation function's own
 * arguments, up to eight, each pointer-sized; object_new(CLASS_NOBOX, gensym("atomarray"), ac,
 * av) and the dictionary, linklist and hashtab classes make the host's own objects. */
void *object_new_imp(void *p1, void *p2, void *p3, void *p4, void *p5, void *p6, void *p7, void *p8,
                     void *p9, void *p10);
/* Drops one reference; the last one calls the class's free function and releases the object.
 * A pointer that is no live object (freed already, or never made by the host) is reported
 * and left alone. */
t_max_err object_free(void *x);
t_max_err object_retain(t_object *x);
t_max_err object_release(t_object *x);
t_symbol *object_classname(void *x);
t_class *object_class(void *x);
method object_getmethod(void *x, t_symbol *s);
/* object_getvalueof, object_setvalueof: src/objects/value_of.cpp */
/* Through the object's getvalueof and setvalueof methods (A_CANT); MAX_ERR_GENERIC when it has
 * none. Atoms getvalueof allocates are the caller's to free with freebytes or sysmem_freeptr. */
t_max_err object_getvalueof(void *x, long *ac, t_atom **av);
t_max_err object_setvalueof(void *x, long ac, t_atom *av);

/* Calls a method of the object from code, A_CANT methods included. */
void *object_method_imp(void *x, void *sym, void *p1, void *p2, void *p3, void *p4, void *p5,
                        void *p6, void *p7, void *p8);
/* Calls a method with an atom list, converting the atoms to the method's argument forms. */
t_max_err object_method_typed(void *x, t_symbol *s, long ac, t_atom *av, t_atom *rv);
/* object_method_typedfun: src/messages/method_call_forms.cpp */
/* Calls the entry's function with the atoms as its forms say (A_GIMMEBACK gets rv). */
t_max_err object_method_typedfun(void *x, t_messlist *mp, t_symbol *s, long ac, t_atom *av,
                                 t_atom *rv);

/* ---- attributes of an object ---- */
/* attributes of an object: src/attributes/object_attributes.cpp; the box dictionary
 * (object_dictionaryarg, attr_dictionary_*): src/patcher/box_dictionary_args.cpp */
void *object_attr_get(void *x, t_symbol *attrname);
/* The value as a count and atoms; when *argc and *argv come in set, the caller's array is
 * filled up to its length, else a new array is allocated for the caller to sysmem_freeptr. */
t_max_err object_attr_getvalueof(void *x, t_symbol *s, long *argc, t_atom **argv);
t_max_err object_attr_setvalueof(void *x, t_symbol *s, long argc, t_atom *argv);
/* Every attribute name of the object: its class's, then its own; the array is the caller's. */
t_max_err object_attr_getnames(void *x, long *argc, t_symbol ***argv);
/* object_attr_touch*: src/attributes/attribute_touch.cpp */
/* Tells the object's clients the attribute changed (attr_modified), as its setter would; the
 * _parse form takes names separated by spaces. MAX_ERR_GENERIC for a name it does not have. */
t_max_err object_attr_touch(t_object *x, t_symbol *attrname);
t_max_err object_attr_touch_parse(t_object *x, char *attrnames);
/* The object held by an attribute of type "object", or NULL. */
t_object *object_attr_getobj(void *x, t_symbol *s);
t_atom_long object_attr_getlong(void *x, t_symbol *s);
t_atom_float object_attr_getfloat(void *x, t_symbol *s);
t_symbol *object_attr_getsym(void *x, t_symbol *s);
t_max_err object_attr_setlong(void *x, t_symbol *s, t_atom_long c);
t_max_err object_attr_setfloat(void *x, t_symbol *s, t_atom_float c);
t_max_err object_attr_setsym(void *x, t_symbol *s, t_symbol *c);
/* object_attr_get*_array, _set*_array, getchar, setchar, setobj, usercanget, usercanset:
 * src/attributes/attribute_arrays.cpp */
/* The number of values copied into vals, at most max, converted as atoms convert. */
long object_attr_getlong_array(void *x, t_symbol *s, long max, t_atom_long *vals);
long object_attr_getchar_array(void *x, t_symbol *s, long max, t_uint8 *vals);
long object_attr_getfloat_array(void *x, t_symbol *s, long max, float *vals);
long object_attr_getdouble_array(void *x, t_symbol *s, long max, double *vals);
long object_attr_getsym_array(void *x, t_symbol *s, long max, t_symbol **vals);
t_max_err object_attr_setlong_array(void *x, t_symbol *s, long count, t_atom_long *vals);
t_max_err object_attr_setchar_array(void *x, t_symbol *s, long count, C74_CONST t_uint8 *vals);
t_max_err object_attr_setfloat_array(void *x, t_symbol *s, long count, float *vals);
t_max_err object_attr_setdouble_array(void *x, t_symbol *s, long count, double *vals);
t_max_err object_attr_setsym_array(void *x, t_symbol *s, long count, t_symbol **vals);
char object_attr_getchar(void *x, t_symbol *s);
t_max_err object_attr_setchar(void *x, t_symbol *s, char c);
t_max_err object_attr_setobj(void *x, t_symbol *s, t_object *o);
/* 1 when a patch's message may set (get) it: it is there and not opaque to the user. */
long object_attr_usercanset(void *x, t_symbol *s);
long object_attr_usercanget(void *x, t_symbol *s);
/* Instance attributes: attributes that one object has beyond its class's. */
t_max_err object_addattr(void *x, t_object *attr);
t_max_err object_addattr_parse(t_object *x, C74_CONST char *attrname, t_symbol *type, long flags,
                               C74_CONST char *parsestr);
t_max_err object_addattr_format(t_object *x, C74_CONST char *attrname, t_symbol *type, long flags,
                                C74_CONST char *fmt, ...);
/* object_attr_enforcelocal, _getdirty, _getvalueof_ext, _setvalueof_ext, _getdump,
 * object_deleteattr, object_chuckattr, object_attrhash_apply, object_attr_method,
 * class_attr_method, attr_args_dictionary: src/attributes/attribute_management.cpp */
/* 1 when the attribute is flagged ATTR_DIRTY or differs from its "default"; 0 without one. */
long object_attr_getdirty(t_object *x, t_symbol *attrname);
/* The plain calls: a box's attributes are the object's own here. */
t_max_err object_attr_getvalueof_ext(void *x, t_symbol *s, long *argc, t_atom **argv);
t_max_err object_attr_setvalueof_ext(void *x, t_symbol *s, long argc, t_atom *argv);
/* "s value..." out of the dump outlet; argc and argv are not read. */
void object_attr_getdump(void *x, t_symbol *s, long argc, t_atom *argv);
/* Takes away an attribute the object added itself (freed; kept for the caller by chuckattr);
 * MAX_ERR_GENERIC for a class attribute. */
t_max_err object_deleteattr(void *x, t_symbol *attrsym);
t_max_err object_chuckattr(void *x, t_symbol *attrsym);
/* Sets each attribute a key names to the atom array stored under it. */
t_max_err object_attrhash_apply(t_object *x, t_hashtab *attrhash);
/* The accessor a message calls: "name" the setter, "getname" the getter (*get 1); the host's
 * own storage as accessors when the external gave none. *attr is the attribute. */
method object_attr_method(void *x, t_symbol *methodname, void **attr, long *get);
method class_attr_method(t_class *x, t_symbol *methodname, void **attr, long *get);
/* The "@name value..." groups as dictionary entries. */
void attr_args_dictionary(t_dictionary *x, short ac, t_atom *av);
/* Applies the "@name value..." groups of creation arguments to attributes. */
void attr_args_process(void *x, short ac, t_atom *av);
long attr_args_offset(short ac, t_atom *av);
/* The box dictionary among creation arguments: the last object atom that is a dictionary. */
t_dictionary *object_dictionaryarg(long ac, t_atom *av);
/* Reports, on the object, keys that name none of its attributes (box keys excepted). */
void attr_dictionary_check(void *x, t_dictionary *d);
/* Sets every attribute named by a key to the entry's value (box keys excepted). */
void attr_dictionary_process(void *x, t_dictionary *d);

/* ---- symbols and atoms ---- */
/* symbols and atoms: src/atoms/atoms.cpp; symbol_unique: src/dictionaries/symbol_unique.cpp;
 * symbolarray_sort: src/atoms/symbol_sort.cpp; atom_alloc*: src/system/memory_handles.cpp */
/* A fresh symbol that names nothing yet (used for unique dictionary names). */
t_symbol *symbol_unique(void);
/* symbol_stripquotes: src/atoms/symbols.cpp */
/* The symbol without a pair of double quotes around it, when it has one. */
t_symbol *symbol_stripquotes(t_symbol *s);
/* Sorts symbols by the bytes of their names. */
t_max_err symbolarray_sort(long ac, t_symbol **av);
/* atom_arg_*: src/atoms/atom_arrays.cpp */
/* The argument at idx into *c when there is one of a kind that converts; else MAX_ERR_GENERIC
 * and *c as it was (the default set before). */
t_max_err atom_arg_getlong(t_atom_long *c, long idx, long ac, C74_CONST t_atom *av);
long atom_arg_getfloat(float *c, long idx, long ac, C74_CONST t_atom *av);
long atom_arg_getdouble(double *c, long idx, long ac, C74_CONST t_atom *av);
long atom_arg_getsym(t_symbol **c, long idx, long ac, C74_CONST t_atom *av);
/* Getters convert as the host does: a float read as a long truncates, a symbol read as a number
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
/* atom_getcharfix: src/atoms/atom_charfix.cpp */
/* 0 to 255: a long clipped to it, a float times 255 then clipped; 0 for anything else. */
long atom_getcharfix(const t_atom *a);
/* Room for at least minsize atoms (atom_alloc: one), in the caller's array when it is large
 * enough, else in a new one for the caller to sysmem_freeptr (*alloc set to 1 then). */
t_max_err atom_alloc(long *ac, t_atom **av, char *alloc);
t_max_err atom_alloc_array(long minsize, long *ac, t_atom **av, char *alloc);

/* ---- registration and notification ----
 * An object registered under a name in a name space can be found by it; clients attach to it
 * (by name or by pointer, a registered object only) and each object_notify calls their
 * A_CANT "notify" method as notify(client, name, message, sender, data). A freed object is
 * unregistered (its clients hear "free" first) and detached from everything it listened to. */
/* registration and notification: src/objects/registration.cpp */
void *object_register(t_symbol *name_space, t_symbol *s, void *x);
t_max_err object_unregister(void *x);
void *object_findregistered(t_symbol *name_space, t_symbol *s);
t_max_err object_findregisteredbyptr(t_symbol **name_space, t_symbol **s, void *x);
void *object_attach(t_symbol *name_space, t_symbol *s, void *x);
t_max_err object_detach(t_symbol *name_space, t_symbol *s, void *x);
t_max_err object_attach_byptr(void *x, void *registeredobject);
t_max_err object_attach_byptr_register(void *x, void *object_to_attach, t_symbol *reg_name_space);
t_max_err object_detach_byptr(void *x, void *registeredobject);
void *object_subscribe(t_symbol *name_space, t_symbol *s, t_symbol *classname, void *x);
t_max_err object_unsubscribe(t_symbol *name_space, t_symbol *s, t_symbol *classname, void *x);
t_max_err object_notify(void *x, t_symbol *s, void *data);
/* The names registered in a name space, sorted; the array is the caller's. */
t_max_err object_register_getnames(t_symbol *name_space, long *namecount, t_symbol ***names);
/* Registers under s, or under a fresh name when s is taken; answers the name used. */
t_symbol *object_register_unique(t_symbol *name_space, t_symbol *s, void *x);
/* A name space and a name as one symbol, and back; read it with the _split call. */
t_symbol *reg_object_singlesym(t_symbol *name_space, t_symbol *s);
t_max_err reg_object_singlesym_split(t_symbol *singlesym, t_symbol **name_space,
                                     t_symbol **objname);
t_symbol *reg_object_singlesymbyptr(t_object *x);
/* The name space as the host's hashtab from name to object, kept up to date; not the caller's. */
t_hashtab *reg_object_namespace_lookup(t_symbol *name_space);

/* ---- obex ---- */
/* obex: src/objects/obex.cpp */
t_max_err object_obex_store(void *x, t_symbol *key, t_object *val);
t_max_err object_obex_lookup(void *x, t_symbol *key, t_object **val);
/* flags OBJ_FLAG_OBJ (0): the obex owns val and frees it with x (or when replaced);
 * OBJ_FLAG_REF, OBJ_FLAG_DATA: as object_obex_store. */
t_max_err object_obex_storeflags(void *x, t_symbol *key, t_object *val, long flags);
/* A number or a symbol under a key (read back with the matching lookup). */
t_max_err object_obex_storelong(void *x, t_symbol *key, t_atom_long val);
t_max_err object_obex_storesym(void *x, t_symbol *key, t_symbol *val);
t_max_err object_obex_lookuplong(void *x, t_symbol *key, t_atom_long *val);
t_max_err object_obex_lookupsym(void *x, t_symbol *key, t_symbol **val);
/* Sends a message out of the object's dump outlet (the obex entry "dumpout"). */
void object_obex_dumpout(void *x, t_symbol *s, long argc, t_atom *argv);

/* ---- console lines attributed to an object (x may be NULL) ---- */
/* console lines: src/system/console.cpp */
void object_post(t_object *x, C74_CONST char *s, ...) MAXHOST_FORMAT_PRINTF(2, 3);
void object_warn(t_object *x, C74_CONST char *s, ...) MAXHOST_FORMAT_PRINTF(2, 3);
void object_error(t_object *x, C74_CONST char *s, ...) MAXHOST_FORMAT_PRINTF(2, 3);
void object_bug(t_object *x, C74_CONST char *s, ...) MAXHOST_FORMAT_PRINTF(2, 3);
/* The symbol's name as a line, attributed to x (which may be NULL). */
void post_sym(void *x, t_symbol *s);
void error_sym(void *x, t_symbol *s);
/* An error line naming the error code (MAX_ERR_GENERIC and the others). */
void error_code(void *x, t_max_err v);

END_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
/* object_method(x, sym, args...): up to eight pointer-sized arguments, each widened to a
 * pointer; the missing ones are passed as NULL, so the method never reads arguments that the
 * caller did not give. */
#define object_method(...)                                                                         \
    MAXHOST_CALL_WITH_8_(object_method_imp, __VA_ARGS__, 0, 0, 0, 0, 0, 0, 0, 0, 0)
#define object_new(...) MAXHOST_CALL_WITH_8_(object_new_imp, __VA_ARGS__, 0, 0, 0, 0, 0, 0, 0, 0, 0)
/* The ATTR_DIRTY flag of an attribute object, through its "getflags" and "setflags". */
#define ATTR_GET_DIRTY(x)                                                                          \
    ((long)(t_ptr_int)object_method((x), gensym("getflags")) & (long)ATTR_DIRTY)
#define ATTR_SET_DIRTY(x)                                                                          \
    object_method((x), gensym("setflags"),                                                         \
                  (long)(t_ptr_int)object_method((x), gensym("getflags")) | (long)ATTR_DIRTY)
#define ATTR_UNSET_DIRTY(x)                                                                        \
    object_method((x), gensym("setflags"),                                                         \
                  (long)(t_ptr_int)object_method((x), gensym("getflags")) & ~(long)ATTR_DIRTY)
/* Handing a variadic function's eight pointer-sized arguments on: PREPARE after the last named
 * parameter, PASS where they go, CLEANUP before returning. */
#define C74_SPLAT_PREPARE(splat_prev_arg)                                                          \
    va_list splat_va_args;                                                                         \
    void *sp_arg1, *sp_arg2, *sp_arg3, *sp_arg4, *sp_arg5, *sp_arg6, *sp_arg7, *sp_arg8;           \
    va_start(splat_va_args, splat_prev_arg);                                                       \
    sp_arg1 = va_arg(splat_va_args, void *);                                                       \
    sp_arg2 = va_arg(splat_va_args, void *);                                                       \
    sp_arg3 = va_arg(splat_va_args, void *);                                                       \
    sp_arg4 = va_arg(splat_va_args, void *);                                                       \
    sp_arg5 = va_arg(splat_va_args, void *);                                                       \
    sp_arg6 = va_arg(splat_va_args, void *);                                                       \
    sp_arg7 = va_arg(splat_va_args, void *);                                                       \
    sp_arg8 = va_arg(splat_va_args, void *);
#define C74_SPLAT_PASS sp_arg1, sp_arg2, sp_arg3, sp_arg4, sp_arg5, sp_arg6, sp_arg7, sp_arg8
#define C74_SPLAT_CLEANUP va_end(splat_va_args);
#define object_super_method(...)                                                                   \
    MAXHOST_CALL_WITH_8_(object_super_method_imp, __VA_ARGS__, 0, 0, 0, 0, 0, 0, 0, 0, 0)
#define object_this_method(...)                                                                    \
    MAXHOST_CALL_WITH_8_(object_this_method_imp, __VA_ARGS__, 0, 0, 0, 0, 0, 0, 0, 0, 0)
/* class_super_construct(c, args...): up to nine arguments after the class (the ten pointers of
 * the _imp are the ten of MAXHOST_CALL_WITH_8_). */
#define class_super_construct(...)                                                                 \
    MAXHOST_CALL_WITH_8_(class_super_construct_imp, __VA_ARGS__, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)
/* What object_method would call, called with the given signature: for arguments or a result
 * that are no pointer (a double, a struct). */
#define object_method_direct(rt, sig, x, s, ...)                                                   \
    ((rt(*) sig)object_method_direct_getmethod((t_object *)(x), (s)))(                             \
        (t_object *)object_method_direct_getobject((t_object *)(x), (s)), __VA_ARGS__)
#endif

#endif
