// Attributes, attribute-attributes and objects made or set from the forms the utility calls
// take: atoms, parsed text, a format, a binbuf, another object's value or attribute
// (attribute_new_atoms, class_addattr_parse, object_attr_setformat, object_new_parse ...).
#include "attributes/attributes.h"
#include "attributes/object_attributes.h"

#include "ext_obex_util.h"

#include <cstdarg>
#include <new>
#include <vector>

namespace {

// Atoms a filler handed out in a new array, as a vector; the array is freed.
struct HeldAtoms {
    // The filler writes the count and the array through the addresses of these two fields. Both
    // start empty, so a filler that fails before handing anything out leaves nothing to free.
    long ac = 0;
    t_atom *av = nullptr;
    // The filler's result travels with its atoms. The ...Held helpers look at it before they touch
    // ac and av.
    t_max_err err = MAX_ERR_NONE;
    HeldAtoms() = default;
    // A copy would hold the same av, and both destructors would free it.
    HeldAtoms(const HeldAtoms &) = delete;
    HeldAtoms &operator=(const HeldAtoms &) = delete;
    // Runs on every way out of the function that declares the holder, also when the filler
    // reported an error after it had already handed out an array.
    ~HeldAtoms() {
        if (av)
            sysmem_freeptr(av);
    }
};

// Makes the attribute first and then stores the atoms in it. The result belongs to the caller;
// NULL stands for bad arguments, a failed creation and a failed store alike.
t_object *attributeFromAtoms(const char *name, t_symbol *type, long flags, long ac,
                             const t_atom *av) {
    // A count of 0 with a null array passes and gives an attribute set from no atoms; a count of 2
    // with a null array, or a count of -1, is refused.
    if (ac < 0 || (ac > 0 && !av))
        return nullptr;
    // A null name is not refused here, so callers that need one check it themselves before the
    // call.
    t_object *attr = maxhost::newDynamicAttribute(gensym(name ? name : ""), type, flags);
    if (!attr)
        return nullptr;
    // Until this function returns, nobody else knows the new attribute, so a failed store has to
    // free it here.
    if (maxhost::attrStoreAtoms(maxhost::attrData(attr), ac, av) != MAX_ERR_NONE) {
        object_free(attr);
        return nullptr;
    }
    return attr;
}

// The array in held is freed when the calling function returns, so the attribute has to have
// stored its value by the end of this call.
t_object *attributeFromHeld(const char *name, t_symbol *type, long flags, const HeldAtoms &held) {
    return held.err == MAX_ERR_NONE ? attributeFromAtoms(name, type, flags, held.ac, held.av)
                                    : nullptr;
}

// A class attribute that holds its own value: one value for the class, as the attribute object
// is the class's.
t_max_err addClassAttribute(t_class *c, t_object *attr) {
    // NULL comes from a maker that failed. Its reason is lost by then, so a bad count, a failed
    // conversion and a lack of memory all end as MAX_ERR_GENERIC.
    if (!attr)
        return MAX_ERR_GENERIC;
    // This function takes attr over: once added it is the class's, and when adding fails it is
    // freed below. Callers must not free it in either case.
    const t_max_err err = class_addattr(c, attr);
    if (err != MAX_ERR_NONE)
        object_free(attr);
    return err;
}

t_max_err setAttrAttr(t_object *attr, const char *attrname2, t_symbol *type, long flags, long ac,
                      const t_atom *av) {
    // Tested before the arguments, so a failed lookup by the caller is answered with
    // MAX_ERR_GENERIC even when attrname2 or the atoms are bad too.
    if (!attr)
        return MAX_ERR_GENERIC;
    if (!attrname2 || ac < 0 || (ac > 0 && !av))
        return MAX_ERR_INVALID_PTR;
    // The vector may throw, and the callers are extern "C" functions, so the exception is turned
    // into an error code here. The count test above keeps the range valid: null with 0 gives an
    // empty vector.
    try {
        std::vector<t_atom> atoms(av, av + ac);
        return maxhost::setAttributeAttribute(attr, attrname2, type, flags, atoms);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
}

// A failed conversion leaves x untouched and hands back the filler's own error, not a general one.
t_max_err setFromHeld(t_object *x, t_symbol *s, const HeldAtoms &held) {
    return held.err == MAX_ERR_NONE ? object_attr_setvalueof(x, s, held.ac, held.av) : held.err;
}

// NULL means either that the conversion failed, in which case no object was tried, or that
// object_new_typed made none.
void *newFromHeld(t_symbol *name_space, t_symbol *classname, const HeldAtoms &held) {
    return held.err == MAX_ERR_NONE ? object_new_typed(name_space, classname, held.ac, held.av)
                                    : nullptr;
}

// An attribute-attribute object added whole: it becomes an attribute of the attribute object.
t_max_err addAttrAttrObject(t_object *attr, t_object *attrattr) {
    if (!attr)
        return MAX_ERR_GENERIC;
    // An object with no attribute state behind it cannot serve as an attribute-attribute and is
    // turned away before attr changes.
    if (!maxhost::attrData(attrattr))
        return MAX_ERR_INVALID_PTR;
    // Unlike addClassAttribute, a failure here does not free attrattr; it stays with the caller.
    return object_addattr(attr, attrattr);
}

} // namespace

extern "C" {

t_object *attribute_new_atoms(const char *attrname, t_symbol *type, long flags, long ac,
                              t_atom *av) {
    return attributeFromAtoms(attrname, type, flags, ac, av);
}

t_object *attribute_new_binbuf(const char *attrname, t_symbol *type, long flags, void *buf) {
    HeldAtoms held;
    held.err = atom_setbinbuf(&held.ac, &held.av, buf);
    return attributeFromHeld(attrname, type, flags, held);
}

t_object *attribute_new_objval(const char *attrname, t_symbol *type, long flags, t_object *obj) {
    HeldAtoms held;
    held.err = atom_setobjval(&held.ac, &held.av, obj);
    return attributeFromHeld(attrname, type, flags, held);
}

// Two names are in play: objattrname is read on obj, attrname is what the new attribute is called.
t_object *attribute_new_attrval(const char *attrname, t_symbol *type, long flags,
                                t_symbol *objattrname, t_object *obj) {
    HeldAtoms held;
    held.err = atom_setattrval(&held.ac, &held.av, objattrname, obj);
    return attributeFromHeld(attrname, type, flags, held);
}

t_max_err class_addattr_atoms(t_class *c, const char *attrname, t_symbol *type, long flags, long ac,
                              t_atom *av) {
    // The name is tested here because attributeFromAtoms accepts a null one. A bad count is left
    // to it: -1 gives NULL there and so MAX_ERR_GENERIC, where object_addattr_atoms answers
    // MAX_ERR_INVALID_PTR.
    if (!c || !attrname)
        return MAX_ERR_INVALID_PTR;
    return addClassAttribute(c, attributeFromAtoms(attrname, type, flags, ac, av));
}

t_max_err class_addattr_parse(t_class *c, const char *attrname, t_symbol *type, long flags,
                              const char *parsestr) {
    if (!c || !attrname)
        return MAX_ERR_INVALID_PTR;
    return addClassAttribute(c, attribute_new_parse(attrname, type, flags, parsestr));
}

t_max_err class_addattr_format(t_class *c, const char *attrname, t_symbol *type, long flags,
                               const char *fmt, ...) {
    if (!c || !attrname || !fmt)
        return MAX_ERR_INVALID_PTR;
    HeldAtoms held;
    va_list args;
    va_start(args, fmt);
    held.err = atom_setformat_va(&held.ac, &held.av, fmt, args);
    // Closed before the result is looked at, so no return can skip it.
    va_end(args);
    return addClassAttribute(c, attributeFromHeld(attrname, type, flags, held));
}

t_max_err object_addattr_atoms(t_object *x, const char *attrname, t_symbol *type, long flags,
                               long ac, t_atom *av) {
    if (!x || !attrname || ac < 0 || (ac > 0 && !av))
        return MAX_ERR_INVALID_PTR;
    try {
        std::vector<t_atom> atoms(av, av + ac);
        return maxhost::setOwnFromAtoms(x, attrname, type, flags, atoms);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
}

t_max_err class_attr_addattr(t_class *c, t_symbol *attrname, t_object *attr) {
    if (!c || !attrname)
        return MAX_ERR_INVALID_PTR;
    return addAttrAttrObject(static_cast<t_object *>(class_attr_get(c, attrname)), attr);
}

// The attribute found may be the class's own, shared by its instances. Call
// object_attr_enforcelocal first when the addition should stay with x, as object_attr_setdisabled
// does before object_attr_addattr_atoms.
t_max_err object_attr_addattr(t_object *x, t_symbol *attrname, t_object *attr) {
    if (!x || !attrname)
        return MAX_ERR_INVALID_PTR;
    return addAttrAttrObject(static_cast<t_object *>(object_attr_get(x, attrname)), attr);
}

t_max_err object_attr_addattr_atoms(t_object *x, const char *attrname, const char *attrname2,
                                    t_symbol *type, long flags, long ac, t_atom *av) {
    if (!x || !attrname)
        return MAX_ERR_INVALID_PTR;
    return setAttrAttr(static_cast<t_object *>(object_attr_get(x, gensym(attrname))), attrname2,
                       type, flags, ac, av);
}

t_max_err object_attr_addattr_format(t_object *x, const char *attrname, const char *attrname2,
                                     t_symbol *type, long flags, const char *fmt, ...) {
    if (!x || !attrname || !fmt)
        return MAX_ERR_INVALID_PTR;
    HeldAtoms held;
    va_list args;
    va_start(args, fmt);
    held.err = atom_setformat_va(&held.ac, &held.av, fmt, args);
    va_end(args);
    // A format that fails is reported before the attribute is looked up, so its error wins over
    // that of a missing attribute.
    if (held.err != MAX_ERR_NONE)
        return held.err;
    return setAttrAttr(static_cast<t_object *>(object_attr_get(x, gensym(attrname))), attrname2,
                       type, flags, held.ac, held.av);
}

// An attribute-attribute (attrname2 of attrname); NULL when either is missing.
t_object *object_attr_attr_get(t_object *x, t_symbol *attrname, t_symbol *attrname2) {
    // An attribute is itself an object with attributes, so the same lookup serves twice: attrname
    // on x, then attrname2 on what was found.
    t_object *attr = x ? static_cast<t_object *>(object_attr_get(x, attrname)) : nullptr;
    return attr ? static_cast<t_object *>(object_attr_get(attr, attrname2)) : nullptr;
}

t_max_err object_attr_attr_getvalueof(t_object *x, t_symbol *attrname, t_symbol *attrname2,
                                      long *argc, t_atom **argv) {
    t_object *attr = x ? static_cast<t_object *>(object_attr_get(x, attrname)) : nullptr;
    if (!attr) {
        // The count is cleared so that a caller who ignores the error reads no atoms. argv is left
        // as it was.
        if (argc)
            *argc = 0;
        return MAX_ERR_GENERIC;
    }
    return object_attr_getvalueof(attr, attrname2, argc, argv);
}

t_max_err object_attr_attr_setvalueof(t_object *x, t_symbol *attrname, t_symbol *attrname2,
                                      long argc, t_atom *argv) {
    t_object *attr = x ? static_cast<t_object *>(object_attr_get(x, attrname)) : nullptr;
    return attr ? object_attr_setvalueof(attr, attrname2, argc, argv) : t_max_err(MAX_ERR_GENERIC);
}

t_object *class_attr_attr_get(t_class *c, t_symbol *attrname, t_symbol *attrname2) {
    t_object *attr = c ? static_cast<t_object *>(class_attr_get(c, attrname)) : nullptr;
    // Only the first step asks the class. What it finds is an object, so the second step is the
    // object lookup.
    return attr ? static_cast<t_object *>(object_attr_get(attr, attrname2)) : nullptr;
}

t_max_err class_attr_attr_getvalueof(t_class *c, t_symbol *attrname, t_symbol *attrname2,
                                     long *argc, t_atom **argv) {
    t_object *attr = c ? static_cast<t_object *>(class_attr_get(c, attrname)) : nullptr;
    if (!attr) {
        if (argc)
            *argc = 0;
        return MAX_ERR_GENERIC;
    }
    return object_attr_getvalueof(attr, attrname2, argc, argv);
}

// The value changes on the class's attribute object, so it changes for each instance that has no
// copy of its own.
t_max_err class_attr_attr_setvalueof(t_class *c, t_symbol *attrname, t_symbol *attrname2, long argc,
                                     t_atom *argv) {
    t_object *attr = c ? static_cast<t_object *>(class_attr_get(c, attrname)) : nullptr;
    return attr ? object_attr_setvalueof(attr, attrname2, argc, argv) : t_max_err(MAX_ERR_GENERIC);
}

t_max_err object_attr_setparse(t_object *x, t_symbol *s, const char *parsestr) {
    HeldAtoms held;
    held.err = atom_setparse(&held.ac, &held.av, parsestr);
    return setFromHeld(x, s, held);
}

t_max_err object_attr_setformat(t_object *x, t_symbol *s, const char *fmt, ...) {
    HeldAtoms held;
    va_list args;
    va_start(args, fmt);
    held.err = atom_setformat_va(&held.ac, &held.av, fmt, args);
    va_end(args);
    return setFromHeld(x, s, held);
}

t_max_err object_attr_setbinbuf(t_object *x, t_symbol *s, void *buf) {
    HeldAtoms held;
    held.err = atom_setbinbuf(&held.ac, &held.av, buf);
    return setFromHeld(x, s, held);
}

t_max_err object_attr_setobjval(t_object *x, t_symbol *s, t_object *obj) {
    HeldAtoms held;
    held.err = atom_setobjval(&held.ac, &held.av, obj);
    return setFromHeld(x, s, held);
}

// s is the attribute written on x, attrname the one read on obj. The value is held in its own
// array before the write starts, so x and obj may be the same object.
t_max_err object_attr_setattrval(t_object *x, t_symbol *s, t_symbol *attrname, t_object *obj) {
    HeldAtoms held;
    held.err = atom_setattrval(&held.ac, &held.av, attrname, obj);
    return setFromHeld(x, s, held);
}

void *object_new_parse(t_symbol *name_space, t_symbol *classname, const char *parsestr) {
    HeldAtoms held;
    held.err = atom_setparse(&held.ac, &held.av, parsestr);
    // The atoms become the arguments of the new object: the text "440 0.5" arrives as two of them.
    return newFromHeld(name_space, classname, held);
}

void *object_new_format(t_symbol *name_space, t_symbol *classname, const char *fmt, ...) {
    HeldAtoms held;
    va_list args;
    va_start(args, fmt);
    held.err = atom_setformat_va(&held.ac, &held.av, fmt, args);
    va_end(args);
    return newFromHeld(name_space, classname, held);
}

void *object_new_binbuf(t_symbol *name_space, t_symbol *classname, void *buf) {
    HeldAtoms held;
    held.err = atom_setbinbuf(&held.ac, &held.av, buf);
    return newFromHeld(name_space, classname, held);
}

void *object_new_objval(t_symbol *name_space, t_symbol *classname, t_object *obj) {
    HeldAtoms held;
    held.err = atom_setobjval(&held.ac, &held.av, obj);
    return newFromHeld(name_space, classname, held);
}

void *object_new_attrval(t_symbol *name_space, t_symbol *classname, t_symbol *objattrname,
                         t_object *obj) {
    HeldAtoms held;
    // Reads the attribute's current value once; the new object gets those atoms as arguments and
    // no tie to obj is made here.
    held.err = atom_setattrval(&held.ac, &held.av, objattrname, obj);
    return newFromHeld(name_space, classname, held);
}

} // extern "C"
