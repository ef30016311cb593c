#include "vortamax/PresetState.h"

#include "vortamax/AttributeDump.h"
#include "vortamax/CommonSymbols.h"
#include "vortamax/HostOwned.h"
#include "vortamax/MaxAttribute.h"
#include "vortamax/MaxError.h"
#include "vortamax/StateReadFaults.h"
#include "vortadsp/ShortCount.h"

#include <string>
#include <vector>

namespace vortamax {

namespace {

std::vector<std::string> storableAttributes(t_object *x) {
    std::vector<std::string> names;
    MaxAttribute::GetListOfAttributesName(x, names, MaxAttribute::Alphabetical);
    MaxAttribute::RemoveInvisibleAndOpaqueAttributes(x, names);
    return names;
}

t_atom *newAtoms(long count) {
    return reinterpret_cast<t_atom *>(sysmem_newptr(count * sizeof(t_atom)));
}

/* Copies one value atom into the state list; false for an atom that is no symbol, long or float. */
bool copyStateAtom(const t_atom *in, t_atom *out) {
    switch (atom_gettype(in)) {
    case A_SYM: atom_setsym(out, atom_getsym(in)); return true;
    case A_FLOAT: atom_setfloat(out, static_cast<float>(atom_getfloat(in))); return true;
    case A_LONG: atom_setlong(out, atom_getlong(in)); return true;
    default: return false;
    }
}

/* Appends one attribute's value to the state list, never past capacity; answers the atoms added. */
long appendAttributeValue(t_object *x, const std::string &name, t_atom *state, long capacity,
                          long stored) {
    long count = 0;
    t_atom *atoms = nullptr;
    const t_max_err err = object_attr_getvalueof(x, gensym(name.c_str()), &count, &atoms);
    const HostMemory<t_atom> held(atoms);
    long added = 0;
    if (err != MAX_ERR_NONE) {
        object_bug(x, "vortamax_getvalueof : %s in object_attr_getvalueof (%s)",
                   maxerr2string(err).c_str(), name.c_str());
        NoteStateReadFault();
    } else if (count < 0 || atoms == nullptr) {
        object_bug(x, "vortamax_getvalueof : error in object_attr_getvalueof %s (tmpac=%ld)",
                   name.c_str(), count);
    } else {
        for (long i = 0; i < count && stored + added < capacity; ++i) {
            if (copyStateAtom(atoms + i, state + stored + added))
                ++added;
            else
                object_bug(x, "vortamax_getvalueof : unknown atom type");
        }
    }
    return added;
}

} // namespace

t_max_err vortamax_getvalueof(t_object *x, long *ac, t_atom **av) {
    if (ac == nullptr || av == nullptr) {
        object_bug(x, "vortamax_getvalueof : there is a problem");
        return MAX_ERR_NONE;
    }
    const std::vector<std::string> names = storableAttributes(x);
    const long total = static_cast<long>(GetNumberOfAtomsToStoreTheseAttributes(x, names));

    long capacity = total;
    // An array made here is handed to the caller only once it is filled: a failure on the way
    // releases it and leaves the caller's pointers as they came.
    HostMemory<t_atom> made;
    t_atom *state = *av;
    if (*ac > 0 && *av != nullptr) {
        object_warn(x, "vortamax_getvalueof : memory passed in");
        capacity = *ac;
    } else {
        made.reset(total > 0 ? newAtoms(total) : nullptr);
        state = made.get();
        if (state == nullptr)
            capacity = 0; // nothing to store, or the allocation failed
    }

    long stored = 0;
    for (const std::string &name : names)
        stored += appendAttributeValue(x, name, state, capacity, stored);
    if (!(*ac > 0 && *av != nullptr))
        *av = made.release();

    if (stored != total)
        object_error(x, "%d atoms allocated but %d atoms stored by the pattrstorage",
                     static_cast<int>(total), static_cast<int>(stored));
    *ac = stored;
    return MAX_ERR_NONE;
}

t_max_err vortamax_setvalueof(t_object *x, long ac, t_atom *av) {
    if (ac <= 0 || av == nullptr)
        return MAX_ERR_NONE;

    const std::vector<std::string> names = storableAttributes(x);
    const long total = static_cast<long>(GetNumberOfAtomsToStoreTheseAttributes(x, names));
    if (ac != total) {
        object_error(x, "setvalueof error (received %d atoms. %d atoms were expected)",
                     static_cast<int>(ac), static_cast<int>(total));
        return MAX_ERR_NONE;
    }

    long position = 0;
    for (const std::string &name : names) {
        // Asked again now: setting an earlier attribute may have changed this one's size.
        const long count = MaxAttribute::GetNumberOfAtomsNeededToStoreAttribute(x, name.c_str());
        if (count == 0)
            continue;

        const HostMemory<t_atom> held(newAtoms(count));
        t_atom *value = held.get();
        if (value == nullptr) {
            // Without room for the value the attribute keeps its own; its atoms are passed over
            // so that the attributes after it still get theirs.
            object_error(x, "vortamax_setvalueof : cannot allocate %ld atoms for %s", count,
                         name.c_str());
            position += count;
            continue;
        }
        // An atom that is no symbol, long or float would leave a hole in the value: the whole
        // attribute is then left as it is (no unset atom reaches the host), while the read
        // position still moves past its atoms so that the next attributes get the right ones.
        bool complete = true;
        long taken = 0;
        for (; taken < count && position < ac; ++taken, ++position) {
            if (!copyStateAtom(av + position, value + taken)) {
                object_warn(x, "unknown atom type in vortamax_setvalueof");
                complete = false;
            }
        }
        if (taken < count) {
            object_error(x, "error reading atoms in vortamax_setvalueof");
            return MAX_ERR_NONE;
        }
        if (complete) {
            const t_max_err err = object_attr_setvalueof(x, gensym(name.c_str()), count, value);
            if (err != MAX_ERR_NONE)
                object_error(x, "%s in object_attr_setvalueof %s", maxerr2string(err).c_str(),
                             name.c_str());
        }
    }
    return MAX_ERR_NONE;
}

void vortamax_preset(t_object *x) {
    const std::vector<std::string> names = storableAttributes(x);
    const long total = static_cast<long>(GetNumberOfAtomsToStoreTheseAttributes(x, names));

    // binbuf_insert takes a signed 16-bit count. A cut line would recall into the wrong
    // attributes, so a state too large for one line is not stored at all.
    if (total + 3 > kMaxAtomsPerPresetLine) {
        object_error(
            x, "preset line of %ld atoms is more than the %ld atoms one line holds: nothing stored",
            total + 3, kMaxAtomsPerPresetLine);
        return;
    }

    const HostMemory<t_atom> held(newAtoms(total + 3));
    t_atom *line = held.get();
    if (line == nullptr) {
        object_error(x, "error in vortamax_preset");
        return;
    }
    atom_setobj(line, x);
    atom_setsym(line + 1, object_classname(x));
    atom_setsym(line + 2, _vortamax_common_symbols->s_recallpreset);

    long count = 0;
    t_atom *state = nullptr;
    vortamax_getvalueof(x, &count, &state);
    const HostMemory<t_atom> stateHeld(state);

    if (state == nullptr || count == 0 || count != total) {
        object_error(x, "error in vortamax_preset");
    } else {
        for (long i = 0; i < total; ++i)
            line[3 + i] = state[i];
        t_object *store = _sym__preset->s_thing;
        short n = 0;
        if (store != nullptr && !vortadsp::FitsShortCount(total + 3, n))
            object_error(x, "preset of %ld atoms is more than one line holds: not stored", total);
        else if (store != nullptr)
            binbuf_insert(store, nullptr, n, line);
    }
}

void vortamax_recallpreset(t_object *x, t_symbol *, long ac, t_atom *av) {
    vortamax_setvalueof(x, ac, av);
}

} // namespace vortamax
