// Dictionaries from JSON text (dictobj_dictionaryfromstring) and as JSON text
// (dictobj_jsonfromstring).
#include "host_data_support.h"

#include "ext_dictobj.h"
#include "ext_obex.h"

#include <string>

namespace {

using DictionaryJson = HostDataTest;

// A refusal comes back as a marker string, so one comparison covers both outcomes. The string is
// built from the size given, and the buffer is freed here.
std::string asJson(const char *text) {
    long size = 0;
    char *json = nullptr;
    if (dictobj_jsonfromstring(&size, &json, text) != MAX_ERR_NONE)
        return "<refused>";
    std::string out(json, static_cast<size_t>(size));
    sysmem_freeptr(json);
    return out;
}

TEST_F(DictionaryJson, JsonTextGivesItsEntriesInOrder) {
    t_dictionary *d = nullptr;
    char why[256] = "unset";
    ASSERT_EQ(
        dictobj_dictionaryfromstring(
            &d, R"({"b": 2, "a": [1, 2.5, "x"], "in": {"deep": true}, "s": "two words"})", 1, why),
        MAX_ERR_NONE);
    // The buffer held "unset", so success has to empty it.
    EXPECT_STREQ(why, "");
    long n = 0;
    t_symbol **keys = nullptr;
    ASSERT_EQ(dictionary_getkeys(d, &n, &keys), MAX_ERR_NONE);
    ASSERT_EQ(n, 4);
    // b comes before a as in the text: keys are not sorted.
    EXPECT_EQ(keys[0], gensym("b"));
    EXPECT_EQ(keys[1], gensym("a"));
    dictionary_freekeys(d, n, keys);
    t_atom_long b = 0, deep = 0;
    EXPECT_EQ(dictionary_getlong(d, gensym("b"), &b), MAX_ERR_NONE);
    EXPECT_EQ(b, 2);
    long ac = 0;
    t_atom *av = nullptr;
    ASSERT_EQ(dictionary_getatoms(d, gensym("a"), &ac, &av), MAX_ERR_NONE);
    ASSERT_EQ(ac, 3);
    // Atoms in one list keep their own types: 1 stays an integer beside 2.5.
    EXPECT_EQ(av[0].a_type, A_LONG);
    EXPECT_EQ(av[1].a_type, A_FLOAT);
    EXPECT_EQ(atom_getsym(&av[2]), gensym("x"));
    t_dictionary *in = nullptr;
    // The inner dictionary still belongs to d and goes when d is freed.
    ASSERT_EQ(dictionary_getdictionary(d, gensym("in"), reinterpret_cast<t_object **>(&in)),
              MAX_ERR_NONE);
    EXPECT_EQ(dictionary_getlong(in, gensym("deep"), &deep), MAX_ERR_NONE);
    // JSON true is stored as the integer 1.
    EXPECT_EQ(deep, 1);
    t_symbol *s = nullptr;
    EXPECT_EQ(dictionary_getsym(d, gensym("s"), &s), MAX_ERR_NONE);
    EXPECT_EQ(s, gensym("two words"));
    object_free(d);
}

TEST_F(DictionaryJson, TextThatIsNoJsonObjectIsRefusedWithAReason) {
    // In turn: text cut short, an array at the top, a null value, and 2^64 - 1, which is above the
    // 2^63 - 1 that a signed 64-bit integer can hold.
    const char *const texts[] = {"{\"a\": ", "[1, 2]", "{\"a\": null}",
                                 "{\"a\": 18446744073709551615}"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        t_dictionary *d = nullptr;
        char why[256] = "";
        EXPECT_NE(dictobj_dictionaryfromstring(&d, text, 1, why), MAX_ERR_NONE);
        // Nothing is made on a refusal, so there is nothing to free.
        EXPECT_EQ(d, nullptr);
        EXPECT_STRNE(why, "");
    }
}

TEST_F(DictionaryJson, JsonFromTheSyntaxOrFromJson) {
    // One value after a key is written bare, while several become an array.
    EXPECT_EQ(asJson("name : lumo size : 3 list : 1 2.5 x"),
              R"({"name":"lumo","size":3,"list":[1,2.5,"x"]})");
    EXPECT_EQ(asJson("outer : { inner : 1 }"), R"({"outer":{"inner":1}})");
    // JSON passes through a dictionary on its way, so true comes out as 1. The spaces around the
    // braces do no harm.
    EXPECT_EQ(asJson(R"( {"a": [true, {"b": "c"}]} )"), R"({"a":[1,{"b":"c"}]})");
    EXPECT_EQ(asJson("{ no key"), "<refused>");
    lines.clear();
}

} // namespace
