// Method registration, the method documentation dictionary, the dump outlet and "version".
#include "ServicesTestSupport.h"

#include "ext_dictionary.h"
#include "vortamax/HostMethod.h"

using namespace probe;

namespace {

using Registration = ProbeTest;
using Documentation = ProbeTest;
using DumpOutlet = ProbeTest;
using Version = ProbeTest;

// The object header must come first, because the host treats a pointer to the struct as a
// t_object. The symbol field only gives the class attributes below an offset to point at.
struct t_plain {
    t_object ob;
    t_symbol *text;
};

void noop(t_object *) {}

// Registered in "nobox", where the host keeps its classes for the life of the process.
t_class *plainClass(const std::string &name) {
    // There is no constructor; the tests allocate instances with object_alloc. As a class stays
    // registered, each test needs a name of its own.
    t_class *c = class_new(name.c_str(), nullptr, nullptr, sizeof(t_plain), nullptr, 0);
    class_register(gensym("nobox"), c);
    return c;
}

// A class carrying the "classdescription" class attribute that documentation hangs on.
t_class *describedClass(const std::string &name) {
    t_class *c = plainClass(name);
    // The attribute is opaque to users for both reading and writing. Documentation is not its
    // value but an attribute placed on it, which methodsOf looks up.
    class_addattr(c, attr_offset_new("classdescription", gensym("symbol"),
                                     ATTR_GET_OPAQUE_USER | ATTR_SET_OPAQUE_USER, nullptr, nullptr,
                                     static_cast<long>(offsetof(t_plain, text))));
    return c;
}

// Gives null in two cases: the class has no "classdescription", or nothing has been documented
// yet, so there is no "methods" dictionary on it.
t_dictionary *methodsOf(t_class *c) {
    t_object *description = static_cast<t_object *>(class_attr_get(c, gensym("classdescription")));
    return description ? reinterpret_cast<t_dictionary *>(
                             object_attr_getobj(description, gensym("methods")))
                       : nullptr;
}

// "key: atoms" for every entry, in order.
std::vector<std::string> entriesOf(t_dictionary *d) {
    std::vector<std::string> entries;
    long count = 0;
    // The key array is allocated by dictionary_getkeys and has to be given back with
    // dictionary_freekeys. The symbols in it are not freed.
    t_symbol **keys = nullptr;
    dictionary_getkeys(d, &count, &keys);
    for (long i = 0; i < count; ++i) {
        t_object *array = nullptr;
        dictionary_getobject(d, keys[i], &array);
        long ac = 0;
        t_atom *av = nullptr;
        // Each entry is stored as an atomarray object, so its atoms are fetched from there and
        // rendered as one text.
        atomarray_getatoms(reinterpret_cast<t_atomarray *>(array), &ac, &av);
        entries.push_back(std::string(keys[i]->s_name) + ": " + render(ac, av));
    }
    if (keys)
        dictionary_freekeys(d, count, keys);
    return entries;
}

long assistCalls = 0;
void assist(t_object *, void *, long, long, char *) {
    ++assistCalls;
}

} // namespace

TEST_F(Registration, AddMethodGimmeReportsARefusalAndGoesOn) {
    t_class *c = plainClass("vortamax.registration");
    vortamax::AddMethodGimme(c, vortamax::HostMethod(noop), "foo");
    EXPECT_TRUE(lines.empty());
    // The second "foo" on the same class is refused and reported once. "bar" after it must still
    // be added, so one refusal does not end the registration.
    vortamax::AddMethodGimme(c, vortamax::HostMethod(noop), "foo");
    vortamax::AddMethodGimme(c, vortamax::HostMethod(noop), "bar");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, MAXHOST_POST);
    EXPECT_EQ(lines[0].object, nullptr);
    EXPECT_EQ(lines[0].text, "error when adding method foo");

    // Methods are looked up on an instance, which is why an object is made only after the
    // registrations.
    Owned x(object_alloc(c));
    EXPECT_NE(object_getmethod(x.x, gensym("bar")), nullptr);
}

