// The elements of an XML tree and their attributes: attribute values as atoms, text and
// numbers, attribute nodes, and the elements below a node by tag name.
#include "text/xml_node_record.h"

#include "atoms/atom_parse.h"

#include "maxhost/host.h"

#include <algorithm>
#include <cstdlib>

using maxhost::XmlKind;
using maxhost::XmlNodeRecord;
using maxhost::xmlRecord;

namespace maxhost {

// Every element below x (not x itself) whose tag is tag, in document order; "*" takes all.
void collectByTag(t_xmltree_node *x, t_symbol *tag, t_linklist *into) {
    // The walk is depth first and notes a child before the elements inside it, which is what gives
    // document order.
    for (t_xmltree_node *child : x->rec->children) {
        if (child->rec->kind != XmlKind::Element)
            continue;
        // Tags are compared as symbol pointers, which works because gensym keeps one symbol per
        // name; the wildcard is compared as text.
        if (std::string(tag->s_name) == "*" || child->rec->name == tag)
            linklist_append(into, child);
        // The descent goes on below a child that matched too: if a holds b and that b holds
        // another b, asking a for b lists the outer one, then the inner one.
        collectByTag(child, tag, into);
    }
}

// A new linklist of the elements, holding them by reference: freeing it frees no node.
t_linklist *elementsByTag(t_xmltree_node *x, t_symbol *tag) {
    if (!xmlRecord(x) || !tag)
        return nullptr;
    // When nothing matches the list comes back empty, so null means a bad argument or a failed
    // allocation.
    t_linklist *list = linklist_new();
    if (!list)
        return nullptr;
    linklist_flags(list, OBJ_FLAG_REF);
    collectByTag(x, tag, list);
    return list;
}

} // namespace maxhost

namespace {

// Null, an object that is no XML node and a node of another kind all come back as null, so callers
// need a single test before they touch the attributes.
XmlNodeRecord *elementOf(t_xmltree_element *x) {
    XmlNodeRecord *r = xmlRecord(x);
    return r && r->kind == XmlKind::Element ? r : nullptr;
}

t_xmltree_node *attributeNamed(XmlNodeRecord *r, t_symbol *name) {
    for (t_xmltree_node *a : r->attributes)
        if (a->rec->name == name)
            return a;
    return nullptr;
}

// The text of the attribute, or null (and a console line) when the element has none so named.
const std::string *attributeText(t_xmltree_element *x, t_symbol *name, const char *what) {
    XmlNodeRecord *r = elementOf(x);
    if (!r || !name)
        return nullptr;
    t_xmltree_node *a = attributeNamed(r, name);
    if (!a) {
        object_error(nullptr, "%s: the element <%s> has no attribute %s", what,
                     r->name ? r->name->s_name : "", name->s_name);
        return nullptr;
    }
    // This points into the attribute's own record, so it is good until the attribute is freed or
    // its text is set again; callers here read it at once.
    return &a->rec->value;
}

// Sets (making it when missing) the attribute's text.
t_max_err setAttributeText(void *x, t_symbol *name, const std::string &text) {
    XmlNodeRecord *r = elementOf(static_cast<t_xmltree_element *>(x));
    if (!r || !name)
        return MAX_ERR_INVALID_PTR;
    t_xmltree_node *a = attributeNamed(r, name);
    if (!a) {
        // The new attribute is made by the same document as the element, so it is freed with that
        // document even if it is later taken off. An element without a document passes null and
        // frees the attribute itself.
        a = maxhost::xmlMakeNode(XmlKind::Attribute, r->owner);
        if (!a)
            return MAX_ERR_OUT_OF_MEM;
        a->rec->name = name;
        // Both links are needed: xmlDetach finds the list through the parent, and freeing the
        // element loops until its attributes have detached themselves.
        a->rec->parent = maxhost::asNode(x);
        r->attributes.push_back(a);
    }
    // An existing attribute keeps its node and its place in the list; just the text changes, so
    // pointers to the node stay good.
    a->rec->value = text;
    return MAX_ERR_NONE;
}

// Splits the text by parsing it into atoms and writing each atom back as text, so the pieces are
// what the atom parser sees, not plain runs between spaces. Null text gives no words, which makes
// the array getters answer 0.
std::vector<std::string> words(const std::string *text) {
    std::vector<std::string> out;
    if (!text)
        return out;
    for (const t_atom &a : maxhost::parseAtoms(text->c_str()))
        out.push_back(maxhost::xmlTextOfAtoms(1, &a));
    return out;
}

// Writes the numbers as one text by way of atoms: the longs 1, 2, 3 become "1 2 3". A negative
// count is taken as 0, and null vals gives empty text.
template <typename T>
std::string numbersText(long count, const T *vals) {
    std::vector<t_atom> atoms(static_cast<size_t>(std::max(count, 0L)));
    for (size_t i = 0; vals && i < atoms.size(); ++i) {
        if constexpr (std::is_floating_point_v<T>)
            atom_setfloat(&atoms[i], vals[i]);
        else
            atom_setlong(&atoms[i], vals[i]);
    }
    return vals ? maxhost::xmlTextOfAtoms(static_cast<long>(atoms.size()), atoms.data()) : "";
}

} // namespace

