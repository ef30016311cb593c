// XML documents: the nodes a document makes, reading a file with libxml2 (its tree handed to
// the parse callbacks, which build ours), writing and printing the text, and the elements of
// the whole document by tag name.
#include "text/xml_node_record.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstring>
#include <string>

using maxhost::XmlKind;
using maxhost::XmlNodeRecord;
using maxhost::xmlRecord;

namespace maxhost {
// The search itself is defined elsewhere; the declaration is repeated here so the whole-document
// lookup below can call it, and it must keep matching that definition.
t_linklist *elementsByTag(t_xmltree_node *x, t_symbol *tag);
}

namespace {

// The guard of the public document functions: it answers null for a null or foreign pointer, and
// also for a live node that is no document, such as an element cast to one.
XmlNodeRecord *documentOf(t_xmltree_document *x) {
    XmlNodeRecord *r = xmlRecord(x);
    return r && r->kind == XmlKind::Document ? r : nullptr;
}

// Every node type shares one layout, so a document pointer may be viewed as a plain node and
// passed to the functions that take any kind.
t_xmltree_node *asNode(void *x) {
    return static_cast<t_xmltree_node *>(x);
}

// Appends the text with the markup characters replaced. Going character by character means the
// ampersand of an entity just written is not escaped again. The double quote matters only inside
// an attribute, whose value is written between double quotes: a<"b" becomes a&lt;&quot;b&quot;
// there, but a&lt;"b" in text.
void escapeInto(const std::string &text, bool attribute, std::string &out) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        default: out += c;
        }
    }
}

// Two spaces for each level, so depth 3 gives six. A negative depth counts as 0, because the cast
// to size_t would otherwise turn it into a huge length.
void indent(long depth, std::string &out) {
    out.append(static_cast<size_t>(depth > 0 ? depth : 0) * 2, ' ');
}

// Where the parse callbacks add: the open element, else the document.
t_xmltree_node *addingTo(t_xmltree_document *x) {
    // The record is used without a null test, so callers must have checked the document first, as
    // the parse callbacks do.
    XmlNodeRecord *r = documentOf(x);
    return r->cursor ? r->cursor : asNode(x);
}

// A null child, from a node that could not be made, is passed over, so callers may hand on the
// result of a maker untested.
void addChild(t_xmltree_document *x, t_xmltree_node *child) {
    if (child)
        xmltree_node_appendchild(addingTo(x), child);
}

// Character data joins the last text (or CDATA) child where it continues one.
void addCharacters(t_xmltree_document *x, XmlKind kind, const char *s, size_t len) {
    // A parser may deliver one run of text in pieces: "a ", "&" and " b" end as a single text node
    // "a & b". The kinds must match, so text after a CDATA section starts a node of its own, while
    // characters inside a section fill the empty node that the section's start has just added.
    t_xmltree_node *parent = addingTo(x);
    auto &kids = parent->rec->children;
    if (!kids.empty() && kids.back()->rec->kind == kind) {
        kids.back()->rec->value.append(s, len);
        return;
    }
    t_xmltree_node *node = maxhost::xmlMakeNode(kind, asNode(x));
    if (!node)
        return;
    node->rec->value.assign(s, len);
    addChild(x, node);
}

