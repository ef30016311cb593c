// Attribute introspection on the probe class: listings, the storable filter, counts and the
// attribute-attributes read as text.
#include "ServicesTestSupport.h"

#include "vortamax/MaxAttribute.h"
#include "vortamax/MaxError.h"
#include "vortamax/HostMethod.h"

#include <algorithm>
#include <sstream>

using namespace probe;
using vortamax::MaxAttribute;

namespace {

// The fourteen attributes of the probe class in plain alphabetical order, so a list sorted with
// Alphabetical can be compared directly. An attribute added to the class belongs here, and in
// kStorable too if the filter keeps it.
const std::vector<std::string> kAllNames = {"count",  "gain",       "levels", "limits", "mode",
                                            "names",  "numweights", "picky",  "ratio",  "readonly",
                                            "sealed", "secret",     "shy",    "weights"};
// kAllNames without "readonly", "sealed" and "secret", the three names that the filter drops from
// a fresh probe. "names" is here only because it holds at least one atom at the start.
const std::vector<std::string> kStorable = {"count", "gain",  "levels",     "limits",
                                            "mode",  "names", "numweights", "picky",
                                            "ratio", "shy",   "weights"};

// The list that the state calls depend on: all names sorted alphabetically, then cut down in
// place. The filter does not sort, so the order of the result comes from the first call.
std::vector<std::string> storable(t_object *x) {
    std::vector<std::string> names;
    MaxAttribute::GetListOfAttributesName(x, names, MaxAttribute::Alphabetical);
    MaxAttribute::RemoveInvisibleAndOpaqueAttributes(x, names);
    return names;
}

// Stands for an attribute whose value cannot be read. It sets the count to 0 and the pointer to
// null before it returns the error, so a caller is left with no atoms to use or free.
t_max_err failingGetter(t_object *, t_object *, long *ac, t_atom **av) {
    *ac = 0;
    *av = nullptr;
    return MAX_ERR_OUT_OF_MEM;
}

// An instance attribute "extra" (long 1) on which a test sets the attribute-attributes it needs.
t_object *addExtra(t_object *x) {
    // The value is a single long, which is enough for the filter to keep "extra" until a test
    // marks it otherwise.
    object_addattr_format(x, "extra", gensym("long"), 0, "l", static_cast<t_atom_long>(1));
    // This is the attribute object and not its value. Attributes added to it become attributes of
    // "extra", such as "label" or "invisible", and do not show up on x.
    return static_cast<t_object *>(object_attr_get(x, gensym("extra")));
}

using Extra = ProbeTest;
using Listing = ProbeTest;
using Storable = ProbeTest;
using PrintBlock = ProbeTest;

} // namespace

// The codes run from 0 down to -4. The rows -5 and 1 lie just outside that range on either side
// and must both give the fallback text.
TEST(MaxErr2String, NamesEveryCodeAndUnknownOnes) {
    const std::vector<std::pair<t_max_err, std::string>> table = {
        {0, "MAX_ERR_NONE"},       {-1, "MAX_ERR_GENERIC"},    {-2, "MAX_ERR_INVALID_PTR"},
        {-3, "MAX_ERR_DUPLICATE"}, {-4, "MAX_ERR_OUT_OF_MEM"}, {-5, "unknown MAX_ERR"},
        {1, "unknown MAX_ERR"}};
    // The code is streamed into the message because all rows share one expectation; without it a
    // failure would not tell which code was wrong.
    for (const auto &row : table)
        EXPECT_EQ(vortamax::maxerr2string(row.first), row.second) << row.first;
}

TEST(RemoveTrailingSpaces, RemovesEveryCLocaleSpaceAtTheEndOnly) {
    // The rows cover all six white-space characters of the C locale. "a b \t\n" loses its last
    // three characters but keeps the inner space, three spaces shrink to an empty string, an empty
    // string is accepted, and a leading space stays.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"a b \t\n", "a b"}, {"   ", ""}, {"", ""}, {" x", " x"}, {"x\v\f\r", "x"}};
    for (const auto &row : table) {
        // A copy is needed because the function trims its argument in place and the table is
        // const.
        std::string text = row.first;
        vortamax::removeTrailingSpaces(text);
        EXPECT_EQ(text, row.second);
    }
}

