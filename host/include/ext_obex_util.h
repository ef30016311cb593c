/*
 * Host interface: what an atom holds beyond its type, attribute-attributes, and the
 * CLASS_ATTR_* / OBJ_ATTR_* macros that declare attributes in a class's setup.
 *
 * Every macro here expands to calls the host offers (class_addattr, attr_offset_new,
 * class_attr_addattr_parse, ...). Those that take several statements are one block, so they
 * read as one statement after an if as well.
 */
/* atom kinds: src/dictionaries/atom_kinds.cpp; attribute-attributes from atoms or text:
 * src/attributes/object_attributes.cpp; attribute_new_parse, attribute_new_format,
 * object_clone, object_attr_obsolete_*: src/attributes/attribute_new.cpp */
#ifndef MAXHOST_EXT_OBEX_UTIL_H
#define MAXHOST_EXT_OBEX_UTIL_H

#include "ext_mess.h"
#include <stdarg.h> /* va_list, in the calls that take one */

/* Turns one-line attribute declarations in a class's setup into attribute objects tied to a field
   of the external's struct by its byte offset. The storage macros create the attribute with null
   accessors and hand it to class_addattr. The macros that refine it keep no pointer: they name it
   again, through class_attr_get or in the host call itself, so the declaration must come before
   its accessors, flags, filters, label or default. Default, min and max first ask the attribute
   for its type, so their text is parsed as a value of that type. With MAXHOST_TYPES_FROM_PLATFORM
   defined, only the function declarations remain. */
BEGIN_USING_C_LINKAGE

/* 1 when the atom holds an atom array, else 0 (a dictionary is no atom array). */
long atomisatomarray(t_atom *a);
/* The atom's type cannot answer this: A_OBJ covers a dictionary, an atom array and other objects
   alike, since w_obj is a plain object pointer. Ask here before treating the result of atom_getobj
   as a t_dictionary. The same distinction matters when creation arguments are searched for the box
   dictionary, where an object atom of another kind must not be taken for it. */
long atomisdictionary(t_atom *a);

/* Attribute-attributes of a class attribute from atoms; and one of an object's attribute
 * (its own or its class's) from parsed text. */
t_max_err class_attr_addattr_atoms(t_class *c, C74_CONST char *attrname, C74_CONST char *attrname2,
                                   t_symbol *type, long flags, long ac, t_atom *av);
t_max_err object_attr_addattr_parse(t_object *x, C74_CONST char *attrname,
                                    C74_CONST char *attrname2, t_symbol *type, long flags,
                                    C74_CONST char *parsestr);

/* An attribute object holding its own value, from parsed text or a format (see
 * class_attr_addattr_format); type NULL is "atom". */
t_object *attribute_new_parse(C74_CONST char *attrname, t_symbol *type, long flags,
                              C74_CONST char *parsestr);
t_object *attribute_new_format(C74_CONST char *attrname, t_symbol *type, long flags,
                               C74_CONST char *fmt, ...);
/* A copy of an attribute object (its attribute-attributes not copied); NULL, with a message,
 * for any other object. */
t_object *object_clone(t_object *x);
/* The accessors of an obsolete attribute: set, it changes nothing; read, it has no value. */
t_max_err object_attr_obsolete_getter(t_object *x, t_object *attr, long *ac, t_atom **av);
t_max_err object_attr_obsolete_setter(t_object *x, t_object *attr, long ac, t_atom *av);

/* ---- atoms to and from C arrays, text ---- */
/* atom_get*_array, atom_set*_array, atom_setparse: src/atoms/atom_arrays.cpp; atom_gettext*:
 * src/atoms/atom_text.cpp */
/* The first min(ac, count) atoms read into vals, or set from them. */
t_max_err atom_getchar_array(long ac, t_atom *av, long count, unsigned char *vals);
t_max_err atom_getlong_array(long ac, t_atom *av, long count, t_atom_long *vals);
t_max_err atom_getfloat_array(long ac, t_atom *av, long count, float *vals);
t_max_err atom_getdouble_array(long ac, t_atom *av, long count, double *vals);
t_max_err atom_getsym_array(long ac, t_atom *av, long count, t_symbol **vals);
t_max_err atom_getobj_array(long ac, t_atom *av, long count, t_object **vals);
t_max_err atom_getatom_array(long ac, t_atom *av, long count, t_atom *vals);
t_max_err atom_setchar_array(long ac, t_atom *av, long count, unsigned char *vals);
t_max_err atom_setlong_array(long ac, t_atom *av, long count, t_atom_long *vals);
t_max_err atom_setfloat_array(long ac, t_atom *av, long count, float *vals);
t_max_err atom_setdouble_array(long ac, t_atom *av, long count, double *vals);
t_max_err atom_setsym_array(long ac, t_atom *av, long count, t_symbol **vals);
t_max_err atom_setobj_array(long ac, t_atom *av, long count, t_object **vals);
t_max_err atom_setatom_array(long ac, t_atom *av, long count, t_atom *vals);
/* Text read as a box's text is: into *av when *ac says it holds enough, else into a new array
 * freed with sysmem_freeptr; *ac is then the count. */
t_max_err atom_setparse(long *ac, t_atom **av, C74_CONST char *parsestr);
/* The atoms as text, into *text when *textsize says it is large enough, else into a new block
 * freed with sysmem_freeptr; *textsize counts the closing zero. Flags: OBEX_UTIL_ATOM_GETTEXT_*;
 * precision, the places after the point (-1: as the flags say). */
t_max_err atom_gettext(long ac, t_atom *av, long *textsize, char **text, long flags);
t_max_err atom_gettext_precision(long ac, t_atom *av, long *textsize, char **text, long flags,
                                 long precision);

/* ---- atoms by a format, and from other objects ---- */
/* atom_setformat*, atom_getformat*, atom_setobjval, atom_setattrval, atom_setbinbuf,
 * atomisstring: src/atoms/atom_format.cpp */
/* One token per value: c l f d s o a a char, long, double (f and d), symbol, object, atom
 * pointer; C L F D S O A a long count, then an array of it; v an object's value (getvalueof), b a
 * binbuf's atoms, p text parsed as a box's text, @ an attribute's value (its name, then the
 * object). Other characters are passed over. The atoms go as atom_setparse's do. */
t_max_err atom_setformat(long *ac, t_atom **av, C74_CONST char *fmt, ...);
t_max_err atom_setformat_va(long *ac, t_atom **av, C74_CONST char *fmt, va_list args);
/* Reads the atoms into the variables whose addresses follow: c l f d s o a into a char, long,
 * float, double, symbol, object or atom; C L F D S O A a long count then an array to fill (the
 * atoms left, up to the count). MAX_ERR_GENERIC when the atoms run out or for v b p @. */
t_max_err atom_getformat(long ac, t_atom *av, C74_CONST char *fmt, ...);
t_max_err atom_getformat_va(long ac, t_atom *av, C74_CONST char *fmt, va_list args);
/* An object's value (getvalueof), an attribute's value, a binbuf's atoms, handed out as
 * atom_setparse's are. */
t_max_err atom_setobjval(long *ac, t_atom **av, t_object *obj);
t_max_err atom_setattrval(long *ac, t_atom **av, t_symbol *attrname, t_object *obj);
t_max_err atom_setbinbuf(long *ac, t_atom **av, void *buf);
/* 1 when the atom holds a string object (string_new). */
long atomisstring(const t_atom *a);

/* ---- messages of atoms made from C values ---- */
/* object_method_*, call_method_*, object_method_obsolete: src/messages/method_call_forms.cpp */
/* Each sends its values as atoms through object_method_typed; rv gets what a method answers
 * (A_NOTHING when none). */