// Hands libxml2's tree to the parse callbacks, node by node.
void feed(t_xmltree_document *x, xmlNode *n) {
    // Walks the siblings in a loop and recurses for children only, so the stack grows with the
    // nesting of elements and not with their number.
    for (; n; n = n->next) {
        switch (n->type) {
        case XML_ELEMENT_NODE: {
            std::vector<std::string> pairs;
            for (xmlAttr *a = n->properties; a; a = a->next) {
                // libxml2 returns a newly allocated string here, which must go back through
                // xmlFree; the copy in pairs outlives it.
                xmlChar *v = xmlNodeGetContent(reinterpret_cast<xmlNode *>(a));
                pairs.emplace_back(reinterpret_cast<const char *>(a->name));
                pairs.emplace_back(v ? reinterpret_cast<const char *>(v) : "");
                xmlFree(v);
            }
            // The pointers are taken only once pairs is complete: adding to the vector can move
            // its strings and leave earlier c_str() pointers dangling. For one attribute id="7"
            // the array is "id", "7", null.
            std::vector<const char *> attr;
            for (const std::string &p : pairs)
                attr.push_back(p.c_str());
            attr.push_back(nullptr);
            xmltree_document_xmlparse_element_start(x, reinterpret_cast<const char *>(n->name),
                                                    attr.data());
            // The start callback has made this element the cursor, so the children fed here land
            // inside it; the end callback then moves the cursor back to the parent before the next
            // sibling is taken.
            feed(x, n->children);
            xmltree_document_xmlparse_element_end(x, reinterpret_cast<const char *>(n->name));
            break;
        }
        case XML_TEXT_NODE:
            xmltree_document_xmlparse_characterdata(
                x, reinterpret_cast<const char *>(n->content),
                static_cast<int>(std::strlen(reinterpret_cast<const char *>(n->content))));
            break;
        case XML_CDATA_SECTION_NODE:
            // The three calls must keep this order: the start adds the node and sets the flag that
            // makes the characters CDATA, and the end clears it so that later text is text again.
            xmltree_document_xmlparse_cdata_start(x);
            xmltree_document_xmlparse_characterdata(
                x, reinterpret_cast<const char *>(n->content),
                static_cast<int>(std::strlen(reinterpret_cast<const char *>(n->content))));
            xmltree_document_xmlparse_cdata_end(x);
            break;
        case XML_COMMENT_NODE:
            xmltree_document_xmlparse_comment(x, reinterpret_cast<const char *>(n->content));
            break;
        case XML_PI_NODE:
            // An instruction goes to the document's own list and not into the tree, so it is
            // written ahead of the root element wherever it stood.
            xmltree_document_createprocessinginstruction(
                x, gensym(reinterpret_cast<const char *>(n->name)),
                gensym(n->content ? reinterpret_cast<const char *>(n->content) : ""));
            break;
        case XML_DTD_NODE:
            xmltree_document_xmlparse_doctype_start(x, reinterpret_cast<const char *>(n->name));
            xmltree_document_xmlparse_doctype_end(x);
            break;
        default: break; // entity declarations and the like: libxml2 has already applied them
        }
    }
}

// The file named by the first atom, else the document's own.
t_symbol *fileNamed(XmlNodeRecord *r, long ac, t_atom *av) {
    // A first atom that is not a symbol, such as a number, is ignored in favour of the stored
    // name. The result can be null when the document has none, which both callers test for.
    if (ac > 0 && av && atom_gettype(av) == A_SYM)
        return atom_getsym(av);
    return r->filename;
}

// libxml2's complaints reach the console once, as one error of ours, not as its own lines.
void quietLibxml(void *, const char *, ...) {}

} // namespace

namespace maxhost {

// Appends to out and calls itself for children. The record is used unchecked, so x must be a live
// node; the public functions make sure of that before they call.
void xmlWriteText(t_xmltree_node *x, long depth, std::string &out) {
    XmlNodeRecord *r = x->rec;
    switch (r->kind) {
    case XmlKind::Document:
        if (!r->encoding.empty())
            out += "<?xml version=\"1.0\" encoding=\"" + r->encoding + "\"?>\n";
        for (const auto &pi : r->instructions)
            out += "<?" + pi.first + (pi.second.empty() ? "" : " " + pi.second) + "?>\n";
        if (!r->doctype.empty())
            out += "<!DOCTYPE " + r->doctype + ">\n";
        // The document adds no level of its own, so its root element starts at the depth the
        // caller gave.
        for (t_xmltree_node *child : r->children)
            xmlWriteText(child, depth, out);
        return;
    case XmlKind::Element: {
        indent(depth, out);
        out += '<';
        out += r->name ? r->name->s_name : "";
        for (t_xmltree_node *a : r->attributes) {
            out += ' ';
            out += a->rec->name ? a->rec->name->s_name : "";
            out += "=\"";
            escapeInto(a->rec->value, true, out);
            out += '"';
        }
        // An element without children is closed in its own tag, as in <a/>. One with a text child
        // holding an empty string does have a child and is written as <a></a>.
        if (r->children.empty()) {
            out += "/>\n";
            return;
        }
        // Text alone stays on the element's line, so writing adds no white space to it.
        bool textOnly = true;
        // One child of another kind is enough to put all children on lines of their own. With only
        // the text "hi" the result is <a>hi</a>; with a comment beside it, both are indented one
        // level deeper and the end tag returns to this element's depth.
        for (t_xmltree_node *child : r->children)
            textOnly = textOnly && child->rec->kind == XmlKind::Text;
        out += '>';
        if (textOnly) {
            for (t_xmltree_node *child : r->children)
                escapeInto(child->rec->value, false, out);
        } else {
            out += '\n';
            for (t_xmltree_node *child : r->children)
                xmlWriteText(child, depth + 1, out);
            indent(depth, out);
        }
        out += "</";
        out += r->name ? r->name->s_name : "";
        out += ">\n";
        return;
    }
    // Reached when an attribute is written by itself; it gets neither indentation nor a line
    // break. An element writes its attributes in its own loop.
    case XmlKind::Attribute:
        out += r->name ? r->name->s_name : "";
        out += "=\"";
        escapeInto(r->value, true, out);
        out += "\"";
        return;
    case XmlKind::Text:
        indent(depth, out);
        escapeInto(r->value, false, out);
        out += '\n';
        return;
    case XmlKind::Comment:
        indent(depth, out);
        out += "<!--" + r->value + "-->\n";
        return;
    // Markup characters are literal inside a CDATA section, so the value goes out without
    // escaping.
    case XmlKind::Cdata:
        indent(depth, out);
        out += "<![CDATA[" + r->value + "]]>\n";
        return;
    }
}

} // namespace maxhost

