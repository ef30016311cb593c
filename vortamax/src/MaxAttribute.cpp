/*
 * Reads the attributes of a host object, and the attributes those attributes carry in turn (label,
 * order, enumvals and so on), as text, as filtered name lists and as XML for reference pages.
 * Values come through FetchedAtoms, which owns the host's atoms for one scope. Listing gives the
 * names, filtering narrows them to what a state can store, and printing walks one attribute's own
 * attributes by the same listing. Host read errors that are not simply an absent value are posted
 * and counted through NoteStateReadFault, so a caller can compare the count before and after.
 * Symbols are compared by pointer, so the common-symbol table must be set up first.
 */
#include "vortamax/MaxAttribute.h"

#include "vortamax/AtomText.h"
#include "vortamax/CommonSymbols.h"
#include "vortamax/HostOwned.h"
#include "vortamax/MaxError.h"
#include "vortamax/StateReadFaults.h"

#include <cstdio>
#include <cstdlib>

namespace vortamax {

namespace {

/* The atoms of one object_attr_getvalueof call; the host allocates them, we release them on
 * every path. */
struct FetchedAtoms {
    // These start empty so that a call that fails without storing anything leaves the destructor
    // nothing to free.
    long count = 0;
    t_atom *atoms = nullptr;
    t_max_err err = MAX_ERR_NONE;

    FetchedAtoms(t_object *x, t_symbol *name) {
        err = object_attr_getvalueof(x, name, &count, &atoms);
    }
    ~FetchedAtoms() { release(); }
    // A copy would hold the same host pointer and free it a second time.
    FetchedAtoms(const FetchedAtoms &) = delete;
    FetchedAtoms &operator=(const FetchedAtoms &) = delete;

