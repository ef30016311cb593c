// The attributes of an object: lookup, values, names, and attributes added to one object.
#include "atoms/atom_parse.h"
#include "attributes/attribute_values.h"
#include "attributes/attributes.h"
#include "attributes/object_attributes.h"
#include "objects/object_model.h"
#include "objects/patch_box_record.h"
#include "objects/objects.h"
#include "objects/registration.h"
#include "attributes/box_attribute_record.h"

#include "maxhost/host.h"

#include "ext_obex_util.h"

#include <cstdarg>
#include <cstring>
#include <new>

namespace maxhost {

// Finds attributes by name, reads and sets their values, and adds new ones to an object, or to
// another attribute. Lookups ask the object's own list first and its class second, and may find a
// box attribute whose value still sits in the object's record with no attribute object behind it.
// Reads answer such a value from the record; sets make the attribute object only when the record
// cannot take the change. Calls that add from text, a format or atoms gather a vector first, then
// pass through setOwnFromAtoms and addOwnAttribute.
AttributeRef lookupAttribute(t_object *x, t_symbol *name) {
    AttributeRef ref;
    maxhost::ObjectState *h = x && name ? hostOf(x) : nullptr;
    if (!h)
        return ref;
    const std::size_t place = h->attributes.place(name);
    if (place != AttributeList::npos) {
        ref.attr = h->attributes.order[place];
        // An empty slot plus a box record means a box attribute not made yet. Its place is kept so
        // that makeBoxAttributeObject can be given the slot without a second search.
        if (!ref.attr && h->boxRecord) {
            ref.boxIndex = boxAttributeIndex(name);
            ref.place = place;
        }
        // A name in the own list ends the search even if its slot gave nothing, so an own entry
        // hides a class attribute of that name.
        return ref;
    }
    if (h->cls)
        ref.attr = h->cls->c_data->attributes.find(name);
    return ref;
}

long attributeFlags(const AttributeRef &ref) {
    maxhost::AttributeState *d = attrData(ref.attr);
    return d ? d->flags : 0;
}

namespace {

// Own attributes first, then the class's; a box attribute not made yet is made now.
t_object *findAttribute(t_object *x, t_symbol *name) {
    const AttributeRef ref = lookupAttribute(x, name);
    // Only a box attribute without an object goes past this line. A caller that just needs the
    // value should use lookupAttribute, which leaves x unchanged.
    if (ref.attr || ref.boxIndex < 0)
        return ref.attr;
    return makeBoxAttributeObject(x, ref.place);
}

// On an error attr is still the caller's to free, as setOwnFromAtoms does.
t_max_err addOwnAttribute(t_object *x, t_object *attr) {
    maxhost::AttributeState *d = attrData(attr);
    if (!x || !maxhost::hostOf(x) || !d)
        return MAX_ERR_INVALID_PTR;
    auto &list = maxhost::hostOf(x)->attributes;
    try {
        const std::size_t place = list.place(d->name);
        if (place != AttributeList::npos) {
            // Adding an attribute again replaces the old one (or a box attribute not made yet)
            // in its place.
            t_object *old = list.order[place];
            // The slot takes the new object before the old one is freed, so a lookup made during
            // object_free cannot find the one being destroyed.
            list.order[place] = attr;
            if (old)
                object_free(old);
        } else {
            list.add(d->name, attr);
        }
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    // Messages of that name now set it instead of going to "anything".
    maxhost::forgetAnythingAlias(x);
    maxhost::giveObjectStickies(x, attr);
    return MAX_ERR_NONE;
}

} // namespace

// Reads the values of a format: one letter per value, l long, f double, s symbol, o object,
// a a pointer to one atom.
// The format tokens of atom_setformat (atoms/atom_format.cpp), so that every call taking a
// format reads the same ones. Throws std::bad_alloc; a format it refuses gives no atoms.
std::vector<t_atom> formatAtoms(const char *fmt, va_list args) {
    long ac = 0;
    t_atom *av = nullptr;
    if (!fmt || atom_setformat_va(&ac, &av, fmt, args) != MAX_ERR_NONE)
        return {};
    std::vector<t_atom> atoms;
    // The copy into the vector can throw while av is still held here, so the block is freed on
    // that path too before the exception goes on.
    try {
        atoms.assign(av, av + ac);
    } catch (...) {
        sysmem_freeptr(av);
        throw;
    }
    if (av)
        sysmem_freeptr(av);
    return atoms;
}

t_max_err setOwnFromAtoms(t_object *x, const char *attrname, t_symbol *type, long flags,
                          std::vector<t_atom> &atoms) {
    if (!x || !attrname)
        return MAX_ERR_INVALID_PTR;
    t_object *attr = newDynamicAttribute(gensym(attrname), type, flags);
    if (!attr)
        return MAX_ERR_OUT_OF_MEM;
    // The value is stored before the attribute is added, so a failed store leaves x's list, and
    // any attribute of that name, as it was.
    t_max_err err = attrStoreAtoms(attrData(attr), static_cast<long>(atoms.size()), atoms.data());
    if (err == MAX_ERR_NONE)
        err = addOwnAttribute(x, attr);
    if (err != MAX_ERR_NONE)
        object_free(attr);
    return err;
}

// Sets an attribute-attribute: an attribute of the attribute object, made when missing.
t_max_err setAttributeAttribute(t_object *attr, const char *name, t_symbol *type, long flags,
                                std::vector<t_atom> &atoms) {
    if (!attrData(attr))
        return MAX_ERR_INVALID_PTR;
    // An attribute object carries an own list like any other object. One already there under this
    // name is replaced, not updated, so its old type and flags go with it.
    return setOwnFromAtoms(attr, name, type, flags, atoms);
}

} // namespace maxhost

using maxhost::findAttribute;

extern "C" {

// Hands out the attribute object itself, so a box attribute kept only in the record gets its
// object made by this call. A name not found answers null.
void *object_attr_get(void *x, t_symbol *attrname) {
    return findAttribute(static_cast<t_object *>(x), attrname);
}

// A name that is no attribute answers MAX_ERR_GENERIC with no atoms.
t_max_err object_attr_getvalueof(void *x, t_symbol *s, long *argc, t_atom **argv) {
    if (!x || !s || !argc || !argv)
        return MAX_ERR_INVALID_PTR;
    auto *o = static_cast<t_object *>(x);
    // Using lookupAttribute rather than findAttribute keeps a plain read from making a box
    // attribute's object.
    const maxhost::AttributeRef ref = maxhost::lookupAttribute(o, s);
    if (!ref) {
        // A positive *argc with a non-null *argv means the caller brought its own buffer, and that
        // pointer is kept. Otherwise it becomes null, so no stray pointer is left to be used or
        // freed.
        if (!(*argc > 0 && *argv))
            *argv = nullptr;
        *argc = 0;
        return MAX_ERR_GENERIC;
    }
    if (!ref.attr) {
        // Room for the four numbers of a rectangle such as patching_rect. A box attribute with
        // more values would need a larger array here.
        t_atom value[4];
        const long count = maxhost::readBoxAttribute(*maxhost::hostOf(o), ref.boxIndex, value);
        return maxhost_hand_out_atoms(value, count, argc, argv);
    }
    return maxhost::readAttributeValue(o, ref.attr, argc, argv);
}

t_max_err object_attr_setvalueof(void *x, t_symbol *s, long argc, t_atom *argv) {
    if (!x || !s)
        return MAX_ERR_INVALID_PTR;
    auto *o = static_cast<t_object *>(x);
    const maxhost::AttributeRef ref = maxhost::lookupAttribute(o, s);
    if (!ref)
        return MAX_ERR_GENERIC;
    t_object *attr = ref.attr;
    if (!attr) {
        if (argc < 0 || (argc > 0 && !argv))
            return MAX_ERR_INVALID_PTR;
        // The record takes the value when no client would be told of the change (the news
        // carries the attribute object) and the value has the attribute's shape.
        if (!maxhost::hasClients(o) &&
            maxhost::writeBoxAttribute(*maxhost::hostOf(o)->boxRecord, ref.boxIndex, argc, argv)) {
            maxhost::boxAttributeChanged(o, s); // the patcher's listeners hear of it
            return MAX_ERR_NONE;
        }
        // Reached when a client is attached or the record did not take the value: the object is
        // made now and the set goes on along the ordinary path.
        attr = maxhost::makeBoxAttributeObject(o, ref.place);
        if (!attr)
            return MAX_ERR_OUT_OF_MEM;
    }
    const t_max_err err = maxhost::writeAttributeValue(o, attr, argc, argv);
    // Clients attached to the object hear of each change, with the attribute as the data.
    if (err == MAX_ERR_NONE) {
        // Sent after the write, so a client that reads the attribute back meets the new value. A
        // failed write notifies nobody.
        object_notify(x, gensym("attr_modified"), attr);
        // The name decides here, not where the value was kept: a box attribute that already has
        // its object must reach the patcher's listeners as well.
        if (maxhost::boxAttributeIndex(s) >= 0)
            maxhost::boxAttributeChanged(o, s);
    }
    return err;
}

// On success the caller owns the returned sysmem block, but not the symbols it points to.
t_max_err object_attr_getnames(void *x, long *argc, t_symbol ***argv) {
    if (!argc || !argv)
        return MAX_ERR_INVALID_PTR;
    *argc = 0;
    *argv = nullptr;
    auto *o = static_cast<t_object *>(x);
    if (!o || !maxhost::hostOf(o))
        return MAX_ERR_INVALID_PTR;
    std::vector<t_symbol *> names;
    try {
        const maxhost::AttributeList &own = maxhost::hostOf(o)->attributes;
        // Class names come first, without those the object has itself, so a replaced name is not
        // listed twice. With class names a, b and own names b, c, the loop keeps a and the insert
        // adds b, c.
        if (maxhost::classOf(o))
            for (t_symbol *name : maxhost::classOf(o)->c_data->attributes.names)
                if (own.place(name) == maxhost::AttributeList::npos)
                    names.push_back(name);
        names.insert(names.end(), own.names.begin(), own.names.end());
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    // No names is a success with a count of 0 and a null pointer, not an empty block.
    if (names.empty())
        return MAX_ERR_NONE;
    auto *out = reinterpret_cast<t_symbol **>(sysmem_newptr(sizeof(t_symbol *) * names.size()));
    if (!out)
        return MAX_ERR_OUT_OF_MEM;
    std::memcpy(out, names.data(), sizeof(t_symbol *) * names.size());
    *argc = static_cast<long>(names.size());
    *argv = out;
    return MAX_ERR_NONE;
}

t_object *object_attr_getobj(void *x, t_symbol *attrname) {
    t_atom a;
    t_atom *av = &a;
    long ac = 1;
    // Marked as empty before the read, so that if no value lands in this atom the type test below
    // answers null instead of trusting a leftover word.
    a.a_type = A_NOTHING;
    if (object_attr_getvalueof(x, attrname, &ac, &av) != MAX_ERR_NONE || ac < 1)
        return nullptr;
    return a.a_type == A_OBJ ? a.a_w.w_obj : nullptr;
}

// Supplies the whole body of a getter, declarations and returns included, so it fits once in a
// function and nothing after it would run. A failed read and a read with no atoms both answer
// `empty`, which a caller cannot tell from a real value equal to it.
#define MAXHOST_GET_ONE(x, s, getter, empty)                                                       \
    t_atom a;                                                                                      \
    t_atom *av = &a;                                                                               \
    long ac = 1;                                                                                   \
    if (object_attr_getvalueof(x, s, &ac, &av) != MAX_ERR_NONE || ac < 1)                          \
        return empty;                                                                              \
    return getter(&a)

t_atom_long object_attr_getlong(void *x, t_symbol *s) {
    MAXHOST_GET_ONE(x, s, atom_getlong, 0);
}
t_atom_float object_attr_getfloat(void *x, t_symbol *s) {
    MAXHOST_GET_ONE(x, s, atom_getfloat, 0.);
}
t_symbol *object_attr_getsym(void *x, t_symbol *s) {
    MAXHOST_GET_ONE(x, s, atom_getsym, gensym(""));
}

// The typed setters wrap their value in one atom and take the general path, so notifications go
// out just as for object_attr_setvalueof.
t_max_err object_attr_setlong(void *x, t_symbol *s, t_atom_long c) {
    t_atom a;
    atom_setlong(&a, c);
    return object_attr_setvalueof(x, s, 1, &a);
}
t_max_err object_attr_setfloat(void *x, t_symbol *s, t_atom_float c) {
    t_atom a;
    atom_setfloat(&a, c);
    return object_attr_setvalueof(x, s, 1, &a);
}
t_max_err object_attr_setsym(void *x, t_symbol *s, t_symbol *c) {
    t_atom a;
    atom_setsym(&a, c);
    return object_attr_setvalueof(x, s, 1, &a);
}

// The list keeps attr itself, not a copy. After success the caller must not free it, since adding
// another of the same name will.
t_max_err object_addattr(void *x, t_object *attr) {
    return maxhost::addOwnAttribute(static_cast<t_object *>(x), attr);
}

t_max_err object_addattr_parse(t_object *x, const char *attrname, t_symbol *type, long flags,
                               const char *parsestr) {
    try {
        std::vector<t_atom> atoms = maxhost::parseAtoms(parsestr);
        return maxhost::setOwnFromAtoms(static_cast<t_object *>(x), attrname, type, flags, atoms);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
}

t_max_err object_addattr_format(t_object *x, const char *attrname, t_symbol *type, long flags,
                                const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // Declared outside the try so that success and failure both run on to va_end; returning from
    // inside the try would skip it.
    t_max_err err;
    try {
        std::vector<t_atom> atoms = maxhost::formatAtoms(fmt, args);
        err = maxhost::setOwnFromAtoms(static_cast<t_object *>(x), attrname, type, flags, atoms);
    } catch (const std::bad_alloc &) {
        err = MAX_ERR_OUT_OF_MEM;
    }
    va_end(args);
    return err;
}

// attrname picks the class's attribute and attrname2 names what is added to it. The attribute
// object is the class's own, so the change is not limited to one instance.
t_max_err class_attr_addattr_parse(t_class *c, const char *attrname, const char *attrname2,
                                   t_symbol *type, long flags, const char *parsestr) {
    if (!c || !attrname || !attrname2)
        return MAX_ERR_INVALID_PTR;
    auto *attr = static_cast<t_object *>(class_attr_get(c, gensym(attrname)));
    if (!attr)
        return MAX_ERR_GENERIC;
    try {
        std::vector<t_atom> atoms = maxhost::parseAtoms(parsestr);
        return maxhost::setAttributeAttribute(attr, attrname2, const_cast<t_symbol *>(type), flags,
                                              atoms);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
}

t_max_err class_attr_addattr_atoms(t_class *c, const char *attrname, const char *attrname2,
                                   t_symbol *type, long flags, long ac, t_atom *av) {
    // Zero atoms may come with a null av; the range copied below is then empty.
    if (!c || !attrname || !attrname2 || ac < 0 || (ac > 0 && !av))
        return MAX_ERR_INVALID_PTR;
    auto *attr = static_cast<t_object *>(class_attr_get(c, gensym(attrname)));
    if (!attr)
        return MAX_ERR_GENERIC;
    try {
        std::vector<t_atom> atoms(av, av + ac);
        return maxhost::setAttributeAttribute(attr, attrname2, type, flags, atoms);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
}

// An attribute-attribute of one object's attribute (its own or its class's: a class attribute
// changed here changes for every instance, as the attribute object is shared).
t_max_err object_attr_addattr_parse(t_object *x, const char *attrname, const char *attrname2,
                                    t_symbol *type, long flags, const char *parsestr) {
    if (!x || !attrname || !attrname2)
        return MAX_ERR_INVALID_PTR;
    // An attribute-attribute needs an attribute object to hold it, so findAttribute is used and a
    // box attribute still in the record is made here.
    t_object *attr = findAttribute(x, gensym(attrname));
    if (!attr)
        return MAX_ERR_GENERIC;
    try {
        std::vector<t_atom> atoms = maxhost::parseAtoms(parsestr);
        return maxhost::setAttributeAttribute(attr, attrname2, type, flags, atoms);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
}

t_max_err class_attr_addattr_format(t_class *c, const char *attrname, const char *attrname2,
                                    const t_symbol *type, long flags, const char *fmt, ...) {
    if (!c || !attrname || !attrname2)
        return MAX_ERR_INVALID_PTR;
    auto *attr = static_cast<t_object *>(class_attr_get(c, gensym(attrname)));
    if (!attr)
        return MAX_ERR_GENERIC;
    // Started only after the checks that return early, so none of them leaves args without its
    // va_end.
    va_list args;
    va_start(args, fmt);
    t_max_err err;
    try {
        std::vector<t_atom> atoms = maxhost::formatAtoms(fmt, args);
        err = maxhost::setAttributeAttribute(attr, attrname2, const_cast<t_symbol *>(type), flags,
                                             atoms);
    } catch (const std::bad_alloc &) {
        err = MAX_ERR_OUT_OF_MEM;
    }
    va_end(args);
    return err;
}

// The creation arguments from the first "@name" on, as in a box's text.
long attr_args_offset(short ac, t_atom *av) {
    // For 440 sine @gain 0.5 the loop stops at 2, which is also the number of plain arguments.
    // With no "@name" the answer is ac, so it serves as that count either way.
    for (short i = 0; i < ac; ++i)
        if (av[i].a_type == A_SYM && av[i].a_w.w_sym->s_name[0] == '@')
            return i;
    return ac;
}

// Each "@name value..." group sets that attribute; a name that is no attribute is reported.
void attr_args_process(void *x, short ac, t_atom *av) {
    if (!x || ac <= 0 || !av)
        return;
    long i = attr_args_offset(ac, av);
    // Whenever the body runs, av[i] is a symbol starting with '@': attr_args_offset and the inner
    // loop both stop only there or at ac. Reading w_sym without a type check depends on this.
    while (i < ac) {
        t_symbol *name = gensym(av[i].a_w.w_sym->s_name + 1);
        // With @size 10 20 @on 1, i is 0 and j stops at 3, so size gets 3 - 0 - 1 = 2 atoms from
        // av + 1. Then i is 3, j reaches 5, and on gets one.
        long j = i + 1;
        while (j < ac && !(av[j].a_type == A_SYM && av[j].a_w.w_sym->s_name[0] == '@'))
            ++j;
        // A name without values is set with zero atoms. The result of the set is not looked at, so
        // one refused value does not stop the groups after it.
        if (maxhost::lookupAttribute(static_cast<t_object *>(x), name))
            object_attr_setvalueof(x, name, j - i - 1, av + i + 1);
        else
            object_error(static_cast<t_object *>(x), "%s: no such attribute", name->s_name);
        i = j;
    }
}

} // extern "C"