TEST_F(Registration, AssistIsACantMethodAndTheDictionaryFlagIsAdded) {
    t_class *c = plainClass("vortamax.assisted");
    // The flags are set to one known bit so that the comparison shows the new flag was added to it
    // and did not replace it.
    c->c_flags = CLASS_FLAG_BOX;
    vortamax::AddAssistMethod(c, vortamax::HostMethod(assist));
    vortamax::AddClassFlagNewDictionary(c);
    EXPECT_EQ(c->c_flags, CLASS_FLAG_BOX | CLASS_FLAG_NEWDICTIONARY);

    Owned x(object_alloc(c));
    assistCalls = 0;
    char text[64];
    // A direct call with untyped arguments reaches the method. The counter rises to 1 here and
    // must stay there after the message below.
    object_method(x.x, gensym("assist"), nullptr, ASSIST_INLET, 0, text);
    EXPECT_EQ(assistCalls, 1);
    sendMessage(x.x, "assist"); // a patch cannot reach it
    EXPECT_EQ(assistCalls, 1);
}

TEST_F(Documentation, EntriesKeepTheirOrderAndCollectTheirArguments) {
    t_class *c = describedClass("vortamax.documented");
    // Nothing is created in advance; the dictionary appears with the first documented method.
    EXPECT_EQ(methodsOf(c), nullptr);
    // Each entry holds the text, a 0, and then a pair of description and type for every argument.
    // The two arguments of "dump" end up in its one entry in call order, and "generatexml" comes
    // last, so entries are not sorted by name.
    vortamax::class_doc_method(c, "version", "post version of the object to the Max window.");
    vortamax::class_doc_method(
        c, "dump", "dump value of an attribute. <br/> if no attribute-name is specified");
    vortamax::class_doc_method_arg(c, "dump", "name of the attribute", "symbol");
    vortamax::class_doc_method_arg(c, "dump", "how many", "int");
    vortamax::class_doc_method(c, "generatexml", "this method is for service use only.");
    t_dictionary *methods = methodsOf(c);
    ASSERT_NE(methods, nullptr);
    EXPECT_EQ(
        entriesOf(methods),
        (std::vector<std::string>{
            "version: post version of the object to the Max window. 0",
            "dump: dump value of an attribute. <br/> if no attribute-name is specified 0 name of the attribute "
            "symbol how many int",
            "generatexml: this method is for service use only. 0"}));
    EXPECT_TRUE(lines.empty());
}

TEST_F(Documentation, AnArgumentOfAnUndocumentedMessageIsDropped) {
    t_class *c = describedClass("vortamax.undocumented");
    // No dictionary exists yet, and an argument alone must not create one. The second attempt
    // finds a dictionary without "dump" and must not add that entry either.
    vortamax::class_doc_method_arg(c, "dump", "name of the attribute", "symbol");
    EXPECT_EQ(methodsOf(c), nullptr);
    vortamax::class_doc_method(c, "version", "post version");
    vortamax::class_doc_method_arg(c, "dump", "name of the attribute", "symbol");
    EXPECT_EQ(entriesOf(methodsOf(c)), std::vector<std::string>{"version: post version 0"});
    EXPECT_TRUE(lines.empty());
}

TEST_F(Documentation, AClassWithoutDescriptionStillGetsItsMethods) {
    t_class *c = plainClass("vortamax.nodescription");
    vortamax::AddMethodGimme(c, vortamax::HostMethod(noop), "dump");
    // Without "classdescription" there is nowhere to keep the text. Both documentation calls then
    // do nothing and post nothing, and the method registered before them still works.
    vortamax::class_doc_method(c, "dump", "dump value");
    vortamax::class_doc_method_arg(c, "dump", "name of the attribute", "symbol");
    Owned x(object_alloc(c));
    EXPECT_NE(object_getmethod(x.x, gensym("dump")), nullptr);
    EXPECT_EQ(class_attr_get(c, gensym("classdescription")), nullptr);
    EXPECT_TRUE(lines.empty());
}

