/*
 * Attribute introspection: which attributes an object has, in which order, which of them are
 * its storable state, how many atoms a value holds, and what an attribute's own
 * attribute-attributes ("label", "description", "order", "enumvals", "invisible") say.
 *
 * Every service that lists an object's state (dump, post, preset, pattr, dictionaries, JSON,
 * reference page) takes its list from here:
 *
 *     std::vector<std::string> names;
 *     MaxAttribute::GetListOfAttributesName(x, names, MaxAttribute::Alphabetical);
 *     MaxAttribute::RemoveInvisibleAndOpaqueAttributes(x, names);
 *
 * Needs vortamax::InitCommonSymbols() to have run: symbols are compared through the common
 * symbols table.
 */
#ifndef VORTAMAX_MAXATTRIBUTE_H
#define VORTAMAX_MAXATTRIBUTE_H

#include "ext.h"
#include "ext_obex.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace vortamax {

/* A non-owning reference to the attribute object that an object has under a name (the host
 * owns it), or none. A plain value: copy it freely. */
class MaxAttribute {
public:
    enum AttrSortingType {
        None = 0,         /* the host's own order */
        Alphabetical = 1, /* byte-wise order of the names */
        ByOrder = 2       /* by the "order" attribute-attribute; attributes without one last */
    };

    /* Holds object_attr_get(x, gensym(attributeName)); none when x has no such attribute. */
    MaxAttribute(t_object *x, const char *attributeName);

    bool IsNull() const;

    /* The first atom of the attribute-attribute as text (symbol name, float with "%.2f", long
     * in decimal), or defaultValue when there is no attribute, no such attribute-attribute or
     * it cannot be read. */
    std::string GetValueOf(t_symbol *attrAttribute, const std::string &defaultValue) const;
    std::string GetLabel(const std::string &defaultValue) const;
    /* The "order" attribute-attribute as unsigned 32 bits; 0 when there is none. */
    uint32_t GetOrder() const;
    /* Fills choices with the "enumvals" symbols; a single defaultValue when there are none. */
    void GetEnumChoices(std::vector<std::string> &choices, const std::string &defaultValue) const;
    /* True exactly when the "invisible" attribute-attribute holds the long 1. */
    bool IsInvisible() const;
    /* Writes this attribute's <attribute> block of the XML reference page. Call it only on a
     * MaxAttribute that holds an attribute. */
    void Print(std::ostream &out) const;

    /* Every attribute name of x (the class's and its own), in the chosen order. */
    static void GetListOfAttributesName(t_object *x, std::vector<std::string> &names,
                                        const AttrSortingType &sorting);
    /* Keeps, in place and in order, the names of storable attributes: existing, not invisible,
     * not user-opaque, not a box attribute, and holding at least one atom right now. */
    static void RemoveInvisibleAndOpaqueAttributes(t_object *x, std::vector<std::string> &names);
    /* The number of atoms in the attribute's current value; 0 when it cannot be read. */
    static int GetNumberOfAtomsNeededToStoreAttribute(t_object *x, const char *attributeName);

private:
    t_object *m_attribute;
};

/* Helpers of this unit, declared here so that they can be tested on their own. */

/* qsort comparator over t_object* attribute objects: by GetOrder() as unsigned 32 bits,
 * attributes without an order (0) after all the others. */
int compareAttributeOrder(const void *a, const void *b);
/* Removes trailing white space ("C" locale isspace) from text, in place. */
void removeTrailingSpaces(std::string &text);

} // namespace vortamax

#endif