extern "C" {

// No document owns the new one, so it belongs to the caller, who gives it back through
// xmltree_document_free.
void *xmltree_document_new(t_symbol *, long, t_atom *) {
    return maxhost::xmlMakeNode(XmlKind::Document, nullptr);
}

// Any other kind of node is left alone here.
void xmltree_document_free(t_xmltree_document *x) {
    if (documentOf(x))
        object_free(x);
}

// Only stores the name for a later read or write that is given none; no file is touched. Without
// an argument the stored name is cleared.
void xmltree_document_filename(t_xmltree_document *x, t_object *, long argc, t_atom *argv) {
    if (XmlNodeRecord *r = documentOf(x))
        r->filename = argc > 0 && argv ? atom_getsym(argv) : nullptr;
}

// Reads the file (a full path, or a name found on the search path) in place of what the
// document held. Blank text between elements is dropped: writing indents again.
t_max_err xmltree_document_read(t_xmltree_document *x, t_symbol *, long ac, t_atom *av) {
    XmlNodeRecord *r = documentOf(x);
    if (!r)
        return MAX_ERR_INVALID_PTR;
    t_symbol *name = fileNamed(r, ac, av);
    if (!name || !*name->s_name) {
        object_error(nullptr, "xmltree_document_read: no file named");
        return MAX_ERR_GENERIC;
    }
    std::string file = name->s_name;
    // A full path is used as it is. Any other name is looked up on the search path, and if that
    // fails it goes to libxml2 unchanged, which then takes it relative to the working directory.
    if (file[0] != '/') {
        char found[MAX_PATH_CHARS];
        short path = 0;
        t_fourcc type = 0;
        std::strncpy(found, name->s_name, sizeof(found) - 1);
        // strncpy leaves no terminator when the name fills the buffer, so one is set by hand.
        found[sizeof(found) - 1] = 0;
        char full[MAX_PATH_CHARS];
        if (locatefile_extended(found, &path, &type, nullptr, 0) == 0 &&
            path_topathname(path, found, full) == 0)
            file = full;
    }
    // This stops the printing only; the error is still kept for xmlGetLastError, from which the
    // message below is made.
    xmlSetGenericErrorFunc(nullptr, quietLibxml);
    // Parsing comes before anything is cleared, so a file that cannot be read leaves the
    // document's old content in place. NONET keeps libxml2 from fetching anything over the
    // network.
    xmlDoc *parsed = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NOBLANKS | XML_PARSE_NONET);
    if (!parsed) {
        const xmlError *why = xmlGetLastError();
        std::string message = why && why->message ? why->message : "not XML";
        // libxml2 ends its messages with a line break, which would split the console line.
        while (!message.empty() && message.back() == '\n')
            message.pop_back();
        object_error(nullptr, "xmltree_document_read: %s: %s (line %d)", file.c_str(),
                     message.c_str(), why ? why->line : 0);
        return MAX_ERR_GENERIC;
    }
    xmltree_node_removeallchildren(asNode(x));
    r->instructions.clear();
    r->doctype.clear();
    // The cursor may still point at an element of the old tree, left open by callbacks that never
    // closed it. It must be null before feeding, so that the new root is added to the document.
    r->cursor = nullptr;
    r->inCdata = false;
    r->encoding = parsed->encoding ? reinterpret_cast<const char *>(parsed->encoding) : "UTF-8";
    // The resolved path is stored, so a later write without a name goes back to the file that was
    // read, not to a bare name in the working directory.
    r->filename = gensym(file.c_str());
    feed(x, parsed->children);
    // The callbacks have copied each string into a symbol or a std::string, so nothing in our tree
    // points into libxml2's.
    xmlFreeDoc(parsed);
    return MAX_ERR_NONE;
}

