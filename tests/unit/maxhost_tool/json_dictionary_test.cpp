// JSON text to host dictionaries and back.
#include "text/json_dictionary.h"

#include <gtest/gtest.h>

#include "builtins/builtin_classes.h"
#include "maxhost/host.h"

using namespace maxhost_tool;

namespace {

// Stands in for the caller's naming of objects that JSON cannot hold: whatever the object, an atom
// pointing to it is written as "<object obj>".
std::string name_of(t_object *) {
    return "obj";
}

// Runs both steps, text to Json and Json to dictionary, and gives null when either one fails, with
// that step's message in error. The caller owns the dictionary and must object_free it.
t_dictionary *from_text(const std::string &text, std::string &error) {
    Json json;
    if (!parseJsonObject(text, json, error))
        return nullptr;
    return dictionaryFromJson(json, error);
}

} // namespace

// 9223372036854775808 is 2^63, one more than a signed 64-bit long holds, and -9223372036854775809
// is one below its least value. The last two texts put such a number inside an array and an
// object, so a check of the top level alone would not be enough.
TEST(ParseJsonObject, RefusesWhatIsNoObjectOrHasAnIntegerTooLarge) {
    const struct {
        const char *text, *error_part;
    } cases[] = {
        {"", "parse error"},
        {"{\"a\": }", "parse error"},
        {"{} {}", "parse error"},
        {"[1]", "not an object"},
        {"3", "not an object"},
        {"{\"a\": 9223372036854775808}", "64-bit"},
        {"{\"a\": [-9223372036854775809]}", "64-bit"},
        {"{\"a\": {\"b\": 100000000000000000000000}}", "64-bit"},
    };
    for (const auto &c : cases) {
        Json json;
        std::string error;
        EXPECT_FALSE(parseJsonObject(c.text, json, error)) << c.text;
        EXPECT_NE(error.find(c.error_part), std::string::npos) << c.text << ": " << error;
        // The message has to be in the tool's own words, without the prefix the JSON library puts
        // on its exceptions.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
}

// The keys must come back as z, a, m and not sorted. 1e2 is a float for its exponent, so it is
// written 100.0, while both ends of the long range stay integers with every digit kept.
TEST(ParseJsonObject, KeepsKeyOrderAndTheEdgesOfTheLongRange) {
    Json json;
    std::string error;
    ASSERT_TRUE(parseJsonObject(
        " {\"z\": 9223372036854775807, \"a\": -9223372036854775808, \"m\": 1e2} ", json, error))
        << error;
    EXPECT_EQ(compactJson(json), "{\"z\":9223372036854775807,\"a\":-9223372036854775808,"
                                 "\"m\":100.0}");
}

// Containers within containers at every depth, empty ones, repeated keys (the later value in
// the first one's place) in objects of few keys and of many: what the library's own parser reads.
TEST(ParseJsonObject, ReadsNestedContainersAsTheLibraryDoes) {
    const char *texts[] = {
        R"({})",
        R"({"a": [], "b": {}, "c": [[], {}, [[1, 2], {"d": [3]}]], "e": "f"})",
        R"({"a": 1, "b": [1, {"x": 1, "x": [2, 3]}, 4], "a": {"y": []}, "c": null})",
        R"({"k1": 1, "k2": 2, "k3": 3, "k4": 4, "k5": 5, "k6": 6, "k7": 7, "k8": 8, "k9": 9,
            "k3": [30, {"k10": 10}], "k10": {"a": true, "b": false}, "k1": "one"})",
        R"({"boxes": [{"box": {"id": "obj-1", "patching_rect": [1.5, 2, 3, 4]}},
                      {"box": {"id": "obj-2", "outlettype": ["", "bang"]}}], "lines": []})",
    };
    for (const char *text : texts) {
        Json json;
        std::string error;
        ASSERT_TRUE(parseJsonObject(text, json, error)) << text << ": " << error;
        // Key order shows in the written text, so a repeated key that moved to the end fails here.
        // The third text must give {"a":{"y":[]},"b":[1,{"x":[2,3]},4],"c":null}.
        EXPECT_EQ(compactJson(json), compactJson(Json::parse(text))) << text;
    }
}