TEST_F(Listing, AlphabeticalAndHostOrder) {
    t_probe *x = newProbe();
    Owned owned(x);
    // Sixteen old entries, more than the fourteen attributes, so the comparison fails if the call
    // appends to the vector or only overwrites its beginning.
    std::vector<std::string> names = {"left",  "over",  "from", "before", "and", "more",
                                      "still", "here",  "and",  "there",  "and", "again",
                                      "and",   "again", "and",  "again"};
    MaxAttribute::GetListOfAttributesName(&x->ob, names, MaxAttribute::Alphabetical);
    EXPECT_EQ(names, kAllNames);

    // The host lists class attributes in the order they were added, which is alphabetical here
    // too; an instance attribute comes after them.
    object_addattr_format(&x->ob, "aaa", gensym("long"), 0, "l", static_cast<t_atom_long>(1));
    // The same vector is used again, now with fourteen names in it. Fifteen entries afterwards
    // show that it was replaced, and "aaa" at the back shows that None does no sorting.
    MaxAttribute::GetListOfAttributesName(&x->ob, names, MaxAttribute::None);
    ASSERT_EQ(names.size(), kAllNames.size() + 1);
    EXPECT_EQ(names.back(), "aaa");
    MaxAttribute::GetListOfAttributesName(&x->ob, names, MaxAttribute::Alphabetical);
    EXPECT_EQ(names.front(), "aaa");
}

// ByOrder sorts by the "order" attribute read as an unsigned number. The -1 of "ratio" therefore
// becomes the largest value and follows 3, while an attribute without order, for which GetOrder
// gives 0, comes after the numbered ones and not before 1.
TEST_F(Listing, ByOrderPutsOrderedFirstAndMinusOneLast) {
    t_probe *x = newProbe();
    Owned owned(x);
    std::vector<std::string> names;
    MaxAttribute::GetListOfAttributesName(&x->ob, names, MaxAttribute::ByOrder);
    ASSERT_EQ(names.size(), kAllNames.size());
    // gain 1, mode 2, count 3, ratio -1 (4294967295); the others have no order, in any order.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"gain", "mode", "count", "ratio"}));
    // The sequence of the unordered names is not part of the contract, so they are sorted here
    // before the comparison. The check still proves that none of the ten is lost or listed twice.
    std::vector<std::string> rest(names.begin() + 4, names.end());
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"levels", "limits", "names", "numweights", "picky",
                                              "readonly", "sealed", "secret", "shy", "weights"}));
    EXPECT_TRUE(lines.empty());
}

// With no attributes to list, the call must still clear what the caller passed in, whichever
// sorting is asked for.
TEST_F(Listing, ObjectWithoutAttributesGivesEmptyListsInEverySorting) {
    Owned bare(object_alloc(bareClass()));
    for (auto sorting : {MaxAttribute::None, MaxAttribute::Alphabetical, MaxAttribute::ByOrder}) {
        // The stale entry is set anew for each sorting; declared outside the loop it would be gone
        // after the first pass and the later ones would prove nothing.
        std::vector<std::string> names = {"stale"};
        MaxAttribute::GetListOfAttributesName(static_cast<t_object *>(bare.x), names, sorting);
        EXPECT_TRUE(names.empty()) << sorting;
    }
    // The filter has to accept an empty list as well.
    EXPECT_TRUE(storable(static_cast<t_object *>(bare.x)).empty());
}

TEST_F(Storable, DropsInvisibleOpaqueBoxUnknownAndEmptyAttributes) {
    t_probe *x = newProbe();
    Owned owned(x);
    // These attributes belong to the host's box and not to the probe. They are really present on
    // the object here, so the unchanged kStorable shows that the filter removes them.
    maxhost_add_box_attributes(&x->ob);
    EXPECT_EQ(storable(&x->ob), kStorable);

    // A list written by hand can hold a name the object does not have, which is dropped without a
    // post. "shy" stays ahead of "count", so the filter keeps the caller's order and does not
    // sort.
    std::vector<std::string> names = {"nosuch", "shy", "secret", "varname", "count"};
    MaxAttribute::RemoveInvisibleAndOpaqueAttributes(&x->ob, names);
    EXPECT_EQ(names, (std::vector<std::string>{"shy", "count"}));
    EXPECT_TRUE(lines.empty());
}

