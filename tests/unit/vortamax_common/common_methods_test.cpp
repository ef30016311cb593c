/*
 * Checks which messages the common-method helpers install on a Max class and what documentation
 * they leave on its classdescription attribute. Both tests initialise the common symbols, build a
 * class through makeClass and query an allocated object for its methods. The documentation is read
 * back from a dictionary stored under "methods" on that attribute, so a class without the
 * attribute has methods but no documented keys.
 */
#include "vortamax/CommonMethods.h"
#include "vortamax/CommonSymbols.h"

#include "ext_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The t_object has to come first, because Max treats a pointer to the whole object as a pointer to
// this header.
struct Documented {
    t_object ob;
    t_symbol *classdescription;
};

t_class *makeClass(const char *name, bool withDescription) {
    t_class *c = class_new(name, nullptr, nullptr, sizeof(Documented), nullptr, A_GIMME, 0);
    // The attribute is added before the helpers run, so it is already there to receive their
    // documentation.
    if (withDescription)
        class_addattr(c, attr_offset_new("classdescription", gensym("symbol"), 0x300, nullptr,
                                         nullptr, offsetof(Documented, classdescription)));
    vortamax::AddCommonMethods(c);
    vortamax::AddDumpMethod(c);
    return c;
}

// Returns an empty list if either the attribute or its dictionary is absent. Names are copied into
// strings, so they outlive the key array freed at the end.
std::vector<std::string> documentedKeys(t_class *c) {
    std::vector<std::string> keys;
    t_object *attr = static_cast<t_object *>(class_attr_get(c, gensym("classdescription")));
    if (!attr)
        return keys;
    auto *d = reinterpret_cast<t_dictionary *>(object_attr_getobj(attr, gensym("methods")));
    if (!d)
        return keys;
    long n = 0;
    t_symbol **k = nullptr;
    dictionary_getkeys_ordered(d, &n, &k);
    for (long i = 0; i < n; ++i)
        keys.push_back(k[i]->s_name);
    dictionary_freekeys(d, n, k);
    return keys;
}

// The two lists differ: getvalueof, setvalueof, preset and dictionary are installed but have no
// entry, while "readdict" appears among the documented keys only.
TEST(CommonMethods, InstallsElevenMessagesAndDocumentsEightInOrder) {
    vortamax::InitCommonSymbols();
    t_class *c = makeClass("documented.class", true);
    auto *x = static_cast<t_object *>(object_alloc(c));
    for (const char *name :
         {"generatexml", "version", "postattributes", "getvalueof", "setvalueof", "preset",
          "recallpreset", "exportdict", "dumpdict", "dictionary", "dump"})
        EXPECT_NE(object_getmethod(x, gensym(name)), nullptr) << name;
    object_free(x);
    EXPECT_EQ(documentedKeys(c),
              (std::vector<std::string>{"generatexml", "version", "postattributes", "recallpreset",
                                        "exportdict", "dumpdict", "readdict", "dump"}));

    t_object *attr = static_cast<t_object *>(class_attr_get(c, gensym("classdescription")));
    auto *d = reinterpret_cast<t_dictionary *>(object_attr_getobj(attr, gensym("methods")));
    t_object *entry = nullptr;
    ASSERT_EQ(dictionary_getobject(d, gensym("dump"), &entry), MAX_ERR_NONE);
    // The entry comes back as a plain object pointer but is an atom array of four; indexes 2 and 3
    // hold the argument's description and type.
    auto *array = reinterpret_cast<t_atomarray *>(entry);
    ASSERT_EQ(atomarray_getsize(array), 4);
    t_atom a;
    atomarray_getindex(array, 2, &a);
    EXPECT_STREQ(atom_getsym(&a)->s_name, "name of the attribute");
    atomarray_getindex(array, 3, &a);
    EXPECT_STREQ(atom_getsym(&a)->s_name, "symbol");
}

TEST(CommonMethods, AClassWithoutDescriptionStillGetsItsMethods) {
    vortamax::InitCommonSymbols();
    t_class *c = makeClass("undocumented.class", false);
    EXPECT_TRUE(documentedKeys(c).empty());
    auto *x = static_cast<t_object *>(object_alloc(c));
    EXPECT_NE(object_getmethod(x, gensym("dumpdict")), nullptr);
    object_free(x);
}

} // namespace