t_max_err object_method_char(t_object *x, t_symbol *s, unsigned char v, t_atom *rv);
t_max_err object_method_long(t_object *x, t_symbol *s, long v, t_atom *rv);
t_max_err object_method_float(t_object *x, t_symbol *s, float v, t_atom *rv);
t_max_err object_method_double(t_object *x, t_symbol *s, double v, t_atom *rv);
t_max_err object_method_sym(t_object *x, t_symbol *s, t_symbol *v, t_atom *rv);
t_max_err object_method_obj(t_object *x, t_symbol *s, t_object *v, t_atom *rv);
t_max_err object_method_char_array(t_object *x, t_symbol *s, long ac, unsigned char *av,
                                   t_atom *rv);
t_max_err object_method_long_array(t_object *x, t_symbol *s, long ac, t_atom_long *av, t_atom *rv);
t_max_err object_method_float_array(t_object *x, t_symbol *s, long ac, float *av, t_atom *rv);
t_max_err object_method_double_array(t_object *x, t_symbol *s, long ac, double *av, t_atom *rv);
t_max_err object_method_sym_array(t_object *x, t_symbol *s, long ac, t_symbol **av, t_atom *rv);
t_max_err object_method_obj_array(t_object *x, t_symbol *s, long ac, t_object **av, t_atom *rv);
t_max_err object_method_format(t_object *x, t_symbol *s, t_atom *rv, C74_CONST char *fmt, ...);
t_max_err object_method_parse(t_object *x, t_symbol *s, C74_CONST char *parsestr, t_atom *rv);
t_max_err object_method_binbuf(t_object *x, t_symbol *s, void *buf, t_atom *rv);
t_max_err object_method_attrval(t_object *x, t_symbol *s, t_symbol *attrname, t_object *obj,
                                t_atom *rv);
t_max_err object_method_objval(t_object *x, t_symbol *s, t_object *obj, t_atom *rv);
/* The same to the function m, called as an A_GIMMEBACK method: m(x, s, ac, av, rv). */
t_max_err call_method_typed(method m, t_object *x, t_symbol *s, long ac, t_atom *av, t_atom *rv);
t_max_err call_method_char(method m, t_object *x, t_symbol *s, unsigned char v, t_atom *rv);
t_max_err call_method_long(method m, t_object *x, t_symbol *s, long v, t_atom *rv);
t_max_err call_method_float(method m, t_object *x, t_symbol *s, float v, t_atom *rv);
t_max_err call_method_double(method m, t_object *x, t_symbol *s, double v, t_atom *rv);
t_max_err call_method_sym(method m, t_object *x, t_symbol *s, t_symbol *v, t_atom *rv);
t_max_err call_method_obj(method m, t_object *x, t_symbol *s, t_object *v, t_atom *rv);
t_max_err call_method_char_array(method m, t_object *x, t_symbol *s, long ac, unsigned char *av,
                                 t_atom *rv);
t_max_err call_method_long_array(method m, t_object *x, t_symbol *s, long ac, t_atom_long *av,
                                 t_atom *rv);
t_max_err call_method_float_array(method m, t_object *x, t_symbol *s, long ac, float *av,
                                  t_atom *rv);
t_max_err call_method_double_array(method m, t_object *x, t_symbol *s, long ac, double *av,
                                   t_atom *rv);
t_max_err call_method_sym_array(method m, t_object *x, t_symbol *s, long ac, t_symbol **av,
                                t_atom *rv);
t_max_err call_method_obj_array(method m, t_object *x, t_symbol *s, long ac, t_object **av,
                                t_atom *rv);
t_max_err call_method_format(method m, t_object *x, t_symbol *s, t_atom *rv, char *fmt, ...);
t_max_err call_method_parse(method m, t_object *x, t_symbol *s, char *parsestr, t_atom *rv);
t_max_err call_method_binbuf(method m, t_object *x, t_symbol *s, void *buf, t_atom *rv);
t_max_err call_method_attrval(method m, t_object *x, t_symbol *s, t_symbol *attrname, t_object *obj,
                              t_atom *rv);
t_max_err call_method_objval(method m, t_object *x, t_symbol *s, t_object *obj, t_atom *rv);
/* An A_GIMME method for a message kept for old patches: it says so on the console. */
void object_method_obsolete(t_object *x, t_symbol *s, long ac, t_atom *av);

/* ---- attributes, attribute-attributes and objects from those forms ---- */
/* src/attributes/attribute_forms.cpp */
/* Attribute objects holding their own value. */
t_object *attribute_new_atoms(C74_CONST char *attrname, t_symbol *type, long flags, long ac,
                              t_atom *av);
t_object *attribute_new_binbuf(C74_CONST char *attrname, t_symbol *type, long flags, void *buf);
t_object *attribute_new_objval(C74_CONST char *attrname, t_symbol *type, long flags, t_object *obj);
t_object *attribute_new_attrval(C74_CONST char *attrname, t_symbol *type, long flags,
                                t_symbol *objattrname, t_object *obj);
/* A class attribute holding its own value: one value for the whole class. */
t_max_err class_addattr_atoms(t_class *c, C74_CONST char *attrname, t_symbol *type, long flags,
                              long ac, t_atom *av);
t_max_err class_addattr_parse(t_class *c, C74_CONST char *attrname, t_symbol *type, long flags,
                              C74_CONST char *parsestr);
t_max_err class_addattr_format(t_class *c, C74_CONST char *attrname, t_symbol *type, long flags,
                               C74_CONST char *fmt, ...);
t_max_err object_addattr_atoms(t_object *x, C74_CONST char *attrname, t_symbol *type, long flags,
                               long ac, t_atom *av);
/* An attribute object given whole to an attribute as its attribute-attribute. */
t_max_err class_attr_addattr(t_class *c, t_symbol *attrname, t_object *attr);
t_max_err object_attr_addattr(t_object *x, t_symbol *attrname, t_object *attr);
t_max_err object_attr_addattr_atoms(t_object *x, C74_CONST char *attrname,
                                    C74_CONST char *attrname2, t_symbol *type, long flags, long ac,
                                    t_atom *av);
t_max_err object_attr_addattr_format(t_object *x, C74_CONST char *attrname,
                                     C74_CONST char *attrname2, t_symbol *type, long flags,
                                     C74_CONST char *fmt, ...);
/* attrname2 of the attribute attrname: the object, its value, setting it. */
t_object *object_attr_attr_get(t_object *x, t_symbol *attrname, t_symbol *attrname2);
t_max_err object_attr_attr_getvalueof(t_object *x, t_symbol *attrname, t_symbol *attrname2,
                                      long *argc, t_atom **argv);
t_max_err object_attr_attr_setvalueof(t_object *x, t_symbol *attrname, t_symbol *attrname2,
                                      long argc, t_atom *argv);
t_object *class_attr_attr_get(t_class *c, t_symbol *attrname, t_symbol *attrname2);
t_max_err class_attr_attr_getvalueof(t_class *c, t_symbol *attrname, t_symbol *attrname2,
                                     long *argc, t_atom **argv);
t_max_err class_attr_attr_setvalueof(t_class *c, t_symbol *attrname, t_symbol *attrname2, long argc,
                                     t_atom *argv);
