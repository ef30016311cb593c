// Dictionary state: the mapping between an object's attributes and a host dictionary.
#include "vortamax/DictionaryState.h"

#include "ext_dictobj.h"
#include "ext_obex.h"
#include "vortamax/CommonSymbols.h"
#include "vortamax/ConsoleReports.h"
#include "vortamax/MaxAttribute.h"
#include "vortamax/MaxError.h"
#include "vortamax/ServiceHelpers.h"

#include <string>
#include <vector>

namespace vortamax {

namespace {

// One value atom as a scalar entry. False for an atom type a scalar entry cannot hold.
bool AppendScalar(t_dictionary* d, t_symbol* name, const t_atom& value) {
    switch (value.a_type) {
    case A_LONG:
        dictionary_appendlong(d, name, atom_getlong(&value));
        return true;
    case A_FLOAT:
        dictionary_appendfloat(d, name, static_cast<double>(static_cast<float>(atom_getfloat(&value))));
        return true;
    case A_SYM:
        dictionary_appendsym(d, name, atom_getsym(&value));
        return true;
    default:
        return false;
    }
}

// Sets the attribute `key` of x from one dictionary entry read as an atom.
void ApplyEntry(t_object* x, t_symbol* key, t_atom& entry) {
    if (atomisatomarray(&entry)) {
        long ac = 0;
        t_atom* av = nullptr;
        // A failed copy leaves nothing to set; the setter's result is not looked at either.
        if (atomarray_copyatoms(static_cast<t_atomarray*>(atom_getobj(&entry)), &ac, &av) == MAX_ERR_NONE &&
            ac > 0 && av)
            object_attr_setvalueof(x, key, ac, av);
        if (av) sysmem_freeptr(av);
        return;
    }
    object_attr_setvalueof(x, key, 1, &entry);
}

} // namespace

bool dictionary_process_all(t_object* x, short argc, t_atom* argv, bool check) {
    t_dictionary* d = object_dictionaryarg(static_cast<long>(argc), argv);
    if (!d) {
        object_bug(x, "couldnt process dictionnary");
        return false;
    }
    if (check) attr_dictionary_check(x, d);
    attr_dictionary_process(x, d);
    return true;
}

void AppendAttributeToDictionary(t_object* x, t_dictionary* d, t_symbol* name) {
    if (!d || !name) return;
    if (MaxAttribute(x, name->s_name).IsNull()) {
        object_error(x, "no attribute %s", name->s_name);
        return;
    }
    long ac = 0;
    t_atom* av = nullptr;
    const t_max_err err = object_attr_getvalueof(x, name, &ac, &av);
    if (err != MAX_ERR_NONE) {
        object_bug(x, "AppendAttributeToDictionary : %s in object_attr_getvalueof (%s)",
                   std::string(maxerr2string(err)).c_str(), name->s_name);
        if (av) sysmem_freeptr(av);
        return;
    }
    if (ac <= 0 || !av) {
        if (av) sysmem_freeptr(av);
        return;
    }
    if (ac == 1) {
        if (!AppendScalar(d, name, av[0]))
            object_warn(x, "unknown atom type in AppendAttributeToDictionary");
    } else {
        // Several values are kept as they are: no rounding inside an atom array.
        dictionary_appendatoms(d, name, ac, av);
    }
    sysmem_freeptr(av);
}

t_dictionary* AddAttributesToDictionary(t_object* x) {
    t_dictionary* d = dictionary_new();
    if (!d) return nullptr;
    std::vector<std::string> names;
    MaxAttribute::GetListOfAttributesName(x, names, MaxAttribute::Alphabetical);
    MaxAttribute::RemoveInvisibleAndOpaqueAttributes(x, names);
    for (const std::string& name : names) AppendAttributeToDictionary(x, d, gensym(name.c_str()));
    return d;
}

void dump_dictionary(t_object* x, t_dictionary* d) {
    void* outlet = getdumpoutlet(x);
    if (!outlet) {
        object_error(x, "no dump outlet");
        return;
    }
    if (!d) {
        object_error(x, "couldnt create dictionary");
        return;
    }
    // The host may hand back another name through the address: the one left there is used.
    t_symbol* name = symbol_unique();
    dictobj_register(d, &name);
    t_atom arg;
    atom_setsym(&arg, name);
    outlet_anything(outlet, _sym_dictionary, 1, &arg);
    // Delivery is synchronous: every receiver has read the dictionary by now.
    dictionary_clear(d);
}

bool parse_dictionary(t_object* x, t_dictionary* d) {
    if (!d) return false;
    long numkeys = 0;
    t_symbol** keys = nullptr;
    const t_max_err err = dictionary_getkeys(d, &numkeys, &keys);
    if (err != MAX_ERR_NONE || numkeys < 0) {
        object_error(x, "couldnt get dict key : %s", std::string(maxerr2string(err)).c_str());
        if (keys) dictionary_freekeys(d, numkeys > 0 ? numkeys : 0, keys);
        return false;
    }
    for (long i = 0; i < numkeys; ++i) {
        t_atom entry;
        atom_setlong(&entry, 0);
        if (dictionary_getatom(d, keys[i], &entry) != MAX_ERR_NONE) {
            object_error(x, "entry %s is not atom ? ", keys[i]->s_name);
            continue;
        }
        ApplyEntry(x, keys[i], entry);
    }
    if (keys) dictionary_freekeys(d, numkeys, keys);
    return true;
}

void dump_dict(t_object* x, t_symbol* s, unsigned long argc, t_atom* argv) {
    (void)s;
    t_dictionary* d = nullptr;
    if (argc == 0 || !argv) {
        d = AddAttributesToDictionary(x);
        if (!d) return;
    } else {
        d = dictionary_new();
        for (unsigned long i = 0; i < argc; ++i) {
            if (argv[i].a_type != A_SYM) {
                post_error_message(x, argc, argv, "invalid message : dumpdict");
                if (d) object_free(d);
                return;
            }
            AppendAttributeToDictionary(x, d, atom_getsym(&argv[i]));
        }
    }
    dump_dictionary(x, d);
    // Each "dumpdict" makes a new dictionary, used for this one send only: release it so that
    // repeated dumps never grow memory. The registry may hold a reference of its own, so the
    // name is given up first (a no-op when the send never registered it); a receiver that took
    // a hold on the dictionary keeps it alive until it lets go.
    if (d) {
        dictobj_unregister(d);
        object_free(d);
    }
}

void readdict(t_object* x, t_symbol* name) {
    if (!name) name = gensym("");
    t_dictionary* d = dictobj_findregistered_retain(name);
    if (!d) {
        object_error(x, "unable to reference dictionary named %s", name->s_name);
        return;
    }
    const bool parsed = parse_dictionary(x, d);
    dictobj_release(d);
    if (!parsed) object_error(x, "error parsing dictionary named %s", name->s_name);
}

} // namespace vortamax
