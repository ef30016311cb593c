// The nodes of an XML tree: their classes, the child list (insert, replace, remove, sort,
// clone), their values as text, atoms and numbers, and the character data of text, comment
// and CDATA nodes.
#include "text/xml_node_record.h"

#include "atoms/atom_parse.h"
#include "objects/nobox_class.h"

#include "maxhost/host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace maxhost {
namespace {

// Indexed by the number of the XmlKind. A slot is null until its class is made, and xmlRecord
// skips such slots.
t_class *xml_classes[6] = {};
// The order must follow the numbers of XmlKind, as must bare_new and the classMaker numbers below:
// a kind is cast straight to an index here, for making classes and for console messages.
const char *const xml_class_names[6] = {"xmltree_document", "xmltree_element", "xmltree_attribute",
                                        "xmltree_text",     "xmltree_comment", "xmltree_cdata"};

void xmlNodeFree(t_xmltree_node *x);

// object_new(CLASS_NOBOX, gensym("xmltree_element"), ...) makes an empty node of its kind:
// the arguments callers pass that way differ, so none is read (a tag is set afterwards).
template <int K>
void *bareNew() {
    // The kind is a template argument because a constructor called through object_new is not told
    // which class it serves; each kind so gets a function address of its own.
    return xmlMakeNode(static_cast<XmlKind>(K), nullptr);
}
const method bare_new[6] = {asMethod(bareNew<0>), asMethod(bareNew<1>), asMethod(bareNew<2>),
                            asMethod(bareNew<3>), asMethod(bareNew<4>), asMethod(bareNew<5>)};

// Finds or makes the class of a kind. All six share one struct and one free method and differ in
// name and constructor, so what a node may do is decided by the kind in its record.
t_class *xmlClass(XmlKind kind) {
    auto i = static_cast<size_t>(kind);
    return noboxClass(xml_classes[i], xml_class_names[i], bare_new[i], asMethod(xmlNodeFree),
                      sizeof(t_xmltree_node));
}

template <int K>
t_class *classMaker() {
    return xmlClass(static_cast<XmlKind>(K));
}
// The comma expression runs the six registrations while the program's statics are set up, so the
// class names are known without an explicit call; the final true just gives the variable a value.
const bool xml_classes_installed =
    (addNoboxMaker("xmltree_document", classMaker<0>),
     addNoboxMaker("xmltree_element", classMaker<1>),
     addNoboxMaker("xmltree_attribute", classMaker<2>),
     addNoboxMaker("xmltree_text", classMaker<3>), addNoboxMaker("xmltree_comment", classMaker<4>),
     addNoboxMaker("xmltree_cdata", classMaker<5>), true);

bool isCharacterData(const XmlNodeRecord *r) {
    return r->kind == XmlKind::Text || r->kind == XmlKind::Comment || r->kind == XmlKind::Cdata;
}

// Freeing a node frees what it holds: its children and attributes, which name it as parent.
void xmlNodeFree(t_xmltree_node *x) {
    // The record is null once the node has been taken apart, and then there is nothing left to do.
    XmlNodeRecord *r = x->rec;
    if (!r)
        return;
    // Leaving the parent first keeps its list from holding a freed pointer, and is what lets the
    // loops below end when they run for the parent.
    xmlDetach(x);
    // Each free shortens the list, because the child detaches itself on its way out: three
    // children take three turns. A child whose parent link did not lead here would stay listed and
    // the loop would not end.
    while (!r->children.empty())
        object_free(r->children.back());
    while (!r->attributes.empty())
        object_free(r->attributes.back());
    if (r->kind == XmlKind::Document) {
        // What is left in the set by now are nodes outside the tree, removed or never inserted.
        // Each erases itself from the set as it goes, so begin() moves on to the next.
        while (!r->made.empty())
            object_free(*r->made.begin());
    } else if (r->owner && r->owner->rec) {
        // The owner is alive: a document frees every node it made before itself.
        r->owner->rec->made.erase(x);
    }
    // The record goes last, since the nodes freed above still reach it through their parent and
    // owner links.
    delete r;
    x->rec = nullptr;
}

// True when a is b or one of b's ancestors: b may not take a as a child.
bool isAncestorOrSelf(t_xmltree_node *a, t_xmltree_node *b) {
    // Climbs from b to the root. Putting a root under its own grandchild is caught on the third
    // step: grandchild, child, root.
    for (t_xmltree_node *p = b; p; p = p->rec->parent)
        if (p == a)
            return true;
    return false;
}

// Checks that child may go under x: elements and documents hold elements and character data.
t_max_err checkChild(t_xmltree_node *x, t_xmltree_node *child, const char *what) {
    XmlNodeRecord *r = xmlRecord(x);
    XmlNodeRecord *c = xmlRecord(child);
    if (!r || !c)
        return MAX_ERR_INVALID_PTR;
    // Text, comments, CDATA and attributes hold no children, a document goes under nothing, and
    // attributes have a list of their own, apart from the children.
    if ((r->kind != XmlKind::Element && r->kind != XmlKind::Document) ||
        c->kind == XmlKind::Document || c->kind == XmlKind::Attribute) {
        object_error(nullptr, "%s: a %s cannot hold a %s", what,
                     xml_class_names[static_cast<size_t>(r->kind)],
                     xml_class_names[static_cast<size_t>(c->kind)]);
        return MAX_ERR_GENERIC;
    }
    // A loop in the tree would send the recursive walks, such as cloning and freeing, round
    // without end.
    if (isAncestorOrSelf(child, x)) {
        object_error(nullptr, "%s: a node cannot hold itself or its ancestor", what);
        return MAX_ERR_GENERIC;
    }
    return MAX_ERR_NONE;
}

long indexOfChild(XmlNodeRecord *r, t_xmltree_node *child) {
    auto at = std::find(r->children.begin(), r->children.end(), child);
    return at == r->children.end() ? -1 : static_cast<long>(at - r->children.begin());
}

t_max_err insertAt(t_xmltree_node *x, t_xmltree_node *child, t_xmltree_node *ref,
                   const char *what) {
    // All checks come before the first change, so a refused insert leaves both nodes where they
    // were.
    t_max_err err = checkChild(x, child, what);
    if (err)
        return err;
    XmlNodeRecord *r = x->rec;
    // A null ref is allowed and means the end of the list.
    if (ref && ref->rec && ref->rec->parent != x) {
        object_error(nullptr, "%s: the reference node is not a child of this node", what);
        return MAX_ERR_GENERIC;
    }
    // Already in place. Going on would detach ref itself, and it could then no longer be found in
    // the list.
    if (child == ref)
        return MAX_ERR_NONE;
    // The index must be taken after the detach, since moving a node within one parent shifts its
    // siblings. With a, b, c and a put before c, the list becomes b, c, c is at 1, and the result
    // is b, a, c; the earlier index 2 would give b, c, a.
    xmlDetach(child);
    long at = ref ? indexOfChild(r, ref) : static_cast<long>(r->children.size());
    r->children.insert(r->children.begin() + at, child);
    child->rec->parent = x;
    return MAX_ERR_NONE;
}

// The copy and its parts are made by owner; a copied document makes its own parts.
t_xmltree_node *cloneNode(t_xmltree_node *x, bool deep, t_xmltree_node *owner) {
    XmlNodeRecord *r = x->rec;
    t_xmltree_node *copy = xmlMakeNode(r->kind, owner);
    if (!copy)
        return nullptr;
    XmlNodeRecord *c = copy->rec;
    // The content is copied, but not the parent, the cursor or the set of made nodes, which belong
    // to the original's place in its tree. The top copy therefore stands outside any tree.
    c->name = r->name;
    c->value = r->value;
    c->encoding = r->encoding;
    c->instructions = r->instructions;
    c->doctype = r->doctype;
    c->filename = r->filename;
    t_xmltree_node *partsOwner = r->kind == XmlKind::Document ? copy : owner;
    // Attributes are copied in a shallow clone too; deep decides about the children alone.
    for (t_xmltree_node *a : r->attributes) {
        t_xmltree_node *ac = cloneNode(a, true, partsOwner);
        if (!ac)
            continue;
        // The links are set directly, without insertAt: the copy is new and the kinds were
        // accepted when the original was built.
        ac->rec->parent = copy;
        c->attributes.push_back(ac);
    }
    if (deep)
        for (t_xmltree_node *child : r->children)
            if (t_xmltree_node *cc = cloneNode(child, true, partsOwner)) {
                cc->rec->parent = copy;
                c->children.push_back(cc);
            }
    return copy;
}

} // namespace