/* Sets an attribute from parsed text, a format, a binbuf, another object's value or attribute. */
t_max_err object_attr_setparse(t_object *x, t_symbol *s, C74_CONST char *parsestr);
t_max_err object_attr_setformat(t_object *x, t_symbol *s, C74_CONST char *fmt, ...);
t_max_err object_attr_setbinbuf(t_object *x, t_symbol *s, void *buf);
t_max_err object_attr_setobjval(t_object *x, t_symbol *s, t_object *obj);
t_max_err object_attr_setattrval(t_object *x, t_symbol *s, t_symbol *attrname, t_object *obj);
/* object_new_typed with the arguments in those forms. */
void *object_new_parse(t_symbol *name_space, t_symbol *classname, C74_CONST char *parsestr);
void *object_new_format(t_symbol *name_space, t_symbol *classname, C74_CONST char *fmt, ...);
void *object_new_binbuf(t_symbol *name_space, t_symbol *classname, void *buf);
void *object_new_objval(t_symbol *name_space, t_symbol *classname, t_object *obj);
void *object_new_attrval(t_symbol *name_space, t_symbol *classname, t_symbol *objattrname,
                         t_object *obj);
/* object_attr_enforcelocal, _setdisabled, _getdisabled: src/attributes/attribute_management.cpp */
/* Gives the object its own copy of a class attribute (same storage), whose
 * attribute-attributes then change for it alone. */
t_max_err object_attr_enforcelocal(t_object *x, t_symbol *attrname);
/* The "disabled" attribute-attribute of the object's own copy of the attribute. */
t_max_err object_attr_setdisabled(t_object *o, t_symbol *attrname, long way);
t_ptr_int object_attr_getdisabled(t_object *o, t_symbol *attrname);
/* object_zero: src/objects/class_extras.cpp */
/* Does nothing, as in Max, where it is kept for old externals only. */
void object_zero(t_object *x);

END_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM

typedef enum {
    OBEX_UTIL_ATOM_GETTEXT_DEFAULT = 0x0,
    OBEX_UTIL_ATOM_GETTEXT_TRUNCATE_ZEROS = 0x1, /* what the default does already */
    OBEX_UTIL_ATOM_GETTEXT_SYM_NO_QUOTE = 0x2,   /* a symbol with spaces is not quoted */
    OBEX_UTIL_ATOM_GETTEXT_SYM_FORCE_QUOTE = 0x4,
    OBEX_UTIL_ATOM_GETTEXT_COMMA_DELIM = 0x8,
    OBEX_UTIL_ATOM_GETTEXT_FORCE_ZEROS = 0x10,
    OBEX_UTIL_ATOM_GETTEXT_NUM_HI_RES = 0x20,
    OBEX_UTIL_ATOM_GETTEXT_NUM_LO_RES = 0x40,
    OBEX_UTIL_ATOM_GETTEXT_NOESCAPE = 0x80,
    OBEX_UTIL_ATOM_GETTEXT_LINEBREAK_NODELIM = 0x100
} e_max_atom_gettext_flags;

/* The symbol spelled as the word given: USESYM(long) is gensym("long"). */
#define USESYM(x) gensym(#x)

/* ---- attributes stored in the object's record ---- */
/* calls: class_addattr in src/attributes/class_attributes.cpp, attr_offset_new and
 * attr_offset_array_new in src/attributes/attributes.cpp */
#define MAXHOST_ATTR_AT_(c, attrname, flags, type, structname, structmember)                       \
    class_addattr((c), attr_offset_new((attrname), USESYM(type), (flags), (method)0, (method)0,    \
                                       calcoffset(structname, structmember)))
#define CLASS_ATTR_CHAR(c, attrname, flags, structname, structmember)                              \
    MAXHOST_ATTR_AT_(c, attrname, flags, char, structname, structmember)
#define CLASS_ATTR_LONG(c, attrname, flags, structname, structmember)                              \
    MAXHOST_ATTR_AT_(c, attrname, flags, long, structname, structmember)
#define CLASS_ATTR_ATOM_LONG(c, attrname, flags, structname, structmember)                         \
    MAXHOST_ATTR_AT_(c, attrname, flags, long, structname, structmember)
#define CLASS_ATTR_FLOAT(c, attrname, flags, structname, structmember)                             \
    MAXHOST_ATTR_AT_(c, attrname, flags, float32, structname, structmember)
#define CLASS_ATTR_DOUBLE(c, attrname, flags, structname, structmember)                            \
    MAXHOST_ATTR_AT_(c, attrname, flags, float64, structname, structmember)
#define CLASS_ATTR_SYM(c, attrname, flags, structname, structmember)                               \
    MAXHOST_ATTR_AT_(c, attrname, flags, symbol, structname, structmember)
#define CLASS_ATTR_ATOM(c, attrname, flags, structname, structmember)                              \
    MAXHOST_ATTR_AT_(c, attrname, flags, atom, structname, structmember)
#define CLASS_ATTR_OBJ(c, attrname, flags, structname, structmember)                               \
    MAXHOST_ATTR_AT_(c, attrname, flags, object, structname, structmember)

/* Arrays: a fixed count (size values always), or a count kept in sizemember (a long) of at
 * most maxsize values. */
#define MAXHOST_ATTR_ARRAY_(c, attrname, flags, type, structname, structmember, countoffset, size) \
    class_addattr((c), attr_offset_array_new((attrname), USESYM(type), (size), (flags), (method)0, \
                                             (method)0, (countoffset),                             \
                                             calcoffset(structname, structmember)))
#define CLASS_ATTR_CHAR_ARRAY(c, attrname, flags, structname, structmember, size)                  \
    MAXHOST_ATTR_ARRAY_(c, attrname, flags, char, structname, structmember, 0, size)
#define CLASS_ATTR_LONG_ARRAY(c, attrname, flags, structname, structmember, size)                  \
    MAXHOST_ATTR_ARRAY_(c, attrname, flags, long, structname, structmember, 0, size)
#define CLASS_ATTR_ATOM_LONG_ARRAY(c, attrname, flags, structname, structmember, size)             \
    MAXHOST_ATTR_ARRAY_(c, attrname, flags, long, structname, structmember, 0, size)
#define CLASS_ATTR_FLOAT_ARRAY(c, attrname, flags, structname, structmember, size)                 \
    MAXHOST_ATTR_ARRAY_(c, attrname, flags, float32, structname, structmember, 0, size)
#define CLASS_ATTR_DOUBLE_ARRAY(c, attrname, flags, structname, structmember, size)                \
    MAXHOST_ATTR_ARRAY_(c, attrname, flags, float64, structname, structmember, 0, size)
#define CLASS_ATTR_SYM_ARRAY(c, attrname, flags, structname, structmember, size)                   \
    MAXHOST_ATTR_ARRAY_(c, attrname, flags, symbol, structname, structmember, 0, size)
#define CLASS_ATTR_ATOM_ARRAY(c, attrname, flags, structname, structmember, size)                  \
    MAXHOST_ATTR_ARRAY_(c, attrname, flags, atom, structname, structmember, 0, size)
#define CLASS_ATTR_OBJ_ARRAY(c, attrname, flags, structname, structmember, size)                   \
    MAXHOST_ATTR_ARRAY_(c, attrname, flags, object, structname, structmember, 0, size)
#define MAXHOST_ATTR_VARSIZE_(c, attrname, flags, type, structname, structmember, sizemember,      \
                              maxsize)                                                             \
    MAXHOST_ATTR_ARRAY_(c, attrname, flags, type, structname, structmember,                        \
                        calcoffset(structname, sizemember), maxsize)
#define CLASS_ATTR_CHAR_VARSIZE(c, attrname, flags, structname, structmember, sizemember, maxsize) \
    MAXHOST_ATTR_VARSIZE_(c, attrname, flags, char, structname, structmember, sizemember, maxsize)
#define CLASS_ATTR_LONG_VARSIZE(c, attrname, flags, structname, structmember, sizemember, maxsize) \
    MAXHOST_ATTR_VARSIZE_(c, attrname, flags, long, structname, structmember, sizemember, maxsize)