t_max_err xmltree_document_write(t_xmltree_document *x, t_symbol *, long ac, t_atom *av) {
    XmlNodeRecord *r = documentOf(x);
    if (!r)
        return MAX_ERR_INVALID_PTR;
    t_symbol *name = fileNamed(r, ac, av);
    if (!name || !*name->s_name) {
        object_error(nullptr, "xmltree_document_write: no file named");
        return MAX_ERR_GENERIC;
    }
    std::string text;
    maxhost::xmlWriteText(asNode(x), 0, text);
    // Unlike reading, writing does not consult the search path: a relative name is taken from the
    // working directory.
    FILE *f = std::fopen(name->s_name, "wb");
    // Output is buffered, so a full disk may show only when the file is closed; success needs both
    // the whole count and a clean fclose. The stored file name changes only after that.
    bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && std::fclose(f) != 0)
        written = false;
    if (!written) {
        object_error(nullptr, "xmltree_document_write: cannot write %s", name->s_name);
        return MAX_ERR_GENERIC;
    }
    r->filename = name;
    return MAX_ERR_NONE;
}

void xmltree_node_write(t_xmltree_node *x, t_filehandle fh, long depth) {
    if (!xmlRecord(x) || !fh)
        return;
    std::string text;
    maxhost::xmlWriteText(x, depth, text);
    // The count goes in as the bytes wanted and comes back as the bytes written, so it is compared
    // with the size even when the call reports no error.
    t_ptr_size count = text.size();
    if (sysfile_write(fh, &count, text.data()) != MAX_ERR_NONE || count != text.size())
        object_error(nullptr, "xmltree_node_write: the file took %ld of %ld bytes",
                     static_cast<long>(count), static_cast<long>(text.size()));
}