// Whether an attribute is storable depends on its present value and not only on its flags. The
// length of the state list can therefore change while the object lives.
TEST_F(Storable, AnEmptiedListAttributeLeavesTheListUntilItHoldsAtomsAgain) {
    t_probe *x = newProbe();
    Owned owned(x);
    // Zero atoms with a null pointer empties the list; the attribute itself stays on the object.
    object_attr_setvalueof(&x->ob, gensym("names"), 0, nullptr);
    EXPECT_EQ(MaxAttribute::GetNumberOfAtomsNeededToStoreAttribute(&x->ob, "names"), 0);
    std::vector<std::string> names = storable(&x->ob);
    EXPECT_EQ(std::count(names.begin(), names.end(), "names"), 0);

    // One symbol is enough to bring "names" back to its old place in the list.
    object_attr_setsym(&x->ob, gensym("names"), gensym("back"));
    EXPECT_EQ(storable(&x->ob), kStorable);
}

// An attribute is hidden only by an "invisible" of type long whose value is exactly 1. The values
// 2 and -1 do not count as true here, and a symbol leaves the attribute in the list but is
// reported.
TEST_F(Storable, InvisibleMustBeTheLongOne) {
    t_probe *x = newProbe();
    Owned owned(x);
    t_object *extra = addExtra(&x->ob);
    // One case: the type and value given to "invisible", whether "extra" survives the filter, and
    // the text posted, or null when nothing may be posted.
    struct Row {
        const char *type;
        t_atom value;
        bool kept;
        const char *report;
    };
    t_atom one, two, minus, word;
    atom_setlong(&one, 1);
    atom_setlong(&two, 2);
    atom_setlong(&minus, -1);
    atom_setsym(&word, gensym("yes"));
    const std::vector<Row> table = {
        {"long", one, false, nullptr},
        {"long", two, true, nullptr},
        {"long", minus, true, nullptr},
        {"symbol", word, true, "error attribute invisible not typed long ??"}};
    for (const Row &row : table) {
        // The captured lines add up over a test, so they are cleared for each row; the checks
        // below count the posts of one row only.
        lines.clear();
        // The attribute is added again under the same name for each row, and the new one must take
        // effect over the last. Row two relies on this: "extra" was hidden by the 1 of row one and
        // has to be kept with 2.
        object_addattr_format(extra, "invisible", gensym(row.type), 0, "a", &row.value);
        std::vector<std::string> names = {"extra"};
        MaxAttribute::RemoveInvisibleAndOpaqueAttributes(&x->ob, names);
        EXPECT_EQ(names.size(), row.kept ? 1u : 0u) << render(1, &row.value);
        if (row.report) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].text, row.report);
            // This report names no object, unlike the one for an unreadable value in
            // CountsAtomsAndReportsUnreadableValues.
            EXPECT_EQ(lines[0].object, nullptr);
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST_F(Storable, CountsAtomsAndReportsUnreadableValues) {
    t_probe *x = newProbe();
    Owned owned(x);
    // The count is the number of atoms the attribute holds now: two for the lists "levels" and
    // "weights", one for the single symbol of "mode".
    EXPECT_EQ(MaxAttribute::GetNumberOfAtomsNeededToStoreAttribute(&x->ob, "levels"), 2);
    EXPECT_EQ(MaxAttribute::GetNumberOfAtomsNeededToStoreAttribute(&x->ob, "weights"), 2);
    EXPECT_EQ(MaxAttribute::GetNumberOfAtomsNeededToStoreAttribute(&x->ob, "mode"), 1);
    EXPECT_TRUE(lines.empty());

    // The getter fails before any value is read, so the offset 0 is never used as the place of a
    // field.
    object_addattr(&x->ob, attr_offset_new("broken", gensym("long"), 0,
                                           vortamax::HostMethod(failingGetter), nullptr, 0));
    // A failed read counts as 0 atoms, the same answer as for an empty list. Only the posted line
    // tells the two apart.
    EXPECT_EQ(MaxAttribute::GetNumberOfAtomsNeededToStoreAttribute(&x->ob, "broken"), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, MAXHOST_BUG);
    EXPECT_EQ(lines[0].object, &x->ob);
    EXPECT_EQ(
        lines[0].text,
        "GetNumberOfAtomsNeededToStoreAttribute : MAX_ERR_OUT_OF_MEM in object_attr_getvalueof (broken)");
    // Because its count is 0, "broken" is left out of the storable names, and one unreadable
    // attribute does not disturb the others.
    EXPECT_EQ(storable(&x->ob), kStorable);
}