#define CLASS_ATTR_FLOAT_VARSIZE(c, attrname, flags, structname, structmember, sizemember,         \
                                 maxsize)                                                          \
    MAXHOST_ATTR_VARSIZE_(c, attrname, flags, float32, structname, structmember, sizemember,       \
                          maxsize)
#define CLASS_ATTR_DOUBLE_VARSIZE(c, attrname, flags, structname, structmember, sizemember,        \
                                  maxsize)                                                         \
    MAXHOST_ATTR_VARSIZE_(c, attrname, flags, float64, structname, structmember, sizemember,       \
                          maxsize)
#define CLASS_ATTR_SYM_VARSIZE(c, attrname, flags, structname, structmember, sizemember, maxsize)  \
    MAXHOST_ATTR_VARSIZE_(c, attrname, flags, symbol, structname, structmember, sizemember, maxsize)
#define CLASS_ATTR_ATOM_VARSIZE(c, attrname, flags, structname, structmember, sizemember, maxsize) \
    MAXHOST_ATTR_VARSIZE_(c, attrname, flags, atom, structname, structmember, sizemember, maxsize)
#define CLASS_ATTR_OBJ_VARSIZE(c, attrname, flags, structname, structmember, sizemember, maxsize)  \
    MAXHOST_ATTR_VARSIZE_(c, attrname, flags, object, structname, structmember, sizemember, maxsize)

/* ---- what an attribute does ---- */
/* calls: class_attr_get in src/objects/classes.cpp, the attribute's methods in
 * src/attributes/attributes.cpp, attr_addfilter_clip in src/attributes/attribute_filters.cpp */
#define MAXHOST_THE_ATTR_(c, attrname) ((t_object *)class_attr_get((c), gensym(attrname)))
/* The external's own getter and setter (NULL keeps the host's storage for that side). */
#define CLASS_ATTR_ACCESSORS(c, attrname, getter, setter)                                          \
    {                                                                                              \
        t_object *maxhost_attr_ = MAXHOST_THE_ATTR_(c, attrname);                                  \
        object_method(maxhost_attr_, gensym("setmethod"), USESYM(get), (method)(getter));          \
        object_method(maxhost_attr_, gensym("setmethod"), USESYM(set), (method)(setter));          \
    }
#define CLASS_ATTR_ADD_FLAGS(c, attrname, flags)                                                   \
    {                                                                                              \
        t_object *maxhost_attr_ = MAXHOST_THE_ATTR_(c, attrname);                                  \
        long maxhost_flags_ = (long)(t_ptr_int)object_method(maxhost_attr_, gensym("getflags"));   \
        object_method(maxhost_attr_, gensym("setflags"), maxhost_flags_ | (long)(flags));          \
    }
#define CLASS_ATTR_REMOVE_FLAGS(c, attrname, flags)                                                \
    {                                                                                              \
        t_object *maxhost_attr_ = MAXHOST_THE_ATTR_(c, attrname);                                  \
        long maxhost_flags_ = (long)(t_ptr_int)object_method(maxhost_attr_, gensym("getflags"));   \
        object_method(maxhost_attr_, gensym("setflags"), maxhost_flags_ & ~(long)(flags));         \
    }
#define CLASS_ATTR_FILTER_CLIP(c, attrname, minval, maxval)                                        \
    attr_addfilter_clip(MAXHOST_THE_ATTR_(c, attrname), (minval), (maxval), 1, 1)
#define CLASS_ATTR_FILTER_MIN(c, attrname, minval)                                                 \
    attr_addfilter_clip(MAXHOST_THE_ATTR_(c, attrname), (minval), 0, 1, 0)
#define CLASS_ATTR_FILTER_MAX(c, attrname, maxval)                                                 \
    attr_addfilter_clip(MAXHOST_THE_ATTR_(c, attrname), 0, (maxval), 0, 1)

/* ---- attribute-attributes ---- */
/* calls: class_attr_addattr_* in src/attributes/object_attributes.cpp */
#define CLASS_ATTR_ATTR_PARSE(c, attrname, attrname2, type, flags, parsestr)                       \
    class_attr_addattr_parse((c), (attrname), (attrname2), (type), (flags), (parsestr))
#define CLASS_ATTR_ATTR_FORMAT(c, attrname, attrname2, type, flags, ...)                           \
    class_attr_addattr_format((c), (attrname), (attrname2), (type), (flags), __VA_ARGS__)
#define CLASS_ATTR_ATTR_ATOMS(c, attrname, attrname2, type, flags, ac, av)                         \
    class_attr_addattr_atoms((c), (attrname), (attrname2), (type), (flags), (ac), (av))
/* One that holds a value of the attribute's own type (default, min, max). */
#define MAXHOST_ATTR_OWN_TYPE_(c, attrname, attrname2, flags, parsestr)                            \
    CLASS_ATTR_ATTR_PARSE(                                                                         \
        c, attrname, attrname2,                                                                    \
        (t_symbol *)object_method(MAXHOST_THE_ATTR_(c, attrname), USESYM(gettype)), flags,         \
        parsestr)
#define MAXHOST_ATTR_FLAG_(c, attrname, attrname2, flags)                                          \
    CLASS_ATTR_ATTR_PARSE(c, attrname, attrname2, USESYM(long), flags, "1")

#define CLASS_ATTR_DEFAULT(c, attrname, flags, parsestr)                                           \
    MAXHOST_ATTR_OWN_TYPE_(c, attrname, "default", flags, parsestr)
#define CLASS_ATTR_DEFAULTNAME(c, attrname, flags, parsestr)                                       \
    MAXHOST_ATTR_OWN_TYPE_(c, attrname, "defaultname", flags, parsestr)
#define CLASS_ATTR_MIN(c, attrname, flags, parsestr)                                               \
    MAXHOST_ATTR_OWN_TYPE_(c, attrname, "min", flags, parsestr)
#define CLASS_ATTR_MAX(c, attrname, flags, parsestr)                                               \
    MAXHOST_ATTR_OWN_TYPE_(c, attrname, "max", flags, parsestr)
#define CLASS_ATTR_SAVE(c, attrname, flags) MAXHOST_ATTR_FLAG_(c, attrname, "save", flags)
#define CLASS_ATTR_SELFSAVE(c, attrname, flags) MAXHOST_ATTR_FLAG_(c, attrname, "selfsave", flags)
#define CLASS_ATTR_INVISIBLE(c, attrname, flags) MAXHOST_ATTR_FLAG_(c, attrname, "invisible", flags)
#define CLASS_ATTR_BASIC(c, attrname, flags) MAXHOST_ATTR_FLAG_(c, attrname, "basic", flags)
#define CLASS_ATTR_DONTSAVE(c, attrname, flags)                                                    \
    CLASS_ATTR_ATTR_PARSE(c, attrname, "save", USESYM(long), flags, "0")
#define CLASS_ATTR_DEFAULT_SAVE(c, attrname, flags, parsestr)                                      \
    {                                                                                              \
        CLASS_ATTR_DEFAULT(c, attrname, flags, parsestr);                                          \
        CLASS_ATTR_SAVE(c, attrname, flags);                                                       \
    }
#define CLASS_ATTR_DEFAULTNAME_SAVE(c, attrname, flags, parsestr)                                  \
    {                                                                                              \
        CLASS_ATTR_DEFAULTNAME(c, attrname, flags, parsestr);                                      \
        CLASS_ATTR_SAVE(c, attrname, flags);                                                       \
    }