extern "C" {

t_max_err xmltree_element_getattribute(t_xmltree_element *x, t_symbol *attrname, long *ac,
                                       t_atom **av) {
    if (!ac || !av)
        return MAX_ERR_INVALID_PTR;
    // A missing attribute and an x that is no element both end in the generic error; the console
    // line comes for the missing attribute.
    const std::string *text = attributeText(x, attrname, "xmltree_element_getattribute");
    if (!text)
        return MAX_ERR_GENERIC;
    std::vector<t_atom> atoms = maxhost::parseAtoms(text->c_str());
    return maxhost_hand_out_atoms(atoms.data(), static_cast<long>(atoms.size()), ac, av);
}

t_max_err xmltree_element_setattribute(t_xmltree_element *x, t_symbol *attrname, long ac,
                                       t_atom *av) {
    // With no atoms the text is empty, and the attribute is still made or kept, not removed.
    return setAttributeText(x, attrname, maxhost::xmlTextOfAtoms(ac, av));
}

// The attribute removed is freed: its element was the only one to hold it.
t_max_err xmltree_element_removeattribute(t_xmltree_element *x, t_symbol *attrname) {
    XmlNodeRecord *r = elementOf(x);
    if (!r)
        return MAX_ERR_INVALID_PTR;
    t_xmltree_node *a = attributeNamed(r, attrname);
    if (!a)
        return MAX_ERR_GENERIC;
    // Nothing is erased from the list here: the node's free method detaches it from the element
    // and strikes it from its document's set.
    object_free(a);
    return MAX_ERR_NONE;
}

t_xmltree_attribute *xmltree_element_getattributenode(t_xmltree_element *x, t_symbol *attrname) {
    XmlNodeRecord *r = elementOf(x);
    // The node returned stays on the element, and a missing name gives null without a console
    // line.
    return r ? reinterpret_cast<t_xmltree_attribute *>(attributeNamed(r, attrname)) : nullptr;
}

// Puts the attribute node on the element; the one of the same name it replaces comes back,
// out of the tree (its document's still, or the caller's).
t_xmltree_attribute *xmltree_element_setattributenode(t_xmltree_element *x,
                                                      t_xmltree_attribute *attr) {
    XmlNodeRecord *r = elementOf(x);
    XmlNodeRecord *a = xmlRecord(attr);
    if (!r || !a || a->kind != XmlKind::Attribute)
        return nullptr;
    auto *node = reinterpret_cast<t_xmltree_node *>(attr);
    t_xmltree_node *old = attributeNamed(r, a->name);
    // The node is already in place, so nothing changes. Null also comes back when the name was new
    // to the element, so it does not by itself mean failure.
    if (old == node)
        return nullptr;
    // The node may still be on another element; detaching it first keeps it from being listed by
    // two.
    maxhost::xmlDetach(node);
    if (old) {
        // The new node takes the old one's slot, so the order holds: replacing class in id, class,
        // href leaves it second.
        auto at = std::find(r->attributes.begin(), r->attributes.end(), old);
        *at = node;
        old->rec->parent = nullptr;
    } else {
        r->attributes.push_back(node);
    }
    a->parent = reinterpret_cast<t_xmltree_node *>(x);
    return reinterpret_cast<t_xmltree_attribute *>(old);
}

t_xmltree_attribute *xmltree_element_removeattributenode(t_xmltree_element *x,
                                                         t_xmltree_attribute *attr) {
    XmlNodeRecord *a = xmlRecord(attr);
    // The parent test refuses an attribute that sits on some other element or on none.
    if (!elementOf(x) || !a || a->parent != reinterpret_cast<t_xmltree_node *>(x))
        return nullptr;
    // Detached but not freed: the same pointer goes back, and a node that no document made is now
    // the caller's to free.
    maxhost::xmlDetach(reinterpret_cast<t_xmltree_node *>(attr));
    return attr;
}

t_linklist *xmltree_element_getelementsbytagname(t_xmltree_element *x, t_symbol *tagname) {
    return elementOf(x) ? maxhost::elementsByTag(reinterpret_cast<t_xmltree_node *>(x), tagname)
                        : nullptr;
}

// For linklist_findfirst: non-zero when the attribute has that name.
long xmltree_element_symcompare(t_xmltree_attribute *x, t_symbol *name) {
    XmlNodeRecord *a = xmlRecord(x);
    return a && a->name == name ? 1 : 0;
}

long xmltree_attr_symcompare(t_xmltree_attribute *x, t_symbol *name) {
    return xmltree_element_symcompare(x, name);
}

// The first atom names the tag.
void *xmltree_element_new(t_symbol *, long argc, t_atom *argv) {
    // Made without a document, so until it is put into a tree it is the caller's to free.
    t_xmltree_node *x = maxhost::xmlMakeNode(XmlKind::Element, nullptr);
    if (x)
        x->rec->name = argc > 0 && argv ? atom_getsym(argv) : gensym("");
    return x;
}

void xmltree_element_free(t_xmltree_element *x) {
    // Freeing the element also frees its attributes and all that is below it.
    if (elementOf(x))
        object_free(x);
}

t_symbol *xmltree_element_getattribute_sym(t_xmltree_element *x, t_symbol *attrname) {
    const std::string *text = attributeText(x, attrname, "xmltree_element_getattribute_sym");
    // A missing attribute gives the empty symbol, the same answer as one whose value is empty, so
    // the result is not null.
    return gensym(text ? text->c_str() : "");
}

t_max_err xmltree_element_setattribute_sym(t_xmltree_element *x, t_symbol *attrname, t_symbol *s) {
    return setAttributeText(x, attrname, s ? s->s_name : "");
}

t_atom_long xmltree_element_getattribute_long(t_xmltree_element *x, t_symbol *attrname) {
    const std::string *text = attributeText(x, attrname, "xmltree_element_getattribute_long");
    // Reads the leading number and ignores the rest: "12px" gives 12, while "abc" and a missing
    // attribute give 0.
    return text ? std::strtoll(text->c_str(), nullptr, 10) : 0;
}

t_max_err xmltree_element_setattribute_long(t_xmltree_element *x, t_symbol *attrname,
                                            t_atom_long c) {
    return setAttributeText(x, attrname, numbersText(1, &c));
}

float xmltree_element_getattribute_float(t_xmltree_element *x, t_symbol *attrname) {
    const std::string *text = attributeText(x, attrname, "xmltree_element_getattribute_float");
    return text ? std::strtof(text->c_str(), nullptr) : 0.f;
}

t_max_err xmltree_element_setattribute_float(t_xmltree_element *x, t_symbol *attrname, float f) {
    return setAttributeText(x, attrname, numbersText(1, &f));
}

long xmltree_element_getattribute_sym_array(t_xmltree_element *x, t_symbol *attrname, long max,
                                            t_symbol **vals) {
    auto w = words(attributeText(x, attrname, "xmltree_element_getattribute_sym_array"));
    long n = 0;
    // Returns how many were written: "a b c" with max 2 fills two entries and drops c. Null vals
    // or a max of 0 or less writes nothing.
    for (; vals && n < max && static_cast<size_t>(n) < w.size(); ++n)
        vals[n] = gensym(w[static_cast<size_t>(n)].c_str());
    return n;
}

t_max_err xmltree_element_setattribute_sym_array(void *x, t_symbol *attrname, long count,
                                                 t_symbol **vals) {
    std::vector<t_atom> atoms(static_cast<size_t>(std::max(count, 0L)));
    // A null entry becomes the empty symbol, so atom_setsym is not handed a null.
    for (size_t i = 0; vals && i < atoms.size(); ++i)
        atom_setsym(&atoms[i], vals[i] ? vals[i] : gensym(""));
    return setAttributeText(
        x, attrname,
        vals ? maxhost::xmlTextOfAtoms(static_cast<long>(atoms.size()), atoms.data()) : "");
}

long xmltree_element_getattribute_long_array(t_xmltree_element *x, t_symbol *attrname, long max,
                                             t_atom_long *vals) {
    auto w = words(attributeText(x, attrname, "xmltree_element_getattribute_long_array"));
    long n = 0;
    // A word that is no number still takes its slot as 0: "10 x 30" fills 10, 0, 30.
    for (; vals && n < max && static_cast<size_t>(n) < w.size(); ++n)
        vals[n] = std::strtoll(w[static_cast<size_t>(n)].c_str(), nullptr, 10);
    return n;
}

t_max_err xmltree_element_setattribute_long_array(void *x, t_symbol *attrname, long count,
                                                  long *vals) {
    // The array here is of long where the getter fills t_atom_long; the template takes the element
    // type as it is, so the stride is right even where the two differ in size.
    return setAttributeText(x, attrname, numbersText(count, vals));
}

long xmltree_element_getattribute_float_array(t_xmltree_element *x, t_symbol *attrname, long max,
                                              float *vals) {
    auto w = words(attributeText(x, attrname, "xmltree_element_getattribute_float_array"));
    long n = 0;
    for (; vals && n < max && static_cast<size_t>(n) < w.size(); ++n)
        vals[n] = std::strtof(w[static_cast<size_t>(n)].c_str(), nullptr);
    return n;
}

t_max_err xmltree_element_setattribute_float_array(void *x, t_symbol *attrname, long count,
                                                   float *vals) {
    return setAttributeText(x, attrname, numbersText(count, vals));
}

// The first atom names the attribute, the rest are its value.
void *xmltree_attribute_new(t_symbol *, long argc, t_atom *argv) {
    t_xmltree_node *x = maxhost::xmlMakeNode(XmlKind::Attribute, nullptr);
    if (!x)
        return nullptr;
    x->rec->name = argc > 0 && argv ? atom_getsym(argv) : gensym("");
    // The atoms width 100 make an attribute named width with the text "100"; a name alone leaves
    // the value empty.
    if (argc > 1 && argv)
        x->rec->value = maxhost::xmlTextOfAtoms(argc - 1, argv + 1);
    return x;
}

void xmltree_attribute_free(t_xmltree_attribute *x) {
    // An attribute still on an element may be freed this way, as its free method takes it off the
    // element first.
    if (xmlRecord(x))
        object_free(x);
}

} // extern "C"
