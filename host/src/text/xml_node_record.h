// The record behind every node of an XML tree (document, element, attribute, text, comment,
// CDATA section), and what the XML tree's files share about it.
#pragma once

#include "ext.h"
#include "ext_xmltree.h"

#include <set>
#include <string>
#include <vector>

namespace maxhost {

enum class XmlKind { Document, Element, Attribute, Text, Comment, Cdata };

struct XmlNodeRecord {
    XmlKind kind = XmlKind::Element;
    t_symbol *name = nullptr;         // an element's tag, an attribute's name
    std::string value;                // the text of an attribute, text, comment or CDATA
    t_xmltree_node *parent = nullptr; // an element or the document; the element of an attribute
    t_xmltree_node *owner = nullptr;  // the document that made it, which frees it at the latest
    std::vector<t_xmltree_node *> children;
    std::vector<t_xmltree_node *> attributes; // an element's, in the order set
    // A document's own: nodes it made (freed with it), its declaration and processing
    // instructions, its file, and where the parse callbacks add next.
    std::set<t_xmltree_node *> made;
    std::string encoding; // empty: no <?xml ...?> declaration written
    std::vector<std::pair<std::string, std::string>> instructions;
    std::string doctype;
    t_symbol *filename = nullptr;
    t_xmltree_node *cursor = nullptr;
    bool inCdata = false;
};

} // namespace maxhost

// Every node type of the interface is one layout: the object, then its record.
struct _xmltree_node {
    t_object ob;
    maxhost::XmlNodeRecord *rec;
};

namespace maxhost {

// The record of a live node of the XML tree, or null (a null or foreign pointer).
XmlNodeRecord *xmlRecord(const void *x);
// A new detached node of that kind, made by doc (null: the caller's own).
t_xmltree_node *xmlMakeNode(XmlKind kind, t_xmltree_node *doc);
// Takes the node out of its parent (child or attribute list); it stays its document's.
void xmlDetach(t_xmltree_node *x);
// The XML text of a node, indented by depth.
void xmlWriteText(t_xmltree_node *x, long depth, std::string &out);
// Text from atoms (as a box shows them) and atoms from text.
std::string xmlTextOfAtoms(long ac, const t_atom *av);

inline t_xmltree_node *asNode(void *x) {
    return static_cast<t_xmltree_node *>(x);
}

} // namespace maxhost
