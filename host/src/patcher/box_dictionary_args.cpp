// The box dictionary that the host passes among an object's creation arguments, and applying
// its entries to the object's attributes.
#include "patcher/box_keys.h"
#include "dictionaries/dictionary_record.h"

#include <new>
#include <vector>

namespace {

// The keys at the time of the call, so that a setter changing the dictionary cannot upset
// the walk. False when memory runs out.
bool snapshotKeys(const t_dictionary *d, std::vector<t_symbol *> &keys) {
    try {
        for (const maxhost::Entry &e : d->record->entries)
            if (e.key)
                keys.push_back(e.key); // NULL: a deleted entry's place
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

bool namesAttribute(void *x, t_symbol *key) {
    return object_attr_get(x, key) != nullptr;
}

// A box is edited by the user, so an attribute the user may not set is not set from it either.
bool userSettable(void *x, t_symbol *key) {
    auto *attr = static_cast<t_object *>(object_attr_get(x, key));
    return attr && !(reinterpret_cast<t_ptr_int>(object_method(attr, gensym("getflags"))) &
                     ATTR_SET_OPAQUE_USER);
}

} // namespace

extern "C" {

t_dictionary *object_dictionaryarg(long ac, t_atom *av) {
    if (!av)
        return nullptr;
    for (long i = ac - 1; i >= 0; --i)
        if (atomisdictionary(&av[i]))
            return reinterpret_cast<t_dictionary *>(av[i].a_w.w_obj);
    return nullptr;
}

// Each key that is neither a box key nor the name of an attribute of x is reported as an error
// of x. The call answers nothing, so each problem is said on the console.
void attr_dictionary_check(void *x, t_dictionary *d) {
    if (!x || !d || !d->record)
        return;
    std::vector<t_symbol *> keys;
    if (!snapshotKeys(d, keys)) {
        object_error(static_cast<t_object *>(x), "box dictionary: out of memory, keys not checked");
        return;
    }
    for (t_symbol *key : keys) {
        if (maxhost::isBoxKey(key))
            continue;
        if (!namesAttribute(x, key))
            object_error(static_cast<t_object *>(x), "box dictionary: no attribute named %s",
                         key->s_name);
        else if (!userSettable(x, key))
            object_error(static_cast<t_object *>(x), "box dictionary: attribute %s cannot be set",
                         key->s_name);
    }
}

// Keys that name no attribute, or one the user may not set, are passed over here
// (attr_dictionary_check reports them). An
// attribute that refuses its value is reported as an error of x, and the other keys are still
// applied.
void attr_dictionary_process(void *x, t_dictionary *d) {
    if (!x || !d || !d->record)
        return;
    std::vector<t_symbol *> keys;
    // Said here, as every other failure of this call is: a creation function need not look at
    // the answer, and the box would come up with its defaults without a word.
    if (!snapshotKeys(d, keys)) {
        object_error(static_cast<t_object *>(x), "box dictionary: out of memory, no attribute set");
        return;
    }
    for (t_symbol *key : keys) {
        if (maxhost::isBoxKey(key) || !userSettable(x, key))
            continue;
        long ac = 0;
        t_atom *av = nullptr;
        if (dictionary_getatoms(d, key, &ac, &av) != MAX_ERR_NONE)
            continue;
        t_max_err err = MAX_ERR_OUT_OF_MEM;
        try {
            std::vector<t_atom> value(av, av + ac); // the setter may change the dictionary
            err = object_attr_setvalueof(x, key, static_cast<long>(value.size()),
                                         value.empty() ? nullptr : value.data());
        } catch (const std::bad_alloc &) {
        }
        if (err != MAX_ERR_NONE)
            object_error(static_cast<t_object *>(x),
                         "box dictionary: attribute %s could not be set (error %ld)", key->s_name,
                         static_cast<long>(err));
    }
}

} // extern "C"
