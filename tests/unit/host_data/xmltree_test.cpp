// XML trees through the public interface: building and rearranging a tree, values and
// attributes as atoms and numbers, character data, reading and writing files with every
// node freed (the fixture counts live objects), and refusals that keep the tree whole.
#include "host_data_support.h"

#include "ext_xmltree.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Trees are built, changed, read and written through the C interface, mostly checked by writing
// the document out and comparing the text. Each test gets a fresh empty document. Nodes are made
// by the document, which keeps ownership even of those not attached or taken out again, so tests
// free only what a call hands over: strings, atoms, lists, clones and objects made by name.
// TearDown frees the document before the base fixture compares its count of live objects, so a
// node lost on the way shows up there. Error checks add up console lines of several levels.
class XmlTreeTest : public HostDataTest {
protected:
    void SetUp() override {
        // The node classes exist before the count is taken.
        xmltree_document_free(
            static_cast<t_xmltree_document *>(xmltree_document_new(nullptr, 0, nullptr)));
        HostDataTest::SetUp();
        // Made after the base fixture has taken its count, so the document and all its nodes must
        // be gone again by the end.
        doc = static_cast<t_xmltree_document *>(xmltree_document_new(nullptr, 0, nullptr));
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override {
        xmltree_document_free(doc);
        HostDataTest::TearDown();
    }

    // The document's text as a file would hold it.
    std::string text() {
        char name[] = "/tmp/xmltree_testXXXXXX";
        // mkstemp fills in the name and creates the file. The descriptor is closed straight away
        // because the write below opens the file by name.
        int fd = mkstemp(name);
        close(fd);
        t_atom a;
        atom_setsym(&a, gensym(name));
        EXPECT_EQ(xmltree_document_write(doc, nullptr, 1, &a), MAX_ERR_NONE);
        std::ifstream in(name);
        std::stringstream s;
        s << in.rdbuf();
        std::remove(name);
        return s.str();
    }

    // Takes a void pointer so that documents, elements, texts and attributes can all be passed
    // without a cast at the call.
    t_xmltree_node *node(void *p) { return static_cast<t_xmltree_node *>(p); }
    // The new element belongs to the document but is not in the tree until it is appended.
    t_xmltree_element *element(const char *tag) {
        return xmltree_document_createelement(doc, gensym(tag));
    }

    t_xmltree_document *doc = nullptr;
};

TEST_F(XmlTreeTest, BuildsRearrangesAndWritesATree) {
    t_xmltree_element *root = element("patch");
    t_xmltree_element *a = element("a");
    t_xmltree_element *b = element("b");
    t_xmltree_element *c = element("c");
    xmltree_document_createheader(doc, gensym("UTF-8"));
    ASSERT_EQ(xmltree_node_appendchild(node(doc), node(root)), MAX_ERR_NONE);
    xmltree_node_appendchild(node(root), node(a));
    xmltree_node_appendchild(node(root), node(c));
    // The last argument is the child to go in front of, so the order becomes a, b, c.
    xmltree_node_insertbefore(node(root), node(b), node(c));
    // In text, < and & are escaped on writing and quotes are not. The CDATA section further down
    // keeps its brackets as they are.
    xmltree_node_appendchild(node(b),
                             node(xmltree_document_createtextnode(doc, (char *)"1 < 2 & \"q\"")));
    xmltree_node_appendchild(node(c), node(xmltree_document_createcomment(doc, (char *)" note ")));
    xmltree_node_appendchild(node(c),
                             node(xmltree_document_createcdatasection(doc, (char *)"<raw>")));
    xmltree_element_setattribute_sym(a, gensym("name"), gensym("x&y"));
    // An element holding only text stays on one line, while one holding a comment or a CDATA
    // section gets its children on indented lines.
    EXPECT_EQ(text(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<patch>\n"
                      "  <a name=\"x&amp;y\"/>\n"
                      "  <b>1 &lt; 2 &amp; \"q\"</b>\n"
                      "  <c>\n"
                      "    <!-- note -->\n"
                      "    <![CDATA[<raw>]]>\n"
                      "  </c>\n"
                      "</patch>\n");
    // A child moved to another parent leaves the first; a replaced child leaves the tree
    // and is still the document's, freed with it (the fixture checks).
    xmltree_node_appendchild(node(a), node(c));
    EXPECT_EQ(xmltree_node_haschildnodes(node(a)), 1);
    t_xmltree_element *d = element("d");
    // The new child comes before the old one in the arguments: d takes the place of b.
    EXPECT_EQ(xmltree_node_replacechild(node(root), node(d), node(b)), MAX_ERR_NONE);
    // Takes c, and the comment and CDATA section in it, out of the tree, so a is written as an
    // empty element again.
    EXPECT_EQ(xmltree_node_removechild(node(a), node(c)), MAX_ERR_NONE);
    EXPECT_EQ(text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<patch>\n  <a name=\"x&amp;y\"/>\n"
              "  <d/>\n</patch>\n");
}

TEST_F(XmlTreeTest, RefusesWhatWouldBreakTheTree) {
    t_xmltree_element *root = element("r");
    t_xmltree_element *kid = element("k");
    xmltree_node_appendchild(node(doc), node(root));
    xmltree_node_appendchild(node(root), node(kid));
    t_xmltree_text *t = xmltree_document_createtextnode(doc, (char *)"t");
    // Each pair would make a loop or put a node where it cannot go. A loop would keep any walk
    // down the tree from ending.
    struct Case {
        t_xmltree_node *parent;
        t_xmltree_node *child;
    } cases[] = {
        {node(kid), node(root)},       // its own ancestor
        {node(root), node(root)},      // itself
        {node(t), node(element("e"))}, // text holds nothing
        {node(root), node(xmltree_document_createattribute(doc, gensym("at")))}, // not a child
    };
    for (const Case &c : cases)
        EXPECT_NE(xmltree_node_appendchild(c.parent, c.child), MAX_ERR_NONE);
    // root is the parent of kid and not its child, so there is no place in kid to insert before.
    EXPECT_NE(xmltree_node_insertbefore(node(kid), node(t), node(root)), MAX_ERR_NONE)
        << "the reference is not a child";
    // Four refused appends and one refused insert, one console line each, whatever level they were
    // posted at.
    EXPECT_EQ(textsAt(1).size() + textsAt(2).size() + textsAt(3).size(), 5u);
    // The tree is written again because an error code alone would not show a change made halfway
    // before the refusal.
    EXPECT_EQ(text(), "<r>\n  <k/>\n</r>\n");
}

TEST_F(XmlTreeTest, AttributesAsAtomsNumbersAndNodes) {
    t_xmltree_element *e = element("voice");
    t_atom av[3];
    atom_setlong(av, 3);
    atom_setfloat(av + 1, 0.5);
    atom_setsym(av + 2, gensym("sine"));
    // Several atoms share one attribute and come back with their types: 3 as a long, 0.5 as a
    // float, sine as a symbol.
    xmltree_element_setattribute(e, gensym("args"), 3, av);
    long ac = 0;
    t_atom *got = nullptr;
    ASSERT_EQ(xmltree_element_getattribute(e, gensym("args"), &ac, &got), MAX_ERR_NONE);
    ASSERT_EQ(ac, 3);
    EXPECT_EQ(atom_getlong(got), 3);
    EXPECT_FLOAT_EQ(atom_getfloat(got + 1), 0.5f);
    EXPECT_EQ(atom_getsym(got + 2), gensym("sine"));
    // The atom array was allocated by the getter and is the caller's to free.
    sysmem_freeptr(got);

    xmltree_element_setattribute_long(e, gensym("n"), 42);
    xmltree_element_setattribute_float(e, gensym("f"), 1.5f);
    long longs[] = {1, 2, 3};
    xmltree_element_setattribute_long_array(e, gensym("ls"), 3, longs);
    EXPECT_EQ(xmltree_element_getattribute_long(e, gensym("n")), 42);
    EXPECT_FLOAT_EQ(xmltree_element_getattribute_float(e, gensym("f")), 1.5f);
    t_atom_long back[5] = {};
    // Three values are stored and there is room for two, so two are written and 2 is returned.
    EXPECT_EQ(xmltree_element_getattribute_long_array(e, gensym("ls"), 2, back), 2) << "max kept";
    EXPECT_EQ(back[1], 2);
    // One value can be read in several forms: the long 42 gives the symbol "42".
    EXPECT_EQ(xmltree_element_getattribute_sym(e, gensym("n")), gensym("42"));
    // A missing attribute reads as 0, just like a stored 0. The call below, which returns an
    // error, is the way to tell them apart.
    EXPECT_EQ(xmltree_element_getattribute_long(e, gensym("missing")), 0);
    EXPECT_NE(xmltree_element_getattribute(e, gensym("missing"), &ac, &got), MAX_ERR_NONE);

    // Attribute nodes: set replaces one of the same name and gives it back, out of the tree.
    t_xmltree_attribute *other = xmltree_document_createattribute(doc, gensym("n"));
    xmltree_node_nodevalue_long(node(other), 7);
    // The displaced node is handed back and not freed, so its old value 42 can still be read.
    t_xmltree_attribute *old = xmltree_element_setattributenode(e, other);
    EXPECT_EQ(xmltree_node_getnodevalue_long(node(old)), 42);
    EXPECT_EQ(xmltree_element_getattributenode(e, gensym("n")), other);
    EXPECT_EQ(xmltree_element_getattribute_long(e, gensym("n")), 7);
    // Answers 1 for equal names and 0 for different ones, the reverse of strcmp.
    EXPECT_EQ(xmltree_element_symcompare(other, gensym("n")), 1);
    EXPECT_EQ(xmltree_attr_symcompare(other, gensym("f")), 0);
    // Removal by node returns the node itself, while removal by name below returns an error code.
    EXPECT_EQ(xmltree_element_removeattributenode(e, other), other);
    EXPECT_EQ(xmltree_element_removeattribute(e, gensym("f")), MAX_ERR_NONE);
    EXPECT_EQ(xmltree_element_getattributenode(e, gensym("f")), nullptr);
}

TEST_F(XmlTreeTest, CharacterDataAndSplitting) {
    t_xmltree_element *p = element("p");
    t_xmltree_text *t = xmltree_document_createtextnode(doc, (char *)"hello world");
    xmltree_node_appendchild(node(p), node(t));
    auto *cn = reinterpret_cast<t_xmltree_charnode *>(t);
    // From offset 6 there are five characters, so the count of 100 is cut to "world".
    char *sub = xmltree_charnode_substringdata(cn, 6, 100);
    EXPECT_STREQ(sub, "world");
    sysmem_freeptr(sub);
    // The edits run on from each other: "goodbye world", then "goodbye, world", then "goodbye,
    // world!", and with the first four characters deleted "bye, world!", 11 long.
    EXPECT_EQ(xmltree_charnode_replacedata(cn, 0, 5, (char *)"goodbye"), MAX_ERR_NONE);
    EXPECT_EQ(xmltree_charnode_insertdata(cn, 7, (char *)","), MAX_ERR_NONE);
    EXPECT_EQ(xmltree_charnode_appenddata(cn, (char *)"!"), MAX_ERR_NONE);
    EXPECT_EQ(xmltree_charnode_deletedata(cn, 0, 4), MAX_ERR_NONE);
    // An offset beyond the text is refused, where a count that is too large was just cut. The
    // value read next shows that nothing changed.
    EXPECT_NE(xmltree_charnode_deletedata(cn, 99, 1), MAX_ERR_NONE) << "offset past the end";
    long len = 0;
    char *s = nullptr;
    ASSERT_EQ(xmltree_node_getnodevalasstring(node(t), &len, &s), MAX_ERR_NONE);
    EXPECT_STREQ(s, "bye, world!");
    EXPECT_EQ(len, 11);
    sysmem_freeptr(s);
    // The first four characters stay in t, and the rest moves to the new node.
    t_xmltree_text *rest = xmltree_text_splittext(t, 4);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(xmltree_node_getnodevalue_sym(node(t)), gensym("bye,"));
    EXPECT_EQ(xmltree_node_getnodevalue_sym(node(rest)), gensym(" world!"));
    // The 1 asks for the children as well. The copy has to be independent, since the original is
    // emptied next and the copy must keep its own.
    t_xmltree_node *copy = xmltree_node_clonenode(node(p), 1);
    xmltree_node_removeallchildren(node(p));
    EXPECT_EQ(xmltree_node_haschildnodes(node(p)), 0);
    EXPECT_EQ(xmltree_node_haschildnodes(copy), 1);
    // The clone is freed by hand here, unlike the nodes the document made.
    object_free(copy);
    // An element has no value of its own.
    EXPECT_NE(xmltree_node_setnodevalasstring(node(p), (char *)"x"), MAX_ERR_NONE);
}

TEST_F(XmlTreeTest, ReadsAFileIntoTheTreeAndFindsElementsByTag) {
    char name[] = "/tmp/xmltree_readXXXXXX";
    int fd = mkstemp(name);
    // Laid out just as the writer does it, with two-space indents and short empty tags, so that
    // the round trip can be compared byte for byte.
    const std::string file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<bank>\n  <preset id=\"1\">"
        "a &amp; b</preset>\n  <!-- two -->\n  <group>\n    <preset id=\"2\"/>\n"
        "  </group>\n  <![CDATA[x<y]]>\n</bank>\n";
    ASSERT_EQ(write(fd, file.data(), file.size()), static_cast<ssize_t>(file.size()));
    close(fd);
    t_atom a;
    atom_setsym(&a, gensym(name));
    ASSERT_EQ(xmltree_document_read(doc, nullptr, 1, &a), MAX_ERR_NONE);
    EXPECT_EQ(text(), file) << "what is read writes back the same";
    // The search goes down through all levels in document order, so the preset inside group comes
    // second.
    t_linklist *presets = xmltree_document_getelementsbytagname(doc, gensym("preset"));
    ASSERT_EQ(linklist_getsize(presets), 2);
    auto *second = static_cast<t_xmltree_element *>(linklist_getindex(presets, 1));
    EXPECT_EQ(xmltree_element_getattribute_long(second, gensym("id")), 2);
    // Frees the list but not the elements in it, which the tree still holds; the comparison with
    // the file's text further down would show them missing.
    object_free(presets);
    t_linklist *all = xmltree_document_getelementsbytagname(doc, gensym("*"));
    // bank, group and the two presets. The comment and the CDATA section are not elements.
    EXPECT_EQ(linklist_getsize(all), 4);
    object_free(all);

    // A broken file is refused with a console line, and the tree stays as it was.
    std::ofstream(name) << "<bank><preset></bank>";
    EXPECT_NE(xmltree_document_read(doc, nullptr, 1, &a), MAX_ERR_NONE);
    EXPECT_EQ(textsAt(1).size() + textsAt(2).size() + textsAt(3).size(), 1u);
    EXPECT_EQ(text(), file);
    std::remove(name);
    atom_setsym(&a, gensym("/no/such/folder/out.xml"));
    EXPECT_NE(xmltree_document_write(doc, nullptr, 1, &a), MAX_ERR_NONE);
}

TEST_F(XmlTreeTest, ParseCallbacksBuildTheTreeAndNodesComeByName) {
    // Names and values alternate, and a null pointer ends the list.
    const char *attrs[] = {"rate", "44100", nullptr};
    // The callbacks keep their place in the document between calls: start opens an element,
    // character data goes into the open one, and end closes it.
    xmltree_document_xmlparse_element_start(doc, "audio", attrs);
    xmltree_document_xmlparse_characterdata(doc, "on", 2);
    // A parser may deliver text in pieces, so "on" and "ly" must join into one value. The length
    // is passed along, so the pieces need no ending zero.
    xmltree_document_xmlparse_characterdata(doc, "ly", 2);
    xmltree_document_xmlparse_element_end(doc, "audio");
    EXPECT_EQ(text(), "<audio rate=\"44100\">only</audio>\n");
    // Made by name, as an external may: an empty node of that kind, freed by object_free.
    void *e = object_new(CLASS_NOBOX, gensym("xmltree_element"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(xmltree_node_appendchild(node(doc), node(e)), MAX_ERR_NONE);
    // Freeing an attached node must also take it out of its parent, or the document would keep a
    // dangling pointer and free it again in TearDown.
    object_free(e);
    EXPECT_EQ(text(), "<audio rate=\"44100\">only</audio>\n") << "a freed node leaves its parent";
}

} // namespace