// The type check behind the public calls: a pointer counts as a node when it is an instance of one
// of the classes made so far. It takes any handle type, as each node class uses the same struct.
XmlNodeRecord *xmlRecord(const void *x) {
    if (!x)
        return nullptr;
    for (t_class *c : xml_classes)
        if (c && isInstanceOf(x, c))
            return static_cast<const t_xmltree_node *>(x)->rec;
    return nullptr;
}

// Makes a node with no parent. If doc is a document, the node is entered in its set and freed with
// it wherever it then sits; with null or another kind of node, nobody owns it until it is
// inserted.
t_xmltree_node *xmlMakeNode(XmlKind kind, t_xmltree_node *doc) {
    t_class *c = xmlClass(kind);
    if (!c)
        return nullptr;
    auto *x = static_cast<t_xmltree_node *>(object_alloc(c));
    if (!x)
        return nullptr;
    // The record is allocated apart from the host object, and xmlNodeFree deletes it.
    x->rec = new XmlNodeRecord;
    x->rec->kind = kind;
    XmlNodeRecord *d = xmlRecord(doc);
    if (d && d->kind == XmlKind::Document) {
        x->rec->owner = doc;
        d->made.insert(x);
    }
    return x;
}

// Takes x out of its parent's list without freeing it. The owner is left alone, so a detached node
// is still freed with the document that made it. x must have a live record.
void xmlDetach(t_xmltree_node *x) {
    XmlNodeRecord *r = x->rec;
    XmlNodeRecord *p = r->parent ? r->parent->rec : nullptr;
    r->parent = nullptr;
    if (!p)
        return;
    // Attributes and children are kept in separate lists, and the kind of x tells which one holds
    // it.
    auto &list = r->kind == XmlKind::Attribute ? p->attributes : p->children;
    list.erase(std::remove(list.begin(), list.end(), x), list.end());
    // The parent's cursor must not go on pointing at a node that has left.
    if (p->cursor == x)
        p->cursor = nullptr;
}

