/*
 * Answers the console and outlet requests that show an object's attributes: values go out of the
 * dump outlet or are posted to the console. The entry handlers look at their arguments to choose
 * between one named attribute and the whole storable set. A whole-set dump measures the atoms it
 * needs, fills one buffer group by group, and sends it as a single list or not at all. The
 * separator atom comes from the common-symbol table, so InitCommonSymbols must have run before
 * such a dump.
 */
#include "vortamax/AttributeDump.h"

#include "vortamax/CommonSymbols.h"
#include "vortamax/ConsoleReports.h"
#include "vortamax/MaxAttribute.h"
#include "vortamax/HostOwned.h"
#include "vortamax/MaxError.h"
#include "vortadsp/ShortCount.h"

namespace vortamax {

namespace {

/* One attribute value as the host hands it out; released on every path. */
struct AttributeValue {
    // Declaration order matters here: count and atoms get their null defaults before the
    // initializer of err makes the call that fills them. Were err declared first, those defaults
    // would wipe the host's answer and leak its block.
    long count = 0;
    t_atom *atoms = nullptr;
    t_max_err err;

    AttributeValue(t_object *x, t_symbol *name)
        : err(object_attr_getvalueof(x, name, &count, &atoms)) {}
    ~AttributeValue() {
        if (atoms)
            sysmem_freeptr(atoms);
    }
    // A copy would hold the same host block and free it a second time.
    AttributeValue(const AttributeValue &) = delete;
    AttributeValue &operator=(const AttributeValue &) = delete;