/* "paint" 1: setting the attribute repaints the box (jbox_redraw), as UI boxes ask. */
#define CLASS_ATTR_PAINT(c, attrname, flags) MAXHOST_ATTR_FLAG_(c, attrname, "paint", flags)
#define CLASS_ATTR_DEFAULT_PAINT(c, attrname, flags, parsestr)                                     \
    {                                                                                              \
        CLASS_ATTR_DEFAULT(c, attrname, flags, parsestr);                                          \
        CLASS_ATTR_PAINT(c, attrname, flags);                                                      \
    }
#define CLASS_ATTR_DEFAULT_SAVE_PAINT(c, attrname, flags, parsestr)                                \
    {                                                                                              \
        CLASS_ATTR_DEFAULT_SAVE(c, attrname, flags, parsestr);                                     \
        CLASS_ATTR_PAINT(c, attrname, flags);                                                      \
    }
#define CLASS_ATTR_DEFAULTNAME_PAINT(c, attrname, flags, parsestr)                                 \
    {                                                                                              \
        CLASS_ATTR_DEFAULTNAME(c, attrname, flags, parsestr);                                      \
        CLASS_ATTR_PAINT(c, attrname, flags);                                                      \
    }
#define CLASS_ATTR_DEFAULTNAME_SAVE_PAINT(c, attrname, flags, parsestr)                            \
    {                                                                                              \
        CLASS_ATTR_DEFAULTNAME_SAVE(c, attrname, flags, parsestr);                                 \
        CLASS_ATTR_PAINT(c, attrname, flags);                                                      \
    }
#define CLASS_ATTR_STYLE(c, attrname, flags, parsestr)                                             \
    CLASS_ATTR_ATTR_PARSE(c, attrname, "style", USESYM(symbol), flags, parsestr)
#define CLASS_ATTR_LABEL(c, attrname, flags, labelstr)                                             \
    CLASS_ATTR_ATTR_FORMAT(c, attrname, "label", USESYM(symbol), flags, "s", gensym_tr(labelstr))
#define CLASS_ATTR_STYLE_LABEL(c, attrname, flags, stylestr, labelstr)                             \
    {                                                                                              \
        CLASS_ATTR_STYLE(c, attrname, flags, stylestr);                                            \
        CLASS_ATTR_LABEL(c, attrname, flags, labelstr);                                            \
    }
#define CLASS_ATTR_CATEGORY(c, attrname, flags, parsestr)                                          \
    CLASS_ATTR_ATTR_PARSE(c, attrname, "category", USESYM(symbol), flags, str_tr(parsestr))
#define CLASS_ATTR_ORDER(c, attrname, flags, parsestr)                                             \
    CLASS_ATTR_ATTR_PARSE(c, attrname, "order", USESYM(long), flags, parsestr)
/* A menu of symbols: "enum" stores the chosen symbol, "enumindex" its position. */
#define CLASS_ATTR_ENUM(c, attrname, flags, parsestr)                                              \
    {                                                                                              \
        CLASS_ATTR_STYLE(c, attrname, flags, "enum");                                              \
        CLASS_ATTR_ATTR_PARSE(c, attrname, "enumvals", USESYM(atom), flags, parsestr);             \
    }
#define CLASS_ATTR_ENUMINDEX(c, attrname, flags, parsestr)                                         \
    {                                                                                              \
        CLASS_ATTR_STYLE(c, attrname, flags, "enumindex");                                         \
        CLASS_ATTR_ATTR_PARSE(c, attrname, "enumvals", USESYM(atom), flags, parsestr);             \
    }
#define MAXHOST_ENUMINDEX_ATOMS_(c, attrname, flags, count, ...)                                   \
    {                                                                                              \
        const char *maxhost_names_[count] = {__VA_ARGS__};                                         \
        t_atom maxhost_vals_[count];                                                               \
        long maxhost_i_;                                                                           \
        for (maxhost_i_ = 0; maxhost_i_ < (count); ++maxhost_i_)                                   \
            atom_setsym(maxhost_vals_ + maxhost_i_, gensym_tr(maxhost_names_[maxhost_i_]));        \
        CLASS_ATTR_STYLE(c, attrname, flags, "enumindex");                                         \
        CLASS_ATTR_ATTR_ATOMS(c, attrname, "enumvals", USESYM(atom), flags, (count),               \
                              maxhost_vals_);                                                      \
    }
#define CLASS_ATTR_ENUMINDEX2(c, attrname, flags, e1, e2)                                          \
    MAXHOST_ENUMINDEX_ATOMS_(c, attrname, flags, 2, e1, e2)
#define CLASS_ATTR_ENUMINDEX3(c, attrname, flags, e1, e2, e3)                                      \
    MAXHOST_ENUMINDEX_ATOMS_(c, attrname, flags, 3, e1, e2, e3)
#define CLASS_ATTR_ENUMINDEX4(c, attrname, flags, e1, e2, e3, e4)                                  \
    MAXHOST_ENUMINDEX_ATOMS_(c, attrname, flags, 4, e1, e2, e3, e4)
#define CLASS_ATTR_ENUMINDEX5(c, attrname, flags, e1, e2, e3, e4, e5)                              \
    MAXHOST_ENUMINDEX_ATOMS_(c, attrname, flags, 5, e1, e2, e3, e4, e5)
#define CLASS_ATTR_ENUMINDEX6(c, attrname, flags, e1, e2, e3, e4, e5, e6)                          \
    MAXHOST_ENUMINDEX_ATOMS_(c, attrname, flags, 6, e1, e2, e3, e4, e5, e6)
#define CLASS_ATTR_ENUMINDEX7(c, attrname, flags, e1, e2, e3, e4, e5, e6, e7)                      \
    MAXHOST_ENUMINDEX_ATOMS_(c, attrname, flags, 7, e1, e2, e3, e4, e5, e6, e7)

/* An attribute of a method (its description, say), set from parsed text. */
#define CLASS_METHOD_ATTR_PARSE(c, methodname, attrname, type, flags, parsestring)                 \
    {                                                                                              \
        t_object *maxhost_method_ = NULL;                                                          \
        t_hashtab *maxhost_methods_ = (t_hashtab *)class_extra_lookup((c), gensym("methods"));     \
        if (maxhost_methods_ && hashtab_lookup(maxhost_methods_, gensym(methodname),               \
                                               &maxhost_method_) == MAX_ERR_NONE)                  \
            object_addattr_parse(maxhost_method_, (attrname), (type), (flags), (parsestring));     \
    }

/* ---- aliases, versions, obsolete attributes ---- */
/* calls: object_clone and the obsolete accessors in src/attributes/attribute_new.cpp */
/* A second name for an attribute: a copy of it under aliasname, whose "alias" names the
 * first. */
#define CLASS_ATTR_ALIAS(c, attrname, aliasname)                                                   \
    {                                                                                              \
        t_object *maxhost_alias_ = object_clone(MAXHOST_THE_ATTR_(c, attrname));                   \
        if (maxhost_alias_) {                                                                      \
            object_method(maxhost_alias_, gensym("setname"), gensym(aliasname));                   \
            class_addattr((c), maxhost_alias_);                                                    \
            CLASS_ATTR_ATTR_PARSE(c, aliasname, "alias", USESYM(symbol), 0, attrname);             \
        }                                                                                          \
    }
/* An attribute kept for old patches only: made when the class has none of that name, marked
 * "obsolete" and "invisible". */
#define CLASS_ATTR_OBSOLETE(c, attrname, flags)                                                    \
    {                                                                                              \
        if (!MAXHOST_THE_ATTR_(c, attrname))                                                       \
            class_addattr((c), attribute_new((attrname), USESYM(atom), 0,                          \
                                             (method)object_attr_obsolete_getter,                  \
                                             (method)object_attr_obsolete_setter));                \
        CLASS_ATTR_ATTR_PARSE(c, attrname, "obsolete", USESYM(long), flags, "1");                  \
        CLASS_ATTR_ATTR_PARSE(c, attrname, "invisible", USESYM(long), flags, "1");                 \
    }