TEST(DictionaryFromJson, MakesTheEntriesOfEachKind) {
    std::string error;
    t_dictionary *d =
        from_text("{\"l\": 3, \"f\": 2.0, \"s\": \"x y\", \"t\": true, \"a\": [1, 2.5, \"z\"],"
                  " \"one\": [7], \"d\": {\"n\": -1}}",
                  error);
    ASSERT_NE(d, nullptr) << error;
    t_atom_long l = 0;
    EXPECT_EQ(dictionary_getlong(d, gensym("l"), &l), MAX_ERR_NONE);
    EXPECT_EQ(l, 3);
    double f = 0;
    t_atom a;
    // The value alone could not tell a float 2.0 from a long 2 converted on reading, so the atom's
    // type is looked at first.
    ASSERT_EQ(dictionary_getatom(d, gensym("f"), &a), MAX_ERR_NONE);
    EXPECT_EQ(a.a_type, A_FLOAT); // a JSON float with a whole value stays a float
    EXPECT_EQ(dictionary_getfloat(d, gensym("f"), &f), MAX_ERR_NONE);
    EXPECT_EQ(f, 2.0);
    t_symbol *s = nullptr;
    EXPECT_EQ(dictionary_getsym(d, gensym("s"), &s), MAX_ERR_NONE);
    // gensym gives one symbol for each name, so comparing pointers compares the text.
    EXPECT_EQ(s, gensym("x y"));
    EXPECT_EQ(dictionary_getlong(d, gensym("t"), &l), MAX_ERR_NONE);
    EXPECT_EQ(l, 1);
    for (const char *key : {"a", "one"}) {
        ASSERT_EQ(dictionary_getatom(d, gensym(key), &a), MAX_ERR_NONE);
        EXPECT_TRUE(atomisatomarray(&a)) << key; // a one-element array stays an array
    }
    t_object *nested = nullptr;
    EXPECT_EQ(dictionary_getdictionary(d, gensym("d"), &nested), MAX_ERR_NONE);
    EXPECT_NE(nested, nullptr);
    // The way back loses one thing: true was stored as the long 1, so it is written as 1 and not
    // as true.
    EXPECT_EQ(compactJson(dictionaryToJson(d, name_of)),
              "{\"l\":3,\"f\":2.0,\"s\":\"x y\",\"t\":1,\"a\":[1,2.5,\"z\"],\"one\":[7],"
              "\"d\":{\"n\":-1}}");
    object_free(d);
}

