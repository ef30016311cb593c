// Dictionary state: the mapping between an object's attributes and a host dictionary.
#include "vortamax/DictionaryState.h"

#include "ext_dictobj.h"
#include "ext_obex.h"
#include "vortamax/CommonSymbols.h"
#include "vortamax/ConsoleReports.h"
#include "vortamax/HostOwned.h"
#include "vortamax/MaxAttribute.h"
#include "vortamax/MaxError.h"
#include "vortamax/ServiceHelpers.h"
#include "vortamax/StateReadFaults.h"

#include <memory>
#include <new>

#include <string>
#include <vector>

namespace vortamax {

namespace {

// One value atom as a scalar entry, with the host's answer. MAX_ERR_INVALID_PTR for an atom
// type a scalar entry cannot hold.
t_max_err AppendScalar(t_dictionary *d, t_symbol *name, const t_atom &value) {
    switch (value.a_type) {
    case A_LONG: return dictionary_appendlong(d, name, atom_getlong(&value));
    case A_FLOAT:
        return dictionary_appendfloat(
            d, name, static_cast<double>(static_cast<float>(atom_getfloat(&value))));
    case A_SYM: return dictionary_appendsym(d, name, atom_getsym(&value));
    default: return MAX_ERR_INVALID_PTR;
    }
}

// Sets the attribute `key` of x from one dictionary entry read as an atom.
void ApplyEntry(t_object *x, t_symbol *key, t_atom &entry) {
    if (atomisatomarray(&entry)) {
        long ac = 0;
        t_atom *av = nullptr;
        const t_max_err copied =
            atomarray_copyatoms(static_cast<t_atomarray *>(atom_getobj(&entry)), &ac, &av);
        const HostMemory<t_atom> held(av);
        // A copy that failed leaves the attribute as it was, and says so; the setter's result is
        // not looked at.
        if (copied != MAX_ERR_NONE) {
            object_error(x, "entry %s could not be read : %s", key->s_name,
                         maxerr2string(copied).c_str());
            return;
        }
        if (ac > 0 && av)
            object_attr_setvalueof(x, key, ac, av);
        return;
    }
    object_attr_setvalueof(x, key, 1, &entry);
}

// Sets each attribute of x's class that the user may set from the entry of its name, as the
// host's attr_dictionary_process does; keys of the box (its own attributes) name none of the
// class's and are passed over. Done here rather than by that call because it answers nothing:
// false when any attribute ran out of memory, so the object is refused rather than coming up
// with part of the state its patch saved.
bool ApplyDictionary(t_object *x, t_dictionary *d) {
    long count = 0;
    t_symbol **keys = nullptr;
    const t_max_err listed = dictionary_getkeys(d, &count, &keys);
    if (listed != MAX_ERR_NONE) {
        object_error(x, "box dictionary could not be read : %s", maxerr2string(listed).c_str());
        return false;
    }
    bool whole = true;
    t_class *c = object_class(x);
    for (long i = 0; i < count && whole; ++i) {
        t_symbol *key = keys[i];
        auto *attr = static_cast<t_object *>(class_attr_get(c, key));
        if (!attr)
            continue;
        const auto flags = reinterpret_cast<t_ptr_int>(object_method(attr, gensym("getflags")));
        if (flags & ATTR_SET_OPAQUE_USER)
            continue;
        long ac = 0;
        t_atom *av = nullptr;
        if (dictionary_getatoms(d, key, &ac, &av) != MAX_ERR_NONE)
            continue;
        t_max_err set = MAX_ERR_OUT_OF_MEM;
        try {
            std::vector<t_atom> value(av, av + ac); // the setter may change the dictionary
            set = object_attr_setvalueof(x, key, static_cast<long>(value.size()), value.data());
        } catch (const std::bad_alloc &) {
        }
        if (set == MAX_ERR_OUT_OF_MEM)
            whole = false;
        if (set != MAX_ERR_NONE)
            object_error(x, "attribute %s could not be set : %s", key->s_name,
                         maxerr2string(set).c_str());
    }
    dictionary_freekeys(d, count, keys);
    return whole;
}

} // namespace

bool dictionary_process_all(t_object *x, short argc, t_atom *argv, bool check) {
    t_dictionary *d = object_dictionaryarg(static_cast<long>(argc), argv);
    if (!d) {
        object_bug(x, "couldnt process dictionnary");
        return false;
    }
    if (check)
        attr_dictionary_check(x, d);
    return ApplyDictionary(x, d);
}

void AppendAttributeToDictionary(t_object *x, t_dictionary *d, t_symbol *name) {
    if (!d || !name)
        return;
    if (MaxAttribute(x, name->s_name).IsNull()) {
        object_error(x, "no attribute %s", name->s_name);
        return;
    }
    long ac = 0;
    t_atom *av = nullptr;
    const t_max_err err = object_attr_getvalueof(x, name, &ac, &av);
    const HostMemory<t_atom> held(av);
    if (err != MAX_ERR_NONE) {
        object_bug(x, "AppendAttributeToDictionary : %s in object_attr_getvalueof (%s)",
                   std::string(maxerr2string(err)).c_str(), name->s_name);
        NoteStateReadFault();
        return;
    }
    if (ac <= 0 || !av)
        return;
    if (ac == 1 && av[0].a_type != A_LONG && av[0].a_type != A_FLOAT && av[0].a_type != A_SYM) {
        object_warn(x, "unknown atom type in AppendAttributeToDictionary");
        return;
    }
    // Several values are kept as they are: no rounding inside an atom array.
    const t_max_err appended =
        ac == 1 ? AppendScalar(d, name, av[0]) : dictionary_appendatoms(d, name, ac, av);
    // An entry the dictionary did not take would leave the state short without a word.
    if (appended != MAX_ERR_NONE) {
        object_bug(x, "AppendAttributeToDictionary : %s in dictionary_append (%s)",
                   std::string(maxerr2string(appended)).c_str(), name->s_name);
        NoteStateReadFault();
    }
}

t_dictionary *AddAttributesToDictionary(t_object *x) {
    HostObject<t_dictionary> d(dictionary_new());
    if (!d)
        return nullptr;
    std::vector<std::string> names;
    MaxAttribute::GetListOfAttributesName(x, names, MaxAttribute::Alphabetical);
    MaxAttribute::RemoveInvisibleAndOpaqueAttributes(x, names);
    for (const std::string &name : names)
        AppendAttributeToDictionary(x, d.get(), gensym(name.c_str()));
    return d.release();
}

void dump_dictionary(t_object *x, t_dictionary *d) {
    void *outlet = getdumpoutlet(x);
    if (!outlet) {
        object_error(x, "no dump outlet");
        return;
    }
    if (!d) {
        object_error(x, "couldnt create dictionary");
        return;
    }
    // The host may hand back another name through the address: the one left there is used.
    t_symbol *name = symbol_unique();
    dictobj_register(d, &name);
    t_atom arg;
    atom_setsym(&arg, name);
    outlet_anything(outlet, _sym_dictionary, 1, &arg);
    // Delivery is synchronous: every receiver has read the dictionary by now.
    dictionary_clear(d);
}

bool parse_dictionary(t_object *x, t_dictionary *d) {
    if (!d)
        return false;
    DictionaryKeys listed(d);
    const t_max_err err = dictionary_getkeys(d, &listed.count, &listed.keys);
    if (err != MAX_ERR_NONE || listed.count < 0) {
        object_error(x, "couldnt get dict key : %s", std::string(maxerr2string(err)).c_str());
        return false;
    }
    for (long i = 0; i < listed.count; ++i) {
        t_atom entry;
        atom_setlong(&entry, 0);
        if (dictionary_getatom(d, listed.keys[i], &entry) != MAX_ERR_NONE) {
            object_error(x, "entry %s is not atom ? ", listed.keys[i]->s_name);
            continue;
        }
        ApplyEntry(x, listed.keys[i], entry);
    }
    return true;
}

void dump_dict(t_object *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    (void)s;
    // Each "dumpdict" makes a new dictionary, used for this one send only, and released however
    // the handler leaves so that repeated dumps never grow memory. The registry may hold a
    // reference of its own, so the name is given up first (a no-op when the send never
    // registered it); a receiver that took a hold on the dictionary keeps it alive until it
    // lets go.
    struct Unregistered {
        void operator()(t_dictionary *d) const {
            if (!d)
                return;
            dictobj_unregister(d);
            object_free(d);
        }
    };
    std::unique_ptr<t_dictionary, Unregistered> d;
    if (argc == 0 || !argv) {
        d.reset(AddAttributesToDictionary(x));
        // Only memory can be missing here; the guard of the handler says so.
        if (!d)
            throw std::bad_alloc();
    } else {
        d.reset(dictionary_new());
        for (unsigned long i = 0; i < argc; ++i) {
            if (argv[i].a_type != A_SYM) {
                post_error_message(x, argc, argv, "invalid message : dumpdict");
                return;
            }
            AppendAttributeToDictionary(x, d.get(), atom_getsym(&argv[i]));
        }
    }
    dump_dictionary(x, d.get());
}

void readdict(t_object *x, t_symbol *name) {
    if (!name)
        name = gensym("");
    struct Released {
        void operator()(t_dictionary *d) const { dictobj_release(d); }
    };
    const std::unique_ptr<t_dictionary, Released> d(dictobj_findregistered_retain(name));
    if (!d) {
        object_error(x, "unable to reference dictionary named %s", name->s_name);
        return;
    }
    if (!parse_dictionary(x, d.get()))
        object_error(x, "error parsing dictionary named %s", name->s_name);
}

} // namespace vortamax