std::string xmlTextOfAtoms(long ac, const t_atom *av) {
    if (ac <= 0 || !av)
        return "";
    char *text = nullptr;
    long size = 0;
    // With a null buffer and size 0, atom_gettext allocates the text itself, so it is copied and
    // then given back with sysmem_freeptr. A failure reads as empty text.
    if (atom_gettext(ac, const_cast<t_atom *>(av), &size, &text, 0) != MAX_ERR_NONE || !text)
        return "";
    std::string result(text);
    sysmem_freeptr(text);
    return result;
}

} // namespace maxhost

using maxhost::XmlKind;
using maxhost::XmlNodeRecord;
using maxhost::xmlRecord;

namespace {

// The node's value, or null for a node that has none (an element, a document).
std::string *valueOf(void *x, const char *what) {
    XmlNodeRecord *r = xmlRecord(x);
    if (!r)
        return nullptr;
    if (r->kind == XmlKind::Element || r->kind == XmlKind::Document) {
        object_error(nullptr, "%s: an element or a document has no value of its own", what);
        return nullptr;
    }
    return &r->value;
}

// Splits at white space alone, without the atom parser: "  10 20 " gives "10" and "20".
std::vector<std::string> words(const std::string &text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        // The cast matters: isspace is undefined for negative values, and bytes of UTF-8 text
        // above 127 are negative where char is signed.
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        // After trailing white space both indexes stand at the end, and no empty word is added.
        if (i > start)
            out.push_back(text.substr(start, i - start));
    }
    return out;
}

// Shared by the array getters: converts words in order until max is reached and returns how many
// were written. "1 2 3" with max 2 writes two; entries past the count are left untouched.
template <typename T, typename Convert>
long fillFromWords(const std::string *value, long max, T *vals, Convert convert) {
    if (!value || !vals || max <= 0)
        return 0;
    long n = 0;
    for (const std::string &w : words(*value)) {
        if (n >= max)
            break;
        vals[n++] = convert(w);
    }
    return n;
}