// The null comes after finished entries or deep inside containers, so part of the result may exist
// when it is refused. The count of live objects must then be back where it was, with no dictionary
// or array of the partial result left.
TEST(DictionaryFromJson, RefusesWhatHasNoAtomAndLeavesNothingBehind) {
    const long live = maxhost_live_object_count();
    for (const char *text :
         {"{\"ok\": 1, \"a\": null}", "{\"ok\": [1], \"a\": [null]}",
          "{\"ok\": {\"x\": 1}, \"a\": [[1, null]]}", "{\"a\": [{\"b\": 1}, {\"c\": null}]}",
          "{\"d\": {\"deeper\": {\"x\": null}}}"}) {
        std::string error;
        EXPECT_EQ(from_text(text, error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(maxhost_live_object_count(), live) << text;
    }
}

// Each dictionary on the way adds its quoted key to the message, and an array adds nothing, not
// even an index: the null in {"a": [{"b": 1}, {"c": null}]} is found at "a": "c":.
TEST(DictionaryFromJson, NamesThePathToTheValueItRefuses) {
    const struct {
        // Held as Json and not as text, because parseJsonObject would refuse the last value, 2^64
        // - 1, before dictionaryFromJson saw it.
        Json value;
        const char *error;
    } cases[] = {
        {Json::parse(R"({"a": null})"), "\"a\": null has no atom"},
        {Json::parse(R"({"d": {"deeper": {"x": null}}})"),
         "\"d\": \"deeper\": \"x\": null has no atom"},
        {Json::parse(R"({"a": [{"b": 1}, {"c": null}]})"), "\"a\": \"c\": null has no atom"},
        // A value made in code, not read from text, that no 64-bit long holds.
        {Json{{"big", 18446744073709551615ULL}}, "\"big\": an integer beyond 64 bits"},
    };
    for (const auto &c : cases) {
        std::string error;
        EXPECT_EQ(dictionaryFromJson(c.value, error), nullptr) << c.value.dump();
        EXPECT_EQ(error, c.error);
    }
}

TEST(DictionaryFromJson, LeavesNothingBehindWhenAnyHostAllocationFails) {
    const std::string text = "{\"a\": [1, 2], \"d\": {\"e\": [\"x\"], \"f\": {\"g\": 1}}, "
                             "\"l\": [{\"k\": [3]}, [4, [5]]]}";
    const long live = maxhost_live_object_count();
    bool succeeded = false;
    // Each round lets the failure come one allocation later than the round before, until the
    // conversion needs fewer allocations than that and succeeds. The limit of 200 ends the loop if
    // it never does.
    for (long n = 1; n < 200 && !succeeded; ++n) {
        maxhost_fail_allocation_after(n);
        std::string error;
        t_dictionary *d = from_text(text, error);
        // Failing is switched off before the dictionary is freed and the objects are counted, so
        // only the conversion itself runs short of memory.
        maxhost_fail_allocation_after(0);
        if (d) {
            succeeded = true;
            object_free(d);
        }
        EXPECT_EQ(maxhost_live_object_count(), live) << "allocation " << n;
    }
    // Without this the test would also pass if every round failed cleanly and no dictionary was
    // ever made.
    EXPECT_TRUE(succeeded);
}

// dump() writes no spaces, and neither does the text, so the two must agree character for
// character, the empty array and the float 2.5 included. The text holds no other objects, so a "?"
// in the result would mean a container was taken for one.
TEST(DictionaryFromJson, ArraysOfDictionariesAndArraysReadBackAsWritten) {
    const long live = maxhost_live_object_count();
    const std::string text = R"({"voices":[{"id":1},{"tags":["a",[2.5]]}],"grid":[[],[1,[2]]]})";
    std::string error;
    t_dictionary *d = from_text(text, error);
    ASSERT_NE(d, nullptr) << error;
    EXPECT_EQ(dictionaryToJson(d, [](t_object *) { return std::string("?"); }).dump(), text);
    object_free(d); // with every dictionary and array inside it
    EXPECT_EQ(maxhost_live_object_count(), live);
}

TEST(DictionaryToJson, WritesContainersAsJsonAndOtherObjectsAsText) {
    registerBuiltinClasses();
    auto *box = static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym("message"), 0, nullptr));
    ASSERT_NE(box, nullptr);
    t_dictionary *d = dictionary_new();
    t_atom a;
    atom_setobj(&a, box);
    dictionary_appendatom(d, gensym("box"), &a); // a plain object atom: the box stays ours
    std::string error;
    t_dictionary *nested = from_text("{\"m\": [1, \"two\"]}", error);
    ASSERT_NE(nested, nullptr) << error;
    // The outer dictionary takes over the nested one, which is why it has no object_free of its
    // own below.
    dictionary_appenddictionary(d, gensym("n"), reinterpret_cast<t_object *>(nested));
    // A dictionary that holds itself through an object atom is written once, then as text.
    atom_setobj(&a, d);
    dictionary_appendatom(d, gensym("self"), &a);
    EXPECT_EQ(compactJson(dictionaryToJson(d, name_of)),
              "{\"box\":\"<object obj>\",\"n\":{\"m\":[1,\"two\"]},\"self\":\"<object obj>\"}");
    // Frees the nested dictionary too, but not what the plain object atoms point to, so the box
    // needs its own free after it.
    object_free(d);
    object_free(box);
}