// GetLabel is used to reach the conversion in GetValueOf. Each step gives "label" another type on
// the same attribute object, and the MaxAttribute made once at the start must see each change.
TEST_F(Extra, GetValueOfGivesTheFirstAtomAsText) {
    t_probe *x = newProbe();
    Owned owned(x);
    t_object *extra = addExtra(&x->ob);
    MaxAttribute attribute(&x->ob, "extra");
    ASSERT_FALSE(attribute.IsNull());

    // With no label yet, the default comes back and nothing is posted.
    EXPECT_EQ(attribute.GetLabel("none"), "none");
    // Floats are written with two decimals: 0.126 is rounded up to "0.13", and 0.5 below is filled
    // up to "0.50".
    object_addattr_format(extra, "label", gensym("float"), 0, "f", 0.126);
    EXPECT_EQ(attribute.GetLabel("none"), "0.13");
    object_addattr_format(extra, "label", gensym("float"), 0, "f", 0.5);
    EXPECT_EQ(attribute.GetLabel("none"), "0.50");
    object_addattr_format(extra, "label", gensym("long"), 0, "l", static_cast<t_atom_long>(-3));
    EXPECT_EQ(attribute.GetLabel("none"), "-3");
    // Two symbols are stored but only the first is used, so "b" does not appear in the text.
    object_addattr_format(extra, "label", gensym("symbol"), 0, "ss", gensym("a"), gensym("b"));
    EXPECT_EQ(attribute.GetLabel("none"), "a");
    EXPECT_TRUE(lines.empty());

    // An object atom has no text form. The default is returned as for an absent label, but this
    // time with a post, and the same holds for the failing getter after it.
    object_addattr_format(extra, "label", gensym("object"), 0, "o", extra);
    EXPECT_EQ(attribute.GetLabel("none"), "none");
    object_addattr(extra, attr_offset_new("label", gensym("long"), 0,
                                          vortamax::HostMethod(failingGetter), nullptr, 0));
    EXPECT_EQ(attribute.GetLabel("none"), "none");
    EXPECT_EQ(
        allTexts(),
        (std::vector<std::string>{
            "MaxAttribute::GetValueOf : extra (label): unhandled atom type ?",
            "MaxAttribute::GetValueOf : MAX_ERR_OUT_OF_MEM in object_attr_getvalueof (label extra)"}));
}

// A MaxAttribute can be built for a name the object does not have. IsNull tells so, and the other
// calls used here stay usable and silent.
TEST_F(Extra, NoAttributeGivesTheNeutralValues) {
    t_probe *x = newProbe();
    Owned owned(x);
    MaxAttribute none(&x->ob, "nosuch");
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(none.GetValueOf(gensym("label"), "dflt"), "dflt");
    EXPECT_EQ(none.GetOrder(), 0u);
    EXPECT_FALSE(none.IsInvisible());
    // The old choices must disappear: the result is the default alone and not the default added to
    // "a" and "b".
    std::vector<std::string> choices = {"a", "b"};
    none.GetEnumChoices(choices, "dflt");
    EXPECT_EQ(choices, std::vector<std::string>{"dflt"});
    EXPECT_TRUE(lines.empty());
}

TEST_F(Extra, GetOrderReadsALongAndReportsOtherTypes) {
    t_probe *x = newProbe();
    Owned owned(x);
    EXPECT_EQ(MaxAttribute(&x->ob, "count").GetOrder(), 3u);
    // The stored order is -1. Read as a 32-bit unsigned number it wraps to 4294967295, which is 2
    // to the power of 32 minus 1.
    EXPECT_EQ(MaxAttribute(&x->ob, "ratio").GetOrder(), 4294967295u);
    EXPECT_EQ(MaxAttribute(&x->ob, "levels").GetOrder(), 0u);
    EXPECT_TRUE(lines.empty());

    t_object *extra = addExtra(&x->ob);
    // An order that is a symbol gives 0, as an absent one does for "levels" above, but it is
    // reported because the attribute exists with the wrong type.
    object_addattr_format(extra, "order", gensym("symbol"), 0, "s", gensym("first"));
    EXPECT_EQ(MaxAttribute(&x->ob, "extra").GetOrder(), 0u);
    EXPECT_EQ(allTexts(), std::vector<std::string>{
                              "bug ? order attribute is supposed to be of type long for extra"});
}