    bool holdsAtoms() const { return count > 0 && atoms != nullptr; }
};

// The full dump and the full post both start from this list, so they cover the same attributes.
std::vector<std::string> storableAttributes(t_object *x) {
    std::vector<std::string> names;
    MaxAttribute::GetListOfAttributesName(x, names, MaxAttribute::Alphabetical);
    MaxAttribute::RemoveInvisibleAndOpaqueAttributes(x, names);
    return names;
}

/* Appends one attribute's group (name, values, ",") to the dump, unless it does not fit in the
 * room left; answers false then, leaving the dump as it was. */
bool appendGroup(t_object *x, const char *name, const AttributeValue &value, t_atom *dump,
                 long capacity, long &gathered) {
    // This counts just the types the switch below writes, so the room test is exact and nothing is
    // written before it passes. Three floats need 5 slots with name and comma: at gathered 5 of
    // capacity 10 they fit, at 6 they are refused.
    long values = 0;
    for (long i = 0; i < value.count; ++i) {
        const long type = atom_gettype(value.atoms + i);
        if (type == A_SYM || type == A_FLOAT || type == A_LONG)
            ++values;
    }
    if (gathered + values + 2 > capacity)
        return false;

    atom_setsym(dump + gathered++, gensym(name));
    for (long i = 0; i < value.count; ++i) {
        const t_atom *in = value.atoms + i;
        switch (atom_gettype(in)) {
        case A_SYM: atom_setsym(dump + gathered++, atom_getsym(in)); break;
        case A_FLOAT:
            // Narrowed to single precision, so 0.1 held as a double leaves as about 0.100000001.
            // DumpAttribute, by contrast, passes the host's atoms on unchanged.
            atom_setfloat(dump + gathered++, static_cast<float>(atom_getfloat(in)));
            break;
        case A_LONG: atom_setlong(dump + gathered++, atom_getlong(in)); break;
        // Nothing is stored and gathered stays put, in step with the count above.
        default: object_warn(x, "unknown atom type in vortamax_dumpattributes"); break;
        }
    }
    // The last group gets its comma too: a = 1 and b = 2 3 give "a 1 , b 2 3 ,", 7 atoms.
    atom_setsym(dump + gathered++, _vortamax_common_symbols->s_comma);
    return true;
}

} // namespace

// Only the first argument is looked at: a symbol there selects one attribute, and whatever follows
// it is ignored.
void dump(t_object *x, t_symbol *, long argc, t_atom *argv) {
    t_object *outlet = nullptr;
    if (object_obex_lookup(x, _sym_dumpout, &outlet) != MAX_ERR_NONE || outlet == nullptr) {
        object_error(x, "no dump outlet");
        return;
    }
    if (argc <= 0 || argv == nullptr)
        DumpAllAttributes(x, outlet);
    else if (atom_gettype(argv) == A_SYM)
        DumpAttribute(x, atom_getsym(argv), outlet);
    else
        post_error_message(x, static_cast<unsigned long>(argc), argv, "invalid message : dump");
}

// Stricter than dump: a symbol followed by further arguments is an error. A negative argc is
// reported as 0, since the cast would turn it into a huge count.
void postattributes(t_object *x, t_symbol *, long argc, t_atom *argv) {
    if (argc == 1 && argv != nullptr && atom_gettype(argv) == A_SYM)
        PostValueOfAttribute(x, atom_getsym(argv)->s_name);
    else if (argc == 0)
        PostValueOfAllAttributes(x);
    else
        post_error_message(x, argc > 0 ? static_cast<unsigned long>(argc) : 0, argv,
                           "invalid message : postattributes");
}

void DumpAttribute(t_object *x, t_symbol *attributeName, void *outlet) {
    DumpAttribute(x, attributeName->s_name, outlet);
}

void DumpAttribute(t_object *x, const char *attributeName, void *outlet) {
    if (outlet == nullptr) {
        object_error(x, "no dump outlet");
        return;
    }
    // Tested ahead of the read so that a mistyped name is reported as such and not as an internal
    // failure.
    if (MaxAttribute(x, attributeName).IsNull()) {
        object_error(x, "no attribute %s", attributeName);
        return;
    }
    t_symbol *name = gensym(attributeName);
    AttributeValue value(x, name);
    if (value.err != MAX_ERR_NONE) {
        object_bug(x, "DumpAttribute : %s in object_attr_getvalueof (%s)",
                   maxerr2string(value.err).c_str(), attributeName);
        return;
    }
    if (!value.holdsAtoms())
        return;
    // A longer value would wrap the host's 16-bit count: refuse it rather than send a garbled
    // message.
    short n = 0;
    if (value.count > kMaxAtomsPerMessage || !vortadsp::FitsShortCount(value.count, n)) {
        object_error(x,
                     "dump of %s needs %ld atoms, more than the %ld of one message: nothing sent",
                     attributeName, value.count, kMaxAtomsPerMessage);
        return;
    }
    // The attribute's name travels as the message selector, so no name atom or comma is added
    // here.
    outlet_anything(outlet, name, n, value.atoms);
}

void DumpAListOfAttributes(t_object *x, void *outlet, const std::vector<std::string> &names) {
    if (outlet == nullptr) {
        object_error(x, "no dump outlet");
        return;
    }
    // The helper's total leaves out each group's name and comma, hence two more per name: a total
    // of 4 over two names gives 8.
    const long capacity = static_cast<long>(GetNumberOfAtomsToStoreTheseAttributes(x, names)) +
                          2 * static_cast<long>(names.size());
    const HostMemory<t_atom> held(
        capacity > 0 ? reinterpret_cast<t_atom *>(sysmem_newptr(capacity * sizeof(t_atom)))
                     : nullptr);
    t_atom *atoms = held.get();
    // With no names the capacity is 0 and a null buffer is expected; an empty list is then sent.
    if (capacity > 0 && atoms == nullptr) {
        object_error(x, "cannot allocate %ld atoms for the dump: nothing sent", capacity);
        return;
    }

    // Serves as both write position and final length; appendGroup advances it only for a group
    // that fits.
    long gathered = 0;
    bool leftOut = false; // a group that no longer fitted (a value that grew while being read)
    for (const std::string &name : names) {
        AttributeValue value(x, gensym(name.c_str()));
        if (value.err != MAX_ERR_NONE) {
            object_bug(x, "DumpAllAttributes : %s in object_attr_getvalueof (%s)",
                       maxerr2string(value.err).c_str(), name.c_str());
            continue;
        }
        if (value.holdsAtoms() && !appendGroup(x, name.c_str(), value, atoms, capacity, gathered))
            leftOut = true;
    }

    // A mismatch is reported but does not stop the send, as the groups gathered are each complete.
    if (gathered != capacity || leftOut)
        object_error(x, "%d atoms allocated but %d atoms dumped", static_cast<int>(capacity),
                     static_cast<int>(gathered));

    // One host message carries at most 32767 atoms. A cut list would be misread by the patch
    // (groups are split on ","), so a larger dump is refused whole.
    short n = 0;
    if (gathered > kMaxAtomsPerMessage || !vortadsp::FitsShortCount(gathered, n)) {
        object_error(x, "dump of %ld atoms is more than the %ld atoms of one message: nothing sent",
                     static_cast<long>(gathered), kMaxAtomsPerMessage);
    } else {
        outlet_list(outlet, nullptr, n, atoms);
    }
}

void DumpAllAttributes(t_object *x, void *outlet) {
    if (outlet == nullptr) {
        object_error(x, "no dump outlet");
        return;
    }
    DumpAListOfAttributes(x, outlet, storableAttributes(x));
}

void PostValueOfAttribute(t_object *x, const char *attributeName) {
    if (MaxAttribute(x, attributeName).IsNull()) {
        object_error(x, "no attribute %s", attributeName);
        return;
    }
    AttributeValue value(x, gensym(attributeName));
    if (value.err != MAX_ERR_NONE) {
        object_bug(x, "PostValueOfAttribute : %s in object_attr_getvalueof (%s)",
                   maxerr2string(value.err).c_str(), attributeName);
        return;
    }
    if (value.holdsAtoms())
        post_message(x, static_cast<unsigned long>(value.count), value.atoms, attributeName);
}

void PostValueOfAllAttributes(t_object *x) {
    const std::vector<std::string> names = storableAttributes(x);
    // The number includes attributes with an empty value, which post no line of their own.
    object_post(x, "found %d attributes", static_cast<int>(names.size()));
    for (const std::string &name : names)
        PostValueOfAttribute(x, name.c_str());
}

// Runs before the values are read for the dump, so a value can change size in between;
// appendGroup's room test covers that.
uint32_t GetNumberOfAtomsToStoreTheseAttributes(t_object *x,
                                                const std::vector<std::string> &names) {
    uint32_t total = 0;
    for (const std::string &name : names)
        total += static_cast<uint32_t>(
            MaxAttribute::GetNumberOfAtomsNeededToStoreAttribute(x, name.c_str()));
    return total;
}

} // namespace vortamax