// One console line for each line of the text.
void xmltree_document_print(t_xmltree_document *x) {
    if (!documentOf(x))
        return;
    std::string text;
    maxhost::xmlWriteText(asNode(x), 0, text);
    size_t start = 0;
    while (start < text.size()) {
        // For "<a/>" and a line break, end is 4 and start becomes 5, the size of the text, so the
        // final break yields no extra empty line.
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // The text is passed as an argument and not as the format, since a percent sign in it
        // would otherwise be read as a directive.
        post("%s", text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

// The element is made detached: it shows in the written text only once it is appended somewhere,
// though the document already owns it. A null tag name is stored as the empty symbol.
t_xmltree_element *xmltree_document_createelement(t_xmltree_document *x, t_symbol *tagname) {
    if (!documentOf(x))
        return nullptr;
    t_xmltree_node *e = maxhost::xmlMakeNode(XmlKind::Element, asNode(x));
    if (e)
        e->rec->name = tagname ? tagname : gensym("");
    return reinterpret_cast<t_xmltree_element *>(e);
}

namespace {
// The shared maker behind the text, comment, CDATA and attribute functions. The data is copied and
// kept unescaped, since escaping belongs to writing; null counts as empty.
t_xmltree_node *makeData(t_xmltree_document *x, XmlKind kind, const char *data) {
    if (!documentOf(x))
        return nullptr;
    t_xmltree_node *n = maxhost::xmlMakeNode(kind, asNode(x));
    if (n)
        n->rec->value = data ? data : "";
    return n;
}
} // namespace

t_xmltree_text *xmltree_document_createtextnode(t_xmltree_document *x, char *data) {
    return reinterpret_cast<t_xmltree_text *>(makeData(x, XmlKind::Text, data));
}

t_xmltree_comment *xmltree_document_createcomment(t_xmltree_document *x, char *data) {
    return reinterpret_cast<t_xmltree_comment *>(makeData(x, XmlKind::Comment, data));
}

t_xmltree_cdata *xmltree_document_createcdatasection(t_xmltree_document *x, char *data) {
    return reinterpret_cast<t_xmltree_cdata *>(makeData(x, XmlKind::Cdata, data));
}

t_xmltree_attribute *xmltree_document_createattribute(t_xmltree_document *x, t_symbol *name) {
    t_xmltree_node *a = makeData(x, XmlKind::Attribute, "");
    if (a)
        a->rec->name = name ? name : gensym("");
    return reinterpret_cast<t_xmltree_attribute *>(a);
}

// The document node serves as the root of the search. The result is null when x is no document.
t_linklist *xmltree_document_getelementsbytagname(t_xmltree_document *x, t_symbol *tagname) {
    return documentOf(x) ? maxhost::elementsByTag(asNode(x), tagname) : nullptr;
}

// attr: name, value, name, value ... and a null, as expat hands them.
void xmltree_document_xmlparse_element_start(t_xmltree_document *x, const char *el,
                                             const char **attr) {
    XmlNodeRecord *r = documentOf(x);
    if (!r || !el)
        return;
    t_xmltree_node *e = maxhost::xmlMakeNode(XmlKind::Element, asNode(x));
    if (!e)
        return;
    e->rec->name = gensym(el);
    // Stops at a null name or a null value, so a last name without a value is left out.
    for (long i = 0; attr && attr[i] && attr[i + 1]; i += 2)
        xmltree_element_setattribute_sym(reinterpret_cast<t_xmltree_element *>(e), gensym(attr[i]),
                                         gensym(attr[i + 1]));
    addChild(x, e);
    // The cursor moves only after the element is added: addChild adds to the cursor, so moving it
    // first would append the element to itself.
    r->cursor = e;
}

// An end without its start (a caller's mistake) closes nothing.
void xmltree_document_xmlparse_element_end(t_xmltree_document *x, const char *el) {
    XmlNodeRecord *r = documentOf(x);
    if (!r || !r->cursor)
        return;
    // Symbols are unique for each string, so comparing pointers compares names. A wrong name is
    // only reported; the open element is closed all the same.
    if (el && r->cursor->rec->name != gensym(el))
        object_error(nullptr, "xmltree_document: </%s> closes <%s>", el,
                     r->cursor->rec->name->s_name);
    // In <a><b></b></a> the cursor goes from b to a, then from a to null, which stands for the
    // document itself.
    t_xmltree_node *parent = r->cursor->rec->parent;
    r->cursor = parent == asNode(x) ? nullptr : parent;
}

// What no other callback takes (the declaration, white space outside the root element) has
// no node in the tree: writing makes its own.
void xmltree_document_xmlparse_default(t_xmltree_document *, const char *, int) {}

// The length is what bounds s, which a parser such as expat hands over without a terminating zero.
void xmltree_document_xmlparse_characterdata(t_xmltree_document *x, const char *s, int len) {
    XmlNodeRecord *r = documentOf(x);
    if (!r || !s || len <= 0)
        return;
    addCharacters(x, r->inCdata ? XmlKind::Cdata : XmlKind::Text, s, static_cast<size_t>(len));
}

// The node is added at once, before any characters arrive, so an empty section still leaves a
// node.
void xmltree_document_xmlparse_cdata_start(t_xmltree_document *x) {
    XmlNodeRecord *r = documentOf(x);
    if (!r)
        return;
    r->inCdata = true;
    // A new section each time, even right after another.
    t_xmltree_node *c = maxhost::xmlMakeNode(XmlKind::Cdata, asNode(x));
    addChild(x, c);
}

void xmltree_document_xmlparse_cdata_end(t_xmltree_document *x) {
    if (XmlNodeRecord *r = documentOf(x))
        r->inCdata = false;
}

// The document is checked here because addChild relies on it; a null s gives an empty comment.
void xmltree_document_xmlparse_comment(t_xmltree_document *x, const char *s) {
    if (!documentOf(x))
        return;
    addChild(x, makeData(x, XmlKind::Comment, s));
}

void xmltree_document_xmlparse_doctype_start(t_xmltree_document *x, const char *s) {
    if (XmlNodeRecord *r = documentOf(x))
        r->doctype = s ? s : "";
}

void xmltree_document_xmlparse_doctype_end(t_xmltree_document *) {}

// The writer puts out a declaration only when the encoding is not empty, so a null or empty name
// is stored as UTF-8 and still turns it on.
void xmltree_document_createheader(t_xmltree_document *x, t_symbol *encoding) {
    if (XmlNodeRecord *r = documentOf(x))
        r->encoding = encoding && *encoding->s_name ? encoding->s_name : "UTF-8";
}

// Each call adds an entry, even for a target already present, and they are written in the order of
// the calls. Without data the entry is written as the target alone, <?target?>; a null target is
// ignored.
void xmltree_document_createprocessinginstruction(t_xmltree_document *x, t_symbol *target,
                                                  t_symbol *data) {
    if (XmlNodeRecord *r = documentOf(x))
        if (target)
            r->instructions.emplace_back(target->s_name, data ? data->s_name : "");
}

} // extern "C"