TEST_F(Extra, GetEnumChoices) {
    t_probe *x = newProbe();
    Owned owned(x);
    std::vector<std::string> choices;
    MaxAttribute(&x->ob, "mode").GetEnumChoices(choices, "");
    EXPECT_EQ(choices, (std::vector<std::string>{"source", "speaker"}));
    // "count" has no choices, so the two left in the vector by "mode" are replaced by the default.
    MaxAttribute(&x->ob, "count").GetEnumChoices(choices, "dflt");
    EXPECT_EQ(choices, std::vector<std::string>{"dflt"});
    EXPECT_TRUE(lines.empty());

    // A choice that is no symbol leaves the element that was there.
    t_object *extra = addExtra(&x->ob);
    // The format "sls" makes three atoms: the symbol a, the long 5 and the symbol c.
    object_addattr_format(extra, "enumvals", gensym("atom"), 0, "sls", gensym("a"),
                          static_cast<t_atom_long>(5), gensym("c"));
    // Four old elements meet three choices. The vector is cut to three, so "w" goes, and position
    // 1 keeps "y" because the long 5 is skipped there.
    choices = {"x", "y", "z", "w"};
    MaxAttribute(&x->ob, "extra").GetEnumChoices(choices, "");
    EXPECT_EQ(choices, (std::vector<std::string>{"a", "y", "c"}));
    EXPECT_EQ(allTexts(),
              std::vector<std::string>{"enumvals attribute with an atom that is not a symbol ??"});
}

namespace {

// Getters for attribute-attributes: one that hands out the symbol "kept" with MAX_ERR_GENERIC,
// and one that succeeds with the long 5 on its first call and fails on the next.
t_max_err genericGetter(t_object *, t_object *, long *ac, t_atom **av) {
    // A getter may be handed memory by its caller. Only when the count or the pointer is zero does
    // it allocate one atom, with the host's allocator so that the caller can free it with
    // sysmem_freeptr.
    if (!(*ac > 0 && *av))
        *av = reinterpret_cast<t_atom *>(sysmem_newptr(sizeof(t_atom)));
    *ac = 1;
    atom_setsym(*av, gensym("kept"));
    return MAX_ERR_GENERIC;
}
// Counts the calls of onceGetter across the whole process, so a test has to set it to 0 before it
// installs that getter.
int onceCalls = 0;
t_max_err onceGetter(t_object *, t_object *, long *ac, t_atom **av) {
    // The counter is compared before it is raised: the first call sees 0 and goes on, the second
    // sees 1 and fails.
    if (onceCalls++ > 0)
        return MAX_ERR_OUT_OF_MEM;
    if (!(*ac > 0 && *av))
        *av = reinterpret_cast<t_atom *>(sysmem_newptr(sizeof(t_atom)));
    *ac = 1;
    atom_setlong(*av, 5);
    return MAX_ERR_NONE;
}

} // namespace

// Reads of attribute-attributes take MAX_ERR_GENERIC as a successful read; any other error is
// posted (no object) in the words of the operation, which then answers its neutral value.
TEST_F(Extra, AttributeAttributeReadsTakeTheGenericCodeAsSuccess) {
    t_probe *x = newProbe();
    Owned owned(x);
    t_object *extra = addExtra(&x->ob);
    MaxAttribute attribute(&x->ob, "extra");
    // Puts a getter behind the named attribute of "extra". Using the same name again must replace
    // the getter set before, as happens below with "enumvals" and "order".
    auto useGetter = [extra](const char *name,
                             t_max_err (*getter)(t_object *, t_object *, long *, t_atom **)) {
        object_addattr(extra, attr_offset_new(name, gensym("long"), 0, vortamax::HostMethod(getter),
                                              nullptr, 0));
    };
    std::vector<std::string> choices;

    useGetter("label", genericGetter);
    EXPECT_EQ(attribute.GetLabel("none"), "kept");
    useGetter("enumvals", genericGetter);
    attribute.GetEnumChoices(choices, "dflt");
    EXPECT_EQ(choices, std::vector<std::string>{"kept"});
    EXPECT_TRUE(lines.empty());

    // Four failing reads follow but only three posts are expected, since the first read inside
    // GetOrder stays silent.
    useGetter("invisible", failingGetter);
    EXPECT_FALSE(attribute.IsInvisible());
    useGetter("enumvals", failingGetter);
    attribute.GetEnumChoices(choices, "dflt");
    EXPECT_EQ(choices, std::vector<std::string>{"dflt"});
    useGetter("order", failingGetter); // the first read fails: no order, nothing posted
    EXPECT_EQ(attribute.GetOrder(), 0u);
    onceCalls = 0;
    useGetter("order", onceGetter); // read again after the first read, and that one fails
    EXPECT_EQ(attribute.GetOrder(), 0u);
    // Pins the number of reads: GetOrder reads the value twice, and only a failure of the second
    // is posted.
    EXPECT_EQ(onceCalls, 2);
    EXPECT_EQ(allTexts(),
              (std::vector<std::string>{
                  "MaxAttribute::IsInvisible : MAX_ERR_OUT_OF_MEM in object_attr_getvalueof",
                  "MaxAttribute::GetEnumChoices : MAX_ERR_OUT_OF_MEM in object_attr_getvalueof",
                  "Error in MaxAttribute::GetOrder : MAX_ERR_OUT_OF_MEM"}));
    for (const CapturedLine &line : lines) {
        EXPECT_EQ(line.level, MAXHOST_POST);
        EXPECT_EQ(line.object, nullptr);
    }
}