#define CLASS_ATTR_RENAMED(c, oldname, newname, flags)                                             \
    {                                                                                              \
        CLASS_ATTR_OBSOLETE(c, oldname, flags);                                                    \
        CLASS_ATTR_ATTR_PARSE(c, oldname, "renamed", USESYM(symbol), flags, newname);              \
    }
/* The version that brought the attribute ("8.1.0"). */
#define CLASS_ATTR_INTRODUCED(c, attrname, flags, versionstr)                                      \
    CLASS_ATTR_ATTR_PARSE(c, attrname, "introduced", USESYM(symbol), flags, str_tr(versionstr))

/* ---- sticky attribute-attributes ---- */
/* calls: class_sticky, class_sticky_clear in src/attributes/class_sticky.cpp */
/* Every attribute (or method) the class gains until the matching _CLEAR gets the
 * attribute-attribute name with the value parsed from parsestr. */
#define CLASS_STICKY_ATTR(c, name, flags, parsestr)                                                \
    class_sticky((c), gensym("sticky_attr"), gensym(name),                                         \
                 attribute_new_parse((name), NULL, (flags), (parsestr)))
#define CLASS_STICKY_ATTR_CLEAR(c, name)                                                           \
    class_sticky_clear((c), gensym("sticky_attr"), (name) ? gensym(name) : NULL)
#define CLASS_STICKY_CATEGORY(c, flags, name)                                                      \
    class_sticky((c), gensym("sticky_attr"), gensym("category"),                                   \
                 attribute_new_format("category", NULL, (flags), "s", gensym_tr(name)))
#define CLASS_STICKY_CATEGORY_CLEAR(c)                                                             \
    class_sticky_clear((c), gensym("sticky_attr"), gensym("category"))
#define CLASS_STICKY_METHOD(c, name, flags, parsestr)                                              \
    class_sticky((c), gensym("sticky_method"), gensym(name),                                       \
                 attribute_new_parse((name), NULL, (flags), (parsestr)))
#define CLASS_STICKY_METHOD_CLEAR(c, name)                                                         \
    class_sticky_clear((c), gensym("sticky_method"), (name) ? gensym(name) : NULL)

/* ---- attributes of one object ---- */
/* calls: src/attributes/object_attributes.cpp */
#define OBJ_ATTR_ATTR_PARSE(x, attrname, attrname2, type, flags, parsestr)                         \
    object_attr_addattr_parse((t_object *)(x), (attrname), (attrname2), (type), (flags), (parsestr))
#define OBJ_ATTR_DEFAULT(x, attrname, flags, parsestr)                                             \
    OBJ_ATTR_ATTR_PARSE(                                                                           \
        x, attrname, "default",                                                                    \
        (t_symbol *)object_method(object_attr_get((x), gensym(attrname)), USESYM(gettype)), flags, \
        parsestr)
#define OBJ_ATTR_SAVE(x, attrname, flags)                                                          \
    OBJ_ATTR_ATTR_PARSE(x, attrname, "save", USESYM(long), flags, "1")
#define OBJ_ATTR_DEFAULT_SAVE(x, attrname, flags, parsestr)                                        \
    {                                                                                              \
        OBJ_ATTR_DEFAULT(x, attrname, flags, parsestr);                                            \
        OBJ_ATTR_SAVE(x, attrname, flags);                                                         \
    }
#define OBJ_ATTR_LONG(x, attrname, flags, val)                                                     \
    object_addattr_format((t_object *)(x), (attrname), USESYM(long), (flags), "l", (val))
#define OBJ_ATTR_FLOAT(x, attrname, flags, val)                                                    \
    object_addattr_format((t_object *)(x), (attrname), USESYM(float32), (flags), "f", (val))
#define OBJ_ATTR_DOUBLE(x, attrname, flags, val)                                                   \
    object_addattr_format((t_object *)(x), (attrname), USESYM(float64), (flags), "f", (val))
#define OBJ_ATTR_SYM(x, attrname, flags, val)                                                      \
    object_addattr_format((t_object *)(x), (attrname), USESYM(symbol), (flags), "s", (val))

/* ---- more attribute kinds and attribute-attributes ---- */
/* calls: class_addattr, attr_offset_new, class_attr_addattr_parse, class_extra_*, as above */
#define CLASS_ATTR_INT32(c, attrname, flags, structname, structmember)                             \
    MAXHOST_ATTR_AT_(c, attrname, flags, int32, structname, structmember)
#define CLASS_ATTR_FILEPATH(c, attrname, flags, structname, structmember)                          \
    MAXHOST_ATTR_AT_(c, attrname, flags, filepath, structname, structmember)
/* An attribute at offset 0, for one whose accessors are added after (CLASS_ATTR_ACCESSORS). */
#define CLASS_ATTR_OFFSET_DUMMY(c, attrname, flags, typesym)                                       \
    class_addattr((c), attr_offset_new((attrname), (typesym), (flags), (method)0, (method)0, 0))
#define CLASS_ATTR_ATOMARRAY(c, attrname, flags) MAXHOST_ATTR_FLAG_(c, attrname, "atomarray", flags)
/* The value an old name's attribute had by default ("legacydefault"), and which attribute took
 * its place: kept in the class's "legacydefaults" table, old name to new name. */
#define CLASS_ATTR_LEGACYDEFAULT(c, legacyattrname, newattrname, flags, parsestr)                  \
    {                                                                                              \
        t_hashtab *maxhost_legacy_;                                                                \
        MAXHOST_ATTR_OWN_TYPE_(c, legacyattrname, "legacydefault", flags, parsestr);               \
        maxhost_legacy_ = (t_hashtab *)class_extra_lookup((c), gensym("legacydefaults"));          \
        if (!maxhost_legacy_) {                                                                    \
            maxhost_legacy_ = hashtab_new(0);                                                      \
            hashtab_flags(maxhost_legacy_, OBJ_FLAG_DATA);                                         \
            class_extra_store((c), gensym("legacydefaults"), (t_object *)maxhost_legacy_);         \
        }                                                                                          \
        hashtab_store(maxhost_legacy_, gensym(legacyattrname), (t_object *)gensym(newattrname));   \
    }

/* ---- obsolete, renamed and new methods ---- */
/* calls: class_extra_lookup in src/objects/method_objects.cpp, object_method_obsolete in
 * src/messages/method_call_forms.cpp */
/* A message kept for old patches: given object_method_obsolete when the class has no method of
 * that name, marked "obsolete" and "invisible". */
#define CLASS_METHOD_OBSOLETE(c, methodname, flags)                                                \
    {                                                                                              \
        if (!class_method((c), gensym(methodname)))                                                \
            class_addmethod((c), (method)object_method_obsolete, (methodname), A_GIMME, 0);        \
        CLASS_METHOD_ATTR_PARSE(c, methodname, "invisible", USESYM(long), flags, "1");             \
        CLASS_METHOD_ATTR_PARSE(c, methodname, "obsolete", USESYM(long), flags, "1");              \
    }
#define CLASS_METHOD_RENAMED(c, oldname, newname, flags)                                           \
    {                                                                                              \
        CLASS_METHOD_OBSOLETE(c, oldname, flags);                                                  \
        CLASS_METHOD_ATTR_PARSE(c, oldname, "renamed", USESYM(symbol), flags, newname);            \
    }