template <typename T>
t_max_err setFromNumbers(void *x, long count, const T *vals, const char *what) {
    std::string *value = valueOf(x, what);
    if (!value)
        return MAX_ERR_GENERIC;
    std::string text;
    // The longs 3 and 4 give "3 4". Null vals or a count of 0 or less leaves the text empty, which
    // clears the node's value.
    for (long i = 0; vals && i < count; ++i) {
        if (i)
            text += ' ';
        t_atom a;
        if constexpr (std::is_floating_point_v<T>)
            atom_setfloat(&a, vals[i]);
        else
            atom_setlong(&a, vals[i]);
        text += maxhost::xmlTextOfAtoms(1, &a);
    }
    *value = text;
    return MAX_ERR_NONE;
}

// The copy, closing zero included, comes from the host's allocator, so it is released with
// sysmem_freeptr. Null means the allocation failed.
char *copyOut(const std::string &s) {
    char *out = sysmem_newptr(static_cast<t_ptr_size>(s.size() + 1));
    if (out)
        std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

// Character data offsets are bytes (the platform's strings are UTF-8 bytes); an offset past
// the end is refused, a count past the end stops there.
std::string *charData(t_xmltree_charnode *x, long offset, const char *what) {
    XmlNodeRecord *r = xmlRecord(x);
    if (!r || !maxhost::isCharacterData(r))
        return nullptr;
    // An offset equal to the size is accepted, so text can be added at the end: for "hello" 5
    // passes and 6 does not. The negative test must come before the cast to an unsigned type.
    if (offset < 0 || static_cast<size_t>(offset) > r->value.size()) {
        object_error(nullptr, "%s: offset %ld is outside the %ld bytes of text", what, offset,
                     static_cast<long>(r->value.size()));
        return nullptr;
    }
    return &r->value;
}

// Limits count to the bytes after offset; a negative count means all of them. For "hello" at 3, a
// count of 10 or -1 gives 2. The offset must have passed charData, or the subtraction would wrap.
size_t countFrom(const std::string &s, long offset, long count) {
    size_t rest = s.size() - static_cast<size_t>(offset);
    return count < 0 ? rest : std::min(rest, static_cast<size_t>(count));
}

void *makeCharNode(XmlKind kind, long argc, t_atom *argv) {
    t_xmltree_node *x = maxhost::xmlMakeNode(kind, nullptr);
    if (x)
        x->rec->value = maxhost::xmlTextOfAtoms(argc, argv);
    return x;
}

// Cuts the value in two: "hello" at 2 leaves "he" in x and puts "llo" in the new node. At offset 0
// x ends up empty, at the full size the new node does.
t_xmltree_node *splitText(t_xmltree_node *x, long offset, const char *what) {
    std::string *value = charData(reinterpret_cast<t_xmltree_charnode *>(x), offset, what);
    if (!value)
        return nullptr;
    // Made before the text is touched, so a failed allocation leaves x whole. Kind and owner
    // follow x.
    t_xmltree_node *rest = maxhost::xmlMakeNode(x->rec->kind, x->rec->owner);
    if (!rest)
        return nullptr;
    // The tail must be copied before it is erased.
    rest->rec->value = value->substr(static_cast<size_t>(offset));
    value->erase(static_cast<size_t>(offset));
    // The tail becomes the next sibling, so the document reads as before. Without a parent the new
    // node stands alone.
    if (t_xmltree_node *parent = x->rec->parent) {
        auto &kids = parent->rec->children;
        auto at = std::find(kids.begin(), kids.end(), x);
        kids.insert(at + 1, rest);
        rest->rec->parent = parent;
    }
    return rest;
}

} // namespace