TEST_F(DumpOutlet, IsTheRightmostOutletAndEachObjectHasItsOwn) {
    t_probe *a = newProbe();
    Owned ownedA(a);
    t_probe *b = newProbe();
    Owned ownedB(b);
    // Max creates outlets from right to left, so an outlet made later pushes the dump outlet one
    // place to the right. For a its index is therefore 1, while b has a single outlet with index
    // 0.
    outlet_new(&a->ob, nullptr); // made after the dump outlet, so to its left
    EXPECT_EQ(maxhost_outlet_count(&a->ob), 2);

    void *outletA = vortamax::getdumpoutlet(&a->ob);
    void *outletB = vortamax::getdumpoutlet(&b->ob);
    ASSERT_NE(outletA, nullptr);
    ASSERT_NE(outletB, nullptr);
    EXPECT_NE(outletA, outletB);

    // The same message goes to both objects, and each reply must leave through the outlet of its
    // own object.
    sendMessage(a, "dump", {symAtom("mode")});
    sendMessage(b, "dump", {symAtom("mode")});
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].owner, &a->ob);
    EXPECT_EQ(messages[0].outlet, 1);
    EXPECT_EQ(messages[1].owner, &b->ob);
    EXPECT_EQ(messages[1].outlet, 0);
    EXPECT_TRUE(lines.empty());
}

TEST_F(DumpOutlet, MissingIsReported) {
    // The argument false gives a probe without a dump outlet. The lookup then returns null and
    // posts the error on the object.
    t_probe *x = newProbe(false);
    Owned owned(x);
    EXPECT_EQ(vortamax::getdumpoutlet(&x->ob), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, MAXHOST_ERROR);
    EXPECT_EQ(lines[0].object, &x->ob);
    EXPECT_EQ(lines[0].text, "no dump outlet");
}

TEST_F(Version, PostsTheLabelOfExternalversion) {
    struct Row {
        const char *fmt;
        const char *expected;
    };
    // Three cases for the label of "externalversion": a symbol, which is posted after the word
    // "Version", a long, and no label at all. The last two give the same fallback text.
    const std::vector<Row> table = {{"s", "Version 4.7.6 (Build Oct 11 2014) (64 bits float)"},
                                    {"l", "unknown version"},
                                    {nullptr, "unknown version"}};
    for (const Row &row : table) {
        // The row number is worked out from the address of the row and makes the class name
        // unique, since the classes of earlier rows remain registered.
        t_class *c = plainClass("vortamax.versioned." + std::to_string(&row - table.data()));
        class_addattr(c, attr_offset_new("externalversion", gensym("symbol"),
                                         ATTR_GET_OPAQUE_USER | ATTR_SET_OPAQUE_USER, nullptr,
                                         nullptr, static_cast<long>(offsetof(t_plain, text))));
        if (row.fmt && row.fmt[0] == 's')
            class_attr_addattr_format(c, "externalversion", "label", gensym("symbol"), 0, "s",
                                      gensym("4.7.6 (Build Oct 11 2014) (64 bits float)"));
        else if (row.fmt)
            class_attr_addattr_format(c, "externalversion", "label", gensym("long"), 0, "l",
                                      static_cast<t_atom_long>(4));
        Owned x(object_alloc(c));
        // Clears anything posted while the class and the object were made, so the count below
        // covers postversion alone.
        lines.clear();
        vortamax::postversion(static_cast<t_object *>(x.x));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, MAXHOST_POST);
        EXPECT_EQ(lines[0].object, x.x);
        EXPECT_EQ(lines[0].text, row.expected);
    }
}

TEST_F(Version, WithoutExternalversionOnlyTheErrorIsPosted) {
    Owned x(object_alloc(plainClass("vortamax.unversioned")));
    vortamax::postversion(static_cast<t_object *>(x.x));
    // Exactly one line: the error takes the place of the "unknown version" text, which is kept for
    // an attribute that exists but has no usable label.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, MAXHOST_ERROR);
    EXPECT_EQ(lines[0].text, "Couldnt get external version");
}