#define CLASS_METHOD_INTRODUCED(c, methodname, flags, versionstr)                                  \
    CLASS_METHOD_ATTR_PARSE(c, methodname, "introduced", USESYM(symbol), flags, str_tr(versionstr))

/* ---- attributes named after their field ---- */
#define STRUCT_ATTR_CHAR(c, flags, structname, structmember)                                       \
    CLASS_ATTR_CHAR(c, #structmember, flags, structname, structmember)
#define STRUCT_ATTR_LONG(c, flags, structname, structmember)                                       \
    CLASS_ATTR_LONG(c, #structmember, flags, structname, structmember)
#define STRUCT_ATTR_ATOM_LONG(c, flags, structname, structmember)                                  \
    CLASS_ATTR_ATOM_LONG(c, #structmember, flags, structname, structmember)
#define STRUCT_ATTR_FLOAT(c, flags, structname, structmember)                                      \
    CLASS_ATTR_FLOAT(c, #structmember, flags, structname, structmember)
#define STRUCT_ATTR_DOUBLE(c, flags, structname, structmember)                                     \
    CLASS_ATTR_DOUBLE(c, #structmember, flags, structname, structmember)
#define STRUCT_ATTR_SYM(c, flags, structname, structmember)                                        \
    CLASS_ATTR_SYM(c, #structmember, flags, structname, structmember)
#define STRUCT_ATTR_ATOM(c, flags, structname, structmember)                                       \
    CLASS_ATTR_ATOM(c, #structmember, flags, structname, structmember)
#define STRUCT_ATTR_OBJ(c, flags, structname, structmember)                                        \
    CLASS_ATTR_OBJ(c, #structmember, flags, structname, structmember)
#define STRUCT_ATTR_CHAR_ARRAY(c, flags, structname, structmember, size)                           \
    CLASS_ATTR_CHAR_ARRAY(c, #structmember, flags, structname, structmember, size)
#define STRUCT_ATTR_LONG_ARRAY(c, flags, structname, structmember, size)                           \
    CLASS_ATTR_LONG_ARRAY(c, #structmember, flags, structname, structmember, size)
#define STRUCT_ATTR_FLOAT_ARRAY(c, flags, structname, structmember, size)                          \
    CLASS_ATTR_FLOAT_ARRAY(c, #structmember, flags, structname, structmember, size)
#define STRUCT_ATTR_DOUBLE_ARRAY(c, flags, structname, structmember, size)                         \
    CLASS_ATTR_DOUBLE_ARRAY(c, #structmember, flags, structname, structmember, size)
#define STRUCT_ATTR_SYM_ARRAY(c, flags, structname, structmember, size)                            \
    CLASS_ATTR_SYM_ARRAY(c, #structmember, flags, structname, structmember, size)
#define STRUCT_ATTR_ATOM_ARRAY(c, flags, structname, structmember, size)                           \
    CLASS_ATTR_ATOM_ARRAY(c, #structmember, flags, structname, structmember, size)
#define STRUCT_ATTR_OBJ_ARRAY(c, flags, structname, structmember, size)                            \
    CLASS_ATTR_OBJ_ARRAY(c, #structmember, flags, structname, structmember, size)
#define STRUCT_ATTR_CHAR_VARSIZE(c, flags, structname, structmember, sizemember, maxsize)          \
    CLASS_ATTR_CHAR_VARSIZE(c, #structmember, flags, structname, structmember, sizemember, maxsize)
#define STRUCT_ATTR_LONG_VARSIZE(c, flags, structname, structmember, sizemember, maxsize)          \
    CLASS_ATTR_LONG_VARSIZE(c, #structmember, flags, structname, structmember, sizemember, maxsize)
#define STRUCT_ATTR_FLOAT_VARSIZE(c, flags, structname, structmember, sizemember, maxsize)         \
    CLASS_ATTR_FLOAT_VARSIZE(c, #structmember, flags, structname, structmember, sizemember, maxsize)
#define STRUCT_ATTR_DOUBLE_VARSIZE(c, flags, structname, structmember, sizemember, maxsize)        \
    CLASS_ATTR_DOUBLE_VARSIZE(c, #structmember, flags, structname, structmember, sizemember,       \
                              maxsize)
#define STRUCT_ATTR_SYM_VARSIZE(c, flags, structname, structmember, sizemember, maxsize)           \
    CLASS_ATTR_SYM_VARSIZE(c, #structmember, flags, structname, structmember, sizemember, maxsize)
#define STRUCT_ATTR_ATOM_VARSIZE(c, flags, structname, structmember, sizemember, maxsize)          \
    CLASS_ATTR_ATOM_VARSIZE(c, #structmember, flags, structname, structmember, sizemember, maxsize)
#define STRUCT_ATTR_OBJ_VARSIZE(c, flags, structname, structmember, sizemember, maxsize)           \
    CLASS_ATTR_OBJ_VARSIZE(c, #structmember, flags, structname, structmember, sizemember, maxsize)

/* ---- class attributes holding one value for the class ---- */
/* calls: class_addattr_* in src/attributes/attribute_forms.cpp */
#define STATIC_ATTR_ATOMS class_addattr_atoms
#define STATIC_ATTR_PARSE class_addattr_parse
#define STATIC_ATTR_FORMAT class_addattr_format
#define STATIC_ATTR_CHAR(c, attrname, flags, val)                                                  \
    STATIC_ATTR_FORMAT(c, attrname, USESYM(char), flags, "c", val)
#define STATIC_ATTR_LONG(c, attrname, flags, val)                                                  \
    STATIC_ATTR_FORMAT(c, attrname, USESYM(long), flags, "l", val)
#define STATIC_ATTR_FLOAT(c, attrname, flags, val)                                                 \
    STATIC_ATTR_FORMAT(c, attrname, USESYM(float32), flags, "f", val)
#define STATIC_ATTR_DOUBLE(c, attrname, flags, val)                                                \
    STATIC_ATTR_FORMAT(c, attrname, USESYM(float64), flags, "d", val)
#define STATIC_ATTR_SYM(c, attrname, flags, val)                                                   \
    STATIC_ATTR_FORMAT(c, attrname, USESYM(symbol), flags, "s", val)
#define STATIC_ATTR_ATOM(c, attrname, flags, val)                                                  \
    STATIC_ATTR_FORMAT(c, attrname, USESYM(atom), flags, "a", val)
#define STATIC_ATTR_OBJ(c, attrname, flags, val)                                                   \
    STATIC_ATTR_FORMAT(c, attrname, USESYM(object), flags, "o", val)
#define STATIC_ATTR_CHAR_ARRAY(c, attrname, flags, count, vals)                                    \
    STATIC_ATTR_FORMAT(c, attrname, USESYM(char), flags, "C", count, vals)
#define STATIC_ATTR_LONG_ARRAY(c, attrname, flags, count, vals)                                    \
    STATIC_ATTR_FORMAT(c, attrname, USESYM(long), flags, "L", count, vals)
#define STATIC_ATTR_FLOAT_ARRAY(c, attrname, flags, count, vals)                                   \
    STATIC_ATTR_FORMAT(c, attrname, USESYM(float32), flags, "F", count, vals)
#define STATIC_ATTR_DOUBLE_ARRAY(c, attrname, flags, count, vals)                                  \
    STATIC_ATTR_FORMAT(c, attrname, USESYM(float64), flags, "D", count, vals)
#define STATIC_ATTR_SYM_ARRAY(c, attrname, flags, count, vals)                                     \
    STATIC_ATTR_FORMAT(c, attrname, USESYM(symbol), flags, "S", count, vals)
#define STATIC_ATTR_ATOM_ARRAY STATIC_ATTR_ATOMS
#define STATIC_ATTR_OBJ_ARRAY(c, attrname, flags, count, vals)                                     \
    STATIC_ATTR_FORMAT(c, attrname, USESYM(object), flags, "O", count, vals)

/* ---- more attributes of one object ---- */
#define OBJ_ATTR_ATOMS object_addattr_atoms
#define OBJ_ATTR_PARSE object_addattr_parse
#define OBJ_ATTR_FORMAT object_addattr_format
#define OBJ_ATTR_ATTR_ATOMS object_attr_addattr_atoms
#define OBJ_ATTR_ATTR_FORMAT object_attr_addattr_format
#define OBJ_ATTR_CHAR(x, attrname, flags, val)                                                     \
    object_addattr_format((t_object *)(x), (attrname), USESYM(char), (flags), "l", (long)(val))
#define OBJ_ATTR_ATOM(x, attrname, flags, val)                                                     \
    object_addattr_format((t_object *)(x), (attrname), USESYM(atom), (flags), "a", (val))
#define OBJ_ATTR_OBJ(x, attrname, flags, val)                                                      \
    object_addattr_format((t_object *)(x), (attrname), USESYM(object), (flags), "o", (val))
/* The arrays: a count of values, then the values, as atoms first. */
#define MAXHOST_OBJ_ATTR_ARRAY_(x, attrname, type, flags, fmt, count, vals)                        \
    {                                                                                              \
        long maxhost_ac_ = 0;                                                                      \
        t_atom *maxhost_av_ = NULL;                                                                \
        if (atom_setformat(&maxhost_ac_, &maxhost_av_, fmt, (long)(count), (vals)) ==              \
            MAX_ERR_NONE)                                                                          \
            object_addattr_atoms((t_object *)(x), (attrname), USESYM(type), (flags), maxhost_ac_,  \
                                 maxhost_av_);                                                     \
        if (maxhost_av_)                                                                           \
            sysmem_freeptr(maxhost_av_);                                                           \
    }
#define OBJ_ATTR_CHAR_ARRAY(x, attrname, flags, count, vals)                                       \
    MAXHOST_OBJ_ATTR_ARRAY_(x, attrname, char, flags, "C", count, vals)
#define OBJ_ATTR_LONG_ARRAY(x, attrname, flags, count, vals)                                       \
    MAXHOST_OBJ_ATTR_ARRAY_(x, attrname, long, flags, "L", count, vals)
#define OBJ_ATTR_FLOAT_ARRAY(x, attrname, flags, count, vals)                                      \
    MAXHOST_OBJ_ATTR_ARRAY_(x, attrname, float32, flags, "F", count, vals)
#define OBJ_ATTR_DOUBLE_ARRAY(x, attrname, flags, count, vals)                                     \
    MAXHOST_OBJ_ATTR_ARRAY_(x, attrname, float64, flags, "D", count, vals)
#define OBJ_ATTR_SYM_ARRAY(x, attrname, flags, count, vals)                                        \
    MAXHOST_OBJ_ATTR_ARRAY_(x, attrname, symbol, flags, "S", count, vals)
#define OBJ_ATTR_ATOM_ARRAY(x, attrname, flags, count, vals)                                       \
    object_addattr_atoms((t_object *)(x), (attrname), USESYM(atom), (flags), (count), (vals))
#define OBJ_ATTR_OBJ_ARRAY(x, attrname, flags, count, vals)                                        \
    MAXHOST_OBJ_ATTR_ARRAY_(x, attrname, object, flags, "O", count, vals)

/* A message from text to the object, its first word the selector, as a message box sends it. */
#define OB_MSG(x, p) object_method_parse((t_object *)(x), NULL, (p), NULL);

/* ---- room for atoms in a function: av2 and ac2 ---- */
/* Atoms one call holds at most, and those kept on the stack before memory is asked for. */
#define OBEX_UTIL_MAX_ATOM_GETBYTES 1048576
#define OBEX_UTIL_MAX_ATOM_STATIC 2048
/* _STATIC: on the stack, at most OBEX_UTIL_MAX_ATOM_STATIC; _DYN: always from memory; _COMBO
 * (the plain names): on the stack when ac fits, else from memory. The _VAR forms start empty for
 * a call that fills av2 and ac2 itself. */
#define OBEX_UTIL_ATOM_SETUP_VAR_STATIC                                                            \
    t_atom atemp[OBEX_UTIL_MAX_ATOM_STATIC];                                                       \
    t_atom *av2 = atemp;                                                                           \
    long ac2 = OBEX_UTIL_MAX_ATOM_STATIC;
#define OBEX_UTIL_ATOM_CLEANUP_VAR_STATIC
#define OBEX_UTIL_ATOM_SETUP_ARRAY_STATIC(ac)                                                      \
    t_atom atemp[OBEX_UTIL_MAX_ATOM_STATIC];                                                       \
    t_atom *av2 = atemp;                                                                           \
    long ac2 = MIN((ac), OBEX_UTIL_MAX_ATOM_STATIC);
#define OBEX_UTIL_ATOM_CLEANUP_ARRAY_STATIC(ac)
#define OBEX_UTIL_ATOM_SETUP_VAR_DYN                                                               \
    t_atom *av2 = NULL;                                                                            \
    long ac2 = 0;
#define OBEX_UTIL_ATOM_CLEANUP_VAR_DYN                                                             \
    if (ac2 && av2)                                                                                \
        sysmem_freeptr(av2);
#define OBEX_UTIL_ATOM_SETUP_ARRAY_DYN(ac)                                                         \
    long ac2 = (ac);                                                                               \
    t_atom *av2 = (t_atom *)sysmem_newptr((t_ptr_size)(sizeof(t_atom) * ac2));
#define OBEX_UTIL_ATOM_CLEANUP_ARRAY_DYN(ac)                                                       \
    if (ac2 && av2)                                                                                \
        sysmem_freeptr(av2);
#define OBEX_UTIL_ATOM_SETUP_VAR_COMBO OBEX_UTIL_ATOM_SETUP_VAR_DYN
#define OBEX_UTIL_ATOM_CLEANUP_VAR_COMBO OBEX_UTIL_ATOM_CLEANUP_VAR_DYN
#define OBEX_UTIL_ATOM_SETUP_ARRAY_COMBO(ac)                                                       \
    t_atom atemp[OBEX_UTIL_MAX_ATOM_STATIC];                                                       \
    t_atom *av2 = atemp;                                                                           \
    long ac2 = MIN((ac), OBEX_UTIL_MAX_ATOM_STATIC);                                               \
    long usestatic = 1;                                                                            \
    if ((ac) > OBEX_UTIL_MAX_ATOM_STATIC) {                                                        \
        usestatic = 0;                                                                             \
        ac2 = (ac);                                                                                \
        av2 = (t_atom *)sysmem_newptr((t_ptr_size)(sizeof(t_atom) * ac2));                         \
    }
#define OBEX_UTIL_ATOM_CLEANUP_ARRAY_COMBO(ac)                                                     \
    if (!usestatic && ac2 && av2)                                                                  \
        sysmem_freeptr(av2);
#define OBEX_UTIL_ATOM_SETUP_VAR OBEX_UTIL_ATOM_SETUP_VAR_COMBO
#define OBEX_UTIL_ATOM_CLEANUP_VAR OBEX_UTIL_ATOM_CLEANUP_VAR_COMBO
#define OBEX_UTIL_ATOM_SETUP_ARRAY OBEX_UTIL_ATOM_SETUP_ARRAY_COMBO
#define OBEX_UTIL_ATOM_CLEANUP_ARRAY OBEX_UTIL_ATOM_CLEANUP_ARRAY_COMBO

#endif /* MAXHOST_TYPES_FROM_PLATFORM */

#endif