    // Clearing both fields makes a second call harmless, including the destructor's after an early
    // release, and turns holdsAtoms() false.
    void release() {
        if (atoms)
            sysmem_freeptr(atoms);
        atoms = nullptr;
        count = 0;
    }
    /* Attribute-attribute reads: the host answers MAX_ERR_GENERIC for some attribute-attributes
     * that simply hold nothing, so that code counts as a successful read too. */
    bool readOk() const { return err == MAX_ERR_NONE || err == MAX_ERR_GENERIC; }
    // To be asked after readOk() and before touching atoms: a read that counts as successful may
    // still have brought nothing.
    bool holdsAtoms() const { return count > 0 && atoms != nullptr; }
};

const t_vortamax_common_symbols_table &syms() {
    return *_vortamax_common_symbols;
}

t_symbol *attributeNameSymbol(t_object *attr) {
    return attr ? static_cast<t_symbol *>(object_method(attr, gensym("getname"))) : nullptr;
}

const char *attributeName(t_object *attr) {
    t_symbol *s = attributeNameSymbol(attr);
    return s ? s->s_name : "";
}

t_symbol *attributeType(t_object *attr) {
    return attr ? static_cast<t_symbol *>(object_method(attr, gensym("gettype"))) : nullptr;
}

// The host's answer arrives as a pointer-sized value and is turned back into an integer. A null
// attribute gives 0, which the callers read as neither opaque flag being set.
long attributeFlags(t_object *attr) {
    return attr ? static_cast<long>(
                      reinterpret_cast<t_ptr_int>(object_method(attr, gensym("getflags"))))
                : 0;
}

// Both float widths print as "float"; a type that is not in the table's four symbols here prints
// as "unknown".
const char *referenceTypeName(t_symbol *type) {
    if (type == nullptr)
        return "unknown";
    if (type == syms().s_long)
        return "int";
    if (type == syms().s_float || type == syms().s_float64)
        return "float";
    if (type == syms().s_symbol)
        return "symbol";
    return "unknown";
}

// The match is by pointer, so name has to be an interned symbol, as gensym returns it.
bool isBoxAttribute(t_symbol *name) {
    const t_vortamax_common_symbols_table &s = syms();
    t_symbol *const boxAttributes[] = {
        s.s_annotation,
        s.s_hidden,
        s.s_hint,
        s.s_ignoreclick,
        s.s_patching_rect,
        s.s_patching_position,
        s.s_patching_size,
        s.s_presentation,
        s.s_presentation_position,
        s.s_presentation_rect,
        s.s_presentation_size,
        s.s_varname,
        s.s_background,
        s.s_parameter_enable,
    };
    for (t_symbol *boxAttribute : boxAttributes)
        if (name == boxAttribute)
            return true;
    return false;
}

uint32_t orderOf(t_object *attr) {
    if (attr == nullptr)
        return 0;
    {
        // A first read that fails or is empty means the attribute has no order: the answer is 0,
        // with no message and no fault counted. Only an attribute that passes this probe reaches
        // the reporting read below.
        FetchedAtoms probe(attr, syms().s_order);
        if (!probe.readOk() || !probe.holdsAtoms())
            return 0;
    }
    FetchedAtoms order(attr, syms().s_order);
    if (!order.readOk()) {
        object_post(nullptr, "Error in MaxAttribute::GetOrder : %s",
                    maxerr2string(order.err).c_str());
        NoteStateReadFault();
        return 0;
    }
    if (order.holdsAtoms() && atom_gettype(order.atoms) == A_LONG)
        return static_cast<uint32_t>(atom_getlong(order.atoms));
    object_post(nullptr, "bug ? order attribute is supposed to be of type long for %s",
                attributeName(attr));
    return 0;
}

/* The attribute-attribute line of a reference block: name, get, set and type as for the
 * attribute itself. */
void printAttributeAttributeLine(std::ostream &out, t_object *attr, const std::string &name,
                                 const std::string &value) {
    // If the lookup finds nothing, the flags are 0 and the type is null, so the line says get="1"
    // set="1" type="unknown".
    t_object *attrAttribute = static_cast<t_object *>(object_attr_get(attr, gensym(name.c_str())));
    const long flags = attributeFlags(attrAttribute);
    out << "\t\t\t\t<attribute name=\"" << name << "\" get=\""
        << ((flags & ATTR_GET_OPAQUE_USER) ? 0 : 1) << "\" set=\""
        << ((flags & ATTR_SET_OPAQUE_USER) ? 0 : 1) << "\" type=\""
        << referenceTypeName(attributeType(attrAttribute)) << "\" value=\"" << value << "\" />"
        << std::endl;
}

} // namespace

// A name the object does not have leaves m_attribute null; IsNull() tells so, and the getters then
// answer with their defaults.
MaxAttribute::MaxAttribute(t_object *x, const char *attributeName)
    : m_attribute(static_cast<t_object *>(object_attr_get(x, gensym(attributeName)))) {}

bool MaxAttribute::IsNull() const {
    return m_attribute == nullptr;
}

// Gives the text of the first atom only, even when the value holds several. The default stands in
// for a null attribute, a failed read, an empty value and an unhandled atom type, but only the
// failed read is counted as a fault.
std::string MaxAttribute::GetValueOf(t_symbol *attrAttribute,
                                     const std::string &defaultValue) const {
    if (m_attribute == nullptr)
        return defaultValue;

    FetchedAtoms value(m_attribute, attrAttribute);
    if (!value.readOk()) {
        object_post(nullptr, "MaxAttribute::GetValueOf : %s in object_attr_getvalueof (%s %s)",
                    maxerr2string(value.err).c_str(), attrAttribute->s_name,
                    attributeName(m_attribute));
        NoteStateReadFault();
        return defaultValue;
    }
    if (!value.holdsAtoms())
        return defaultValue;

    switch (atom_gettype(value.atoms)) {
    case A_SYM: return atom_getsym(value.atoms)->s_name;
    case A_FLOAT: {
        char text[64];
        // 1.5 becomes "1.50". Narrowing to float bounds the length: at most 39 digits before the
        // point, so sign, point, decimals and terminator make 44 bytes.
        snprintf(text, sizeof text, "%.2f",
                 static_cast<double>(static_cast<float>(atom_getfloat(value.atoms))));
        return text;
    }
    case A_LONG: return long2string(atom_getlong(value.atoms));
    default:
        object_post(nullptr, "MaxAttribute::GetValueOf : %s (%s): unhandled atom type ?",
                    attributeName(m_attribute), attrAttribute->s_name);
        return defaultValue;
    }
}

std::string MaxAttribute::GetLabel(const std::string &defaultValue) const {
    return GetValueOf(syms().s_label, defaultValue);
}

uint32_t MaxAttribute::GetOrder() const {
    return orderOf(m_attribute);
}

// On return choices has at least one element: without any enumvals it is exactly the default.
void MaxAttribute::GetEnumChoices(std::vector<std::string> &choices,
                                  const std::string &defaultValue) const {
    if (m_attribute == nullptr) {
        choices.assign(1, defaultValue);
        return;
    }
    FetchedAtoms enumvals(m_attribute, syms().s_enumvals);
    if (!enumvals.readOk()) {
        object_post(nullptr, "MaxAttribute::GetEnumChoices : %s in object_attr_getvalueof",
                    maxerr2string(enumvals.err).c_str());
        NoteStateReadFault();
        choices.assign(1, defaultValue);
        return;
    }
    if (!enumvals.holdsAtoms()) {
        choices.assign(1, defaultValue);
        return;
    }
    choices.resize(static_cast<size_t>(enumvals.count));
    for (long i = 0; i < enumvals.count; ++i) {
        // Entry i belongs to atom i. An atom that is no symbol leaves its slot as it was, which is
        // an empty string when the vector came in empty, as from Print.
        if (atom_gettype(enumvals.atoms + i) == A_SYM)
            choices[i] = atom_getsym(enumvals.atoms + i)->s_name;
        else
            object_post(nullptr, "enumvals attribute with an atom that is not a symbol ??");
    }
}

bool MaxAttribute::IsInvisible() const {
    if (m_attribute == nullptr)
        return false;
    FetchedAtoms invisible(m_attribute, syms().s_invisible);
    if (!invisible.readOk()) {
        object_post(nullptr, "MaxAttribute::IsInvisible : %s in object_attr_getvalueof",
                    maxerr2string(invisible.err).c_str());
        NoteStateReadFault();
        return false;
    }
    if (!invisible.holdsAtoms())
        return false;
    // Only the value 1 hides an attribute; any other long leaves it visible.
    if (atom_gettype(invisible.atoms) == A_LONG)
        return atom_getlong(invisible.atoms) == 1;
    object_post(nullptr, "error attribute invisible not typed long ??");
    return false;
}

void MaxAttribute::Print(std::ostream &out) const {
    const long flags = attributeFlags(m_attribute);
    const std::string label = GetLabel("");
    std::string description = label;
    {
        // The label stays as the description when there is none. Probing first avoids the message
        // and the counted fault that GetValueOf would give on a refused read.
        FetchedAtoms probe(m_attribute, syms().s_description);
        if (probe.readOk() && probe.holdsAtoms())
            description = GetValueOf(syms().s_description, "");
    }

    out << "\t\t<attribute name=\"" << attributeName(m_attribute) << "\" get=\""
        << ((flags & ATTR_GET_OPAQUE_USER) ? 0 : 1) << "\" set=\""
        << ((flags & ATTR_SET_OPAQUE_USER) ? 0 : 1) << "\" type=\""
        << referenceTypeName(attributeType(m_attribute)) << "\" size=\"1\">" << std::endl;
    out << "\t\t\t<digest>" << std::endl;
    out << "\t\t\t\t" << label << std::endl;
    out << "\t\t\t</digest>" << std::endl;
    out << "\t\t\t<description>" << std::endl;
    out << "\t\t\t\t" << description << std::endl;
    out << "\t\t\t</description>" << std::endl;
    out << "\t\t\t<attributelist>" << std::endl;

    std::vector<std::string> attrAttributes;
    GetListOfAttributesName(m_attribute, attrAttributes, Alphabetical);
    for (const std::string &name : attrAttributes) {
        t_symbol *nameSymbol = gensym(name.c_str());
        // The description already has its own element above, and the digest element is filled from
        // the label.
        if (nameSymbol == syms().s_description || nameSymbol == syms().s_digest)
            continue;
        std::string value;
        if (nameSymbol == syms().s_enumvals) {
            std::vector<std::string> choices;
            GetEnumChoices(choices, "");
            for (const std::string &choice : choices)
                value += choice + " ";
        } else {
            value = GetValueOf(nameSymbol, "");
        }
        // Each choice was added with a space after it: "off" and "on" give "off on ", which is cut
        // to "off on".
        removeTrailingSpaces(value);
        printAttributeAttributeLine(out, m_attribute, name, value);
    }

    out << "\t\t\t</attributelist>" << std::endl;
    out << "\t\t</attribute>" << std::endl;
}

void MaxAttribute::GetListOfAttributesName(t_object *x, std::vector<std::string> &names,
                                           const AttrSortingType &sorting) {
    long count = 0;
    t_symbol **symbols = nullptr;
    const t_max_err err = object_attr_getnames(x, &count, &symbols);
    const HostMemory<t_symbol *> held(symbols);
    // A refused listing reads as an object without attributes. It is said, so that a state
    // gathered from it is not taken for the object's whole state.
    if (err != MAX_ERR_NONE || symbols == nullptr || count < 0) {
        if (err != MAX_ERR_NONE) {
            object_error(x, "couldnt get attribute names : %s", maxerr2string(err).c_str());
            NoteStateReadFault();
        }
        count = 0;
    }

    if (sorting == Alphabetical && count > 0)
        symbolarray_sort(count, symbols);

    // With count at 0 this empties names, so a refused listing does not leave the caller's earlier
    // content in place.
    names.resize(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i)
        names[i] = symbols[i]->s_name;

    if (sorting == ByOrder && count > 0) {
        // The comparator needs the attribute objects, not their names, so the objects are looked
        // up, sorted, and the names written again from them.
        std::vector<t_object *> attributes(static_cast<size_t>(count));
        for (long i = 0; i < count; ++i)
            attributes[i] = static_cast<t_object *>(object_attr_get(x, gensym(names[i].c_str())));
        // qsort promises no stable order, so attributes with equal order, or with none, may come
        // out in any sequence among themselves.
        qsort(attributes.data(), attributes.size(), sizeof(t_object *), compareAttributeOrder);
        for (long i = 0; i < count; ++i)
            names[i] = attributeName(attributes[i]);
    }
}

// Keeps the incoming sequence of the names that pass every test. PresetState.cpp stores values by
// position in this list, so changing a test changes the layout of stored states, and one with a
// different atom total is refused on recall.
void MaxAttribute::RemoveInvisibleAndOpaqueAttributes(t_object *x,
                                                      std::vector<std::string> &names) {
    std::vector<std::string> kept;
    kept.reserve(names.size());
    for (const std::string &name : names) {
        MaxAttribute attribute(x, name.c_str());
        if (attribute.IsNull())
            continue;
        if (attribute.IsInvisible())
            continue;
        // One opaque flag is enough to drop the attribute, since a state has to be both read and
        // set.
        if (attributeFlags(attribute.m_attribute) & (ATTR_GET_OPAQUE_USER | ATTR_SET_OPAQUE_USER))
            continue;
        if (isBoxAttribute(gensym(name.c_str())))
            continue;
        // A failed read also answers 0, so that attribute is dropped here, with its fault already
        // counted.
        if (GetNumberOfAtomsNeededToStoreAttribute(x, name.c_str()) == 0)
            continue;
        kept.push_back(name);
    }
    names.swap(kept);
}

// Fetches the whole value just to count its atoms; they are freed on return.
int MaxAttribute::GetNumberOfAtomsNeededToStoreAttribute(t_object *x, const char *attributeName) {
    FetchedAtoms value(x, gensym(attributeName));
    // This reads the object's own attribute, so MAX_ERR_GENERIC is an error here, unlike in
    // readOk().
    if (value.err != MAX_ERR_NONE) {
        object_bug(x, "GetNumberOfAtomsNeededToStoreAttribute : %s in object_attr_getvalueof (%s)",
                   maxerr2string(value.err).c_str(), attributeName);
        NoteStateReadFault();
        return 0;
    }
    if (value.count < 0) {
        object_bug(
            x,
            "GetNumberOfAtomsNeededToStoreAttribute : error in object_attr_getvalueof %s (ac=%ld)",
            attributeName, value.count);
        return 0;
    }
    return static_cast<int>(value.count);
}

// qsort passes pointers to the array's elements, hence the extra level in the cast. Order 0 means
// none and sorts last: 3, 0, 1 becomes 1, 3, 0.
int compareAttributeOrder(const void *a, const void *b) {
    const uint32_t orderA = orderOf(*static_cast<t_object *const *>(a));
    const uint32_t orderB = orderOf(*static_cast<t_object *const *>(b));
    if (orderA == 0 && orderB == 0)
        return 0;
    if (orderA == 0)
        return 1;
    if (orderB == 0)
        return -1;
    // Comparing rather than subtracting keeps the sign right, as an unsigned difference would
    // wrap.
    return orderA < orderB ? -1 : (orderA > orderB ? 1 : 0);
}

void removeTrailingSpaces(std::string &text) {
    // The white space of the "C" locale, whatever locale the host runs in.
    const size_t end = text.find_last_not_of(" \t\n\v\f\r");
    // Text that is empty or all white space finds no last character and is erased from 0, leaving
    // it empty.
    text.erase(end == std::string::npos ? 0 : end + 1);
}

} // namespace vortamax