TEST_F(PrintBlock, WritesTheReferenceBlockOfAnAttribute) {
    t_probe *x = newProbe();
    Owned owned(x);
    std::ostringstream out;
    // The label appears as the digest, and the description has its own element and is not repeated
    // in the inner list. That list is alphabetical, joins several values with one space, and
    // writes the type long as "int".
    MaxAttribute(&x->ob, "mode").Print(out);
    EXPECT_EQ(
        out.str(),
        "\t\t<attribute name=\"mode\" get=\"1\" set=\"1\" type=\"symbol\" size=\"1\">\n"
        "\t\t\t<digest>\n"
        "\t\t\t\tRouting Mode\n"
        "\t\t\t</digest>\n"
        "\t\t\t<description>\n"
        "\t\t\t\twhich messages are renamed\n"
        "\t\t\t</description>\n"
        "\t\t\t<attributelist>\n"
        "\t\t\t\t<attribute name=\"enumvals\" get=\"1\" set=\"1\" type=\"symbol\" value=\"source speaker\" />\n"
        "\t\t\t\t<attribute name=\"label\" get=\"1\" set=\"1\" type=\"symbol\" value=\"Routing Mode\" />\n"
        "\t\t\t\t<attribute name=\"order\" get=\"1\" set=\"1\" type=\"int\" value=\"2\" />\n"
        "\t\t\t</attributelist>\n"
        "\t\t</attribute>\n");
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrintBlock, OpaqueAttributeWithoutDescriptionRepeatsItsLabel) {
    t_probe *x = newProbe();
    Owned owned(x);
    t_object *sealed = static_cast<t_object *>(object_attr_get(&x->ob, gensym("sealed")));
    // The label ends in a space and a tab and contains markup characters, so one text shows both
    // where trimming happens and that nothing is escaped.
    object_addattr_format(sealed, "label", gensym("symbol"), 0, "s",
                          gensym("Sealed <&> \"value\" \t"));
    std::ostringstream out;
    MaxAttribute(&x->ob, "sealed").Print(out);
    const std::string text = out.str();
    // An opaque attribute is written with get and set at 0. Only the first line is compared, so
    // the rest of the block can be checked piece by piece.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "\t\t<attribute name=\"sealed\" get=\"0\" set=\"0\" type=\"int\" size=\"1\">");
    // Written without escaping; only the attribute-attribute values lose trailing white space.
    EXPECT_NE(text.find("\t\t\t<digest>\n\t\t\t\tSealed <&> \"value\" \t\n\t\t\t</digest>\n"),
              std::string::npos);
    EXPECT_NE(
        text.find("\t\t\t<description>\n\t\t\t\tSealed <&> \"value\" \t\n\t\t\t</description>\n"),
        std::string::npos);
    // The trimming ends at the quote of the label, which is why two quotes stand next to each
    // other here.
    EXPECT_NE(text.find("value=\"Sealed <&> \"value\"\" />"), std::string::npos);

    // All three blocks go into one stream, so each search includes the name to tie the type to its
    // attribute. The double "ratio" is written as "float" just like the single-precision "gain".
    std::ostringstream types;
    for (const char *name : {"gain", "ratio", "readonly"})
        MaxAttribute(&x->ob, name).Print(types);
    EXPECT_NE(types.str().find("name=\"gain\" get=\"1\" set=\"1\" type=\"float\""),
              std::string::npos);
    EXPECT_NE(types.str().find("name=\"ratio\" get=\"1\" set=\"1\" type=\"float\""),
              std::string::npos);
    EXPECT_NE(types.str().find("name=\"readonly\" get=\"1\" set=\"0\" type=\"int\""),
              std::string::npos);
}