extern "C" {

t_max_err xmltree_node_sortchildlist(t_xmltree_node *x, long cmpfn(void *, void *)) {
    // Only the direct children are put in order, and nodes the function ranks as equal keep
    // theirs. The function must answer zero for equal nodes, since stable_sort needs a strict
    // ordering.
    XmlNodeRecord *r = xmlRecord(x);
    if (!r || !cmpfn)
        return MAX_ERR_INVALID_PTR;
    // As linklist_sort: cmpfn answers non-zero when its first node goes before its second.
    std::stable_sort(r->children.begin(), r->children.end(),
                     [cmpfn](t_xmltree_node *a, t_xmltree_node *b) { return cmpfn(a, b) != 0; });
    return MAX_ERR_NONE;
}

t_max_err xmltree_node_insertbefore(t_xmltree_node *x, t_xmltree_node *newchild,
                                    t_xmltree_node *refchild) {
    // A null refchild appends, as insertAt takes a missing reference for the end.
    return maxhost::insertAt(x, newchild, refchild, "xmltree_node_insertbefore");
}

// The node replaced leaves the tree and stays its document's (or the caller's).
t_max_err xmltree_node_replacechild(t_xmltree_node *x, t_xmltree_node *newchild,
                                    t_xmltree_node *refchild) {
    XmlNodeRecord *r = xmlRecord(x);
    if (!r || !xmlRecord(refchild) || refchild->rec->parent != x) {
        object_error(nullptr, "xmltree_node_replacechild: the node replaced is not a child");
        return MAX_ERR_GENERIC;
    }
    if (newchild == refchild)
        return MAX_ERR_NONE;
    // Inserting first means a refused newchild leaves the old one in place. Replacing b by n in a,
    // b, c goes through a, n, b, c to a, n, c.
    t_max_err err = maxhost::insertAt(x, newchild, refchild, "xmltree_node_replacechild");
    if (!err)
        maxhost::xmlDetach(refchild);
    return err;
}

// The node removed stays its document's, freed with it, or the caller's when no document made
// it: the call does not free it, as the caller still holds it.
t_max_err xmltree_node_removechild(t_xmltree_node *x, t_xmltree_node *refchild) {
    if (!xmlRecord(x) || !xmlRecord(refchild) || refchild->rec->parent != x)
        return MAX_ERR_GENERIC;
    // The node leaves with everything below it still attached.
    maxhost::xmlDetach(refchild);
    return MAX_ERR_NONE;
}

t_max_err xmltree_node_appendchild(t_xmltree_node *x, t_xmltree_node *newchild) {
    // A node that is already a child of x moves to the end.
    return maxhost::insertAt(x, newchild, nullptr, "xmltree_node_appendchild");
}

t_atom_long xmltree_node_haschildnodes(t_xmltree_node *x) {
    XmlNodeRecord *r = xmlRecord(x);
    return r && !r->children.empty() ? 1 : 0;
}

t_xmltree_node *xmltree_node_clonenode(t_xmltree_node *x, long deep) {
    XmlNodeRecord *r = xmlRecord(x);
    // A cloned document gets no owner and makes its own parts; any other copy belongs to the
    // document of its original.
    return r ? maxhost::cloneNode(x, deep != 0, r->kind == XmlKind::Document ? nullptr : r->owner)
             : nullptr;
}

// Children removed here are freed: nothing outside is known to hold them.
t_max_err xmltree_node_removeallchildren(t_xmltree_node *x) {
    XmlNodeRecord *r = xmlRecord(x);
    if (!r)
        return MAX_ERR_INVALID_PTR;
    // The list shrinks as each child detaches itself while being freed. Pointers to these children
    // are dead afterwards; the node's attributes stay.
    while (!r->children.empty())
        object_free(r->children.back());
    return MAX_ERR_NONE;
}

t_max_err xmltree_node_nodevalue(t_xmltree_node *x, void *, long ac, t_atom *av) {
    std::string *value = valueOf(x, "xmltree_node_nodevalue");
    if (!value)
        return MAX_ERR_GENERIC;
    *value = maxhost::xmlTextOfAtoms(ac, av);
    return MAX_ERR_NONE;
}

t_max_err xmltree_node_getnodevalue(t_xmltree_node *x, void *, long *ac, t_atom **av) {
    if (!ac || !av)
        return MAX_ERR_INVALID_PTR;
    std::string *value = valueOf(x, "xmltree_node_getnodevalue");
    if (!value)
        return MAX_ERR_GENERIC;
    // The value goes through the atom parser here, whereas the array getters split it at white
    // space.
    std::vector<t_atom> atoms = maxhost::parseAtoms(value->c_str());
    return maxhost_hand_out_atoms(atoms.data(), static_cast<long>(atoms.size()), ac, av);
}

t_max_err xmltree_node_setnodevalasstring(t_xmltree_node *x, char *s) {
    std::string *value = valueOf(x, "xmltree_node_setnodevalasstring");
    if (!value)
        return MAX_ERR_GENERIC;
    *value = s ? s : "";
    return MAX_ERR_NONE;
}

// *s is a new string of the caller's; *len its bytes without the zero.
t_max_err xmltree_node_getnodevalasstring(t_xmltree_node *x, long *len, char **s) {
    if (!len || !s)
        return MAX_ERR_INVALID_PTR;
    *s = nullptr;
    *len = 0;
    std::string *value = valueOf(x, "xmltree_node_getnodevalasstring");
    if (!value)
        return MAX_ERR_GENERIC;
    *s = copyOut(*value);
    // The length is written after the copy has succeeded, so on any error past the argument check
    // the caller sees null and 0. For "abc" the length is 3 and the block 4 bytes.
    if (!*s)
        return MAX_ERR_OUT_OF_MEM;
    *len = static_cast<long>(value->size());
    return MAX_ERR_NONE;
}

t_symbol *xmltree_node_getnodevalue_sym(t_xmltree_node *x) {
    std::string *value = valueOf(x, "xmltree_node_getnodevalue_sym");
    return gensym(value ? value->c_str() : "");
}

t_max_err xmltree_node_nodevalue_sym(t_xmltree_node *x, t_symbol *s) {
    return xmltree_node_setnodevalasstring(x, s ? s->s_name : nullptr);
}

t_atom_long xmltree_node_getnodevalue_long(t_xmltree_node *x) {
    std::string *value = valueOf(x, "xmltree_node_getnodevalue_long");
    // Leading digits count and the rest is ignored: "42abc" gives 42, text without a number gives
    // 0.
    return value ? std::strtoll(value->c_str(), nullptr, 10) : 0;
}

t_max_err xmltree_node_nodevalue_long(t_xmltree_node *x, long c) {
    t_atom_long v = c;
    return setFromNumbers(x, 1, &v, "xmltree_node_nodevalue_long");
}

float xmltree_node_getnodevalue_float(t_xmltree_node *x) {
    std::string *value = valueOf(x, "xmltree_node_getnodevalue_float");
    return value ? std::strtof(value->c_str(), nullptr) : 0.f;
}

t_max_err xmltree_node_nodevalue_float(t_xmltree_node *x, float f) {
    return setFromNumbers(x, 1, &f, "xmltree_node_nodevalue_float");
}

long xmltree_node_getnodevalue_sym_array(t_xmltree_node *x, long max, t_symbol **vals) {
    return fillFromWords(valueOf(x, "xmltree_node_getnodevalue_sym_array"), max, vals,
                         [](const std::string &w) { return gensym(w.c_str()); });
}

t_max_err xmltree_node_nodevalue_sym_array(void *x, long count, t_symbol **vals) {
    std::string *value = valueOf(x, "xmltree_node_nodevalue_sym_array");
    if (!value)
        return MAX_ERR_GENERIC;
    std::string text;
    // Names are joined by single spaces as they are, so a name with a space in it reads back as
    // two words.
    for (long i = 0; vals && i < count; ++i) {
        if (i)
            text += ' ';
        text += vals[i] ? vals[i]->s_name : "";
    }
    *value = text;
    return MAX_ERR_NONE;
}

long xmltree_node_getnodevalue_long_array(t_xmltree_node *x, long max, t_atom_long *vals) {
    return fillFromWords(valueOf(x, "xmltree_node_getnodevalue_long_array"), max, vals,
                         [](const std::string &w) { return std::strtoll(w.c_str(), nullptr, 10); });
}

t_max_err xmltree_node_nodevalue_long_array(void *x, long count, long *vals) {
    return setFromNumbers(x, count, vals, "xmltree_node_nodevalue_long_array");
}

long xmltree_node_getnodevalue_float_array(t_xmltree_node *x, long max, float *vals) {
    return fillFromWords(valueOf(x, "xmltree_node_getnodevalue_float_array"), max, vals,
                         [](const std::string &w) { return std::strtof(w.c_str(), nullptr); });
}

t_max_err xmltree_node_nodevalue_float_array(void *x, long count, float *vals) {
    return setFromNumbers(x, count, vals, "xmltree_node_nodevalue_float_array");
}

char *xmltree_charnode_substringdata(t_xmltree_charnode *x, long offset, long count) {
    std::string *value = charData(x, offset, "xmltree_charnode_substringdata");
    // An offset right at the end gives an empty string, not null; either way a string returned is
    // the caller's to free.
    return value ? copyOut(
                       value->substr(static_cast<size_t>(offset), countFrom(*value, offset, count)))
                 : nullptr;
}

t_max_err xmltree_charnode_appenddata(t_xmltree_charnode *x, char *data) {
    // Offset 0 is in range for any text, so this call serves as the check of the node's kind.
    std::string *value = charData(x, 0, "xmltree_charnode_appenddata");
    if (!value)
        return MAX_ERR_GENERIC;
    *value += data ? data : "";
    return MAX_ERR_NONE;
}

t_max_err xmltree_charnode_insertdata(t_xmltree_charnode *x, long offset, char *data) {
    std::string *value = charData(x, offset, "xmltree_charnode_insertdata");
    if (!value)
        return MAX_ERR_GENERIC;
    // "heo" with "ll" at 2 becomes "hello"; at the full size the text is appended, and null data
    // changes nothing.
    value->insert(static_cast<size_t>(offset), data ? data : "");
    return MAX_ERR_NONE;
}

t_max_err xmltree_charnode_deletedata(t_xmltree_charnode *x, long offset, long count) {
    std::string *value = charData(x, offset, "xmltree_charnode_deletedata");
    if (!value)
        return MAX_ERR_GENERIC;
    // "hello" from 1 for 3 bytes becomes "ho".
    value->erase(static_cast<size_t>(offset), countFrom(*value, offset, count));
    return MAX_ERR_NONE;
}

t_max_err xmltree_charnode_replacedata(t_xmltree_charnode *x, long offset, long count, char *data) {
    std::string *value = charData(x, offset, "xmltree_charnode_replacedata");
    if (!value)
        return MAX_ERR_GENERIC;
    // The new text may differ in length from the part it replaces. A count of 0 makes this an
    // insert, and null data a delete.
    value->replace(static_cast<size_t>(offset), countFrom(*value, offset, count), data ? data : "");
    return MAX_ERR_NONE;
}

void *xmltree_text_new(t_symbol *, long argc, t_atom *argv) {
    return makeCharNode(XmlKind::Text, argc, argv);
}

t_xmltree_text *xmltree_text_splittext(t_xmltree_text *x, long offset) {
    // The record check comes first because the kind is read through the node; comments and CDATA
    // are refused, which splitText alone would accept.
    if (!xmlRecord(x) || reinterpret_cast<t_xmltree_node *>(x)->rec->kind != XmlKind::Text)
        return nullptr;
    return reinterpret_cast<t_xmltree_text *>(
        splitText(reinterpret_cast<t_xmltree_node *>(x), offset, "xmltree_text_splittext"));
}

// The *_free calls free the node as object_free does, so a caller may use either.
void xmltree_text_free(t_xmltree_text *x) {
    if (xmlRecord(x))
        object_free(x);
}

void *xmltree_comment_new(t_symbol *, long argc, t_atom *argv) {
    return makeCharNode(XmlKind::Comment, argc, argv);
}

void xmltree_comment_free(t_xmltree_comment *x) {
    if (xmlRecord(x))
        object_free(x);
}

void *xmltree_cdata_new(t_symbol *, long argc, t_atom *argv) {
    return makeCharNode(XmlKind::Cdata, argc, argv);
}

t_xmltree_cdata *xmltree_cdata_splittext(t_xmltree_cdata *x, long offset) {
    if (!xmlRecord(x) || reinterpret_cast<t_xmltree_node *>(x)->rec->kind != XmlKind::Cdata)
        return nullptr;
    return reinterpret_cast<t_xmltree_cdata *>(
        splitText(reinterpret_cast<t_xmltree_node *>(x), offset, "xmltree_cdata_splittext"));
}

void xmltree_cdata_free(t_xmltree_cdata *x) {
    if (xmlRecord(x))
        object_free(x);
}

} // extern "C"
