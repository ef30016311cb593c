// Messages of atoms made from C values (object_method_long, _sym_array, _parse, _format ...),
// their call_method_ twins, and object_method_typedfun.
#include "host_capture.h"

#include "ext_obex.h"
#include "ext_obex_util.h"
#include "vortamax/HostMethod.h"

#include <functional>
#include <string>

namespace {

// What the last message brought, as text.
std::string heard;

// atom_gettext allocates the text itself, since it is given a null pointer and a size of 0. The
// buffer then belongs to this function, which copies it into the string before freeing it. A null
// result reads as an empty string.
std::string textOf(long ac, t_atom *av) {
    char *text = nullptr;
    long size = 0;
    atom_gettext(ac, av, &size, &text, OBEX_UTIL_ATOM_GETTEXT_DEFAULT);
    std::string out = text ? text : "";
    sysmem_freeptr(text);
    return out;
}

// Fills the constructor slot that class_new asks for. The fixture makes its object with
// object_alloc, which does not call the constructor, so the null answer never reaches a test.
void *makeNothing() {
    return nullptr;
}

// Registered as A_GIMME, so it gets the selector and the atoms untouched, with no slot for an
// answer. The atoms 1 2 3 sent to hear are kept as "hear 1 2 3".
void listen(t_object *, t_symbol *s, long ac, t_atom *av) {
    heard = std::string(s->s_name) + " " + textOf(ac, av);
}

// An A_GIMMEBACK method: answers the count of atoms in rv.
t_max_err countBack(t_object *, t_symbol *, long ac, t_atom *, t_atom *rv) {
    // The answer is the count and not the contents, so a test can tell both that the atoms arrived
    // and that rv was passed through.
    atom_setlong(rv, ac);
    return MAX_ERR_NONE;
}

// addTwo takes plain integers and has no object data to write to, so its result leaves through
// this global. The test sets it to 0 before the call.
t_atom_long typedSum = 0;
void addTwo(t_object *, t_atom_long a, t_atom_long b) {
    typedSum = a + b;
}

// Gives each test a fresh listener object. What the object hears goes into the global heard and
// not into the object, so SetUp clears that too.
class MethodCallForms : public HostCapture {
protected:
    t_object *x = nullptr;
    void SetUp() override {
        HostCapture::SetUp();
        // SetUp runs before each test, but the static makes the class once per run and later tests
        // reuse it.
        static t_class *c = [] {
            t_class *k = class_new("callforms.listener", vortamax::HostMethod(makeNothing), nullptr,
                                   sizeof(t_object), nullptr, 0);
            class_addmethod(k, vortamax::HostMethod(listen), "hear", A_GIMME, 0);
            class_register(CLASS_NOBOX, k);
            return k;
        }();
        x = static_cast<t_object *>(object_alloc(c));
        heard.clear();
    }
    void TearDown() override {
        // The object goes first, while the host set up by HostCapture is still there.
        object_free(x);
        HostCapture::TearDown();
    }
};

TEST_F(MethodCallForms, EachFormArrivesAsItsAtoms) {
    t_atom_long longs[] = {1, 2, 3};
    double doubles[] = {0.5, -1.};
    t_symbol *syms[] = {gensym("a"), gensym("b")};
    // 255 shows that the bytes are read as unsigned, since a signed reading would arrive as -1.
    // The 0 is an ordinary value here and ends nothing, because the count is passed separately.
    unsigned char chars[] = {255, 0};
    t_symbol *hear = gensym("hear");
    struct Row {
        std::function<t_max_err(t_atom *)> send;
        const char *heard;
    };
    // The lambdas capture x, hear and the arrays by reference, so these must outlive the loop
    // below. Each row holds one call and the text that listen should make of it.
    const Row rows[] = {
        {[&](t_atom *rv) { return object_method_long(x, hear, -7, rv); }, "hear -7"},
        {[&](t_atom *rv) { return object_method_char(x, hear, 200, rv); }, "hear 200"},
        {[&](t_atom *rv) { return object_method_double(x, hear, 2.25, rv); }, "hear 2.25"},
        {[&](t_atom *rv) { return object_method_float(x, hear, 0.5f, rv); }, "hear 0.5"},
        {[&](t_atom *rv) { return object_method_sym(x, hear, gensym("word"), rv); }, "hear word"},
        {[&](t_atom *rv) { return object_method_long_array(x, hear, 3, longs, rv); }, "hear 1 2 3"},
        {[&](t_atom *rv) { return object_method_double_array(x, hear, 2, doubles, rv); },
         "hear 0.5 -1."},
        {[&](t_atom *rv) { return object_method_sym_array(x, hear, 2, syms, rv); }, "hear a b"},
        {[&](t_atom *rv) { return object_method_char_array(x, hear, 2, chars, rv); }, "hear 255 0"},
        {[&](t_atom *rv) { return object_method_parse(x, hear, "x 1 \"y z\"", rv); },
         "hear x 1 \"y z\""},
        {[&](t_atom *rv) { return object_method_format(x, hear, rv, "sl", gensym("n"), 4L); },
         "hear n 4"},
    };
    for (const Row &row : rows) {
        heard.clear();
        t_atom rv;
        // The slot starts as the long 99, so finding A_NOTHING afterwards proves that the call
        // itself cleared it. listen gives no answer that could have done so.
        atom_setlong(&rv, 99);
        EXPECT_EQ(row.send(&rv), MAX_ERR_NONE) << row.heard;
        EXPECT_EQ(heard, row.heard);
        EXPECT_EQ(rv.a_type, A_NOTHING) << row.heard;
    }
}

TEST_F(MethodCallForms, CallMethodCallsTheFunctionWithTheAnswerSlot) {
    t_atom rv;
    t_atom_long longs[] = {1, 2, 3, 4};
    // countBack is called directly and is not a method of x's class, so the selector "any" needs
    // no entry there. The answer 4 is the length of the array.
    ASSERT_EQ(
        call_method_long_array(vortamax::HostMethod(countBack), x, gensym("any"), 4, longs, &rv),
        MAX_ERR_NONE);
    EXPECT_EQ(atom_getlong(&rv), 4);
    // The text is split into the atoms a and b, hence the answer 2.
    ASSERT_EQ(call_method_parse(vortamax::HostMethod(countBack), x, gensym("any"),
                                const_cast<char *>("a b"), &rv),
              MAX_ERR_NONE);
    EXPECT_EQ(atom_getlong(&rv), 2);
    // A null function is refused with an error code and not called.
    EXPECT_EQ(call_method_long(nullptr, x, gensym("any"), 1, &rv), MAX_ERR_INVALID_PTR);
}

TEST_F(MethodCallForms, ATypedEntryGetsItsAtomsConverted) {
    // The list of argument types ends with 0. The entry stands alone and belongs to no class, so
    // the test has to free it below.
    t_method_object *m = method_object_new(vortamax::HostMethod(addTwo), "add", A_LONG, A_LONG, 0);
    ASSERT_NE(m, nullptr);
    t_atom av[2];
    // The float is cut to a whole number and not rounded: 2.9 becomes 2, and 2 + 40 gives the 42
    // checked below. Rounding would give 43.
    atom_setfloat(av, 2.9);
    atom_setlong(av + 1, 40);
    t_atom rv;
    typedSum = 0;
    EXPECT_EQ(object_method_typedfun(x, method_object_getmesslist(m), gensym("add"), 2, av, &rv),
              MAX_ERR_NONE);
    EXPECT_EQ(typedSum, 42);
    EXPECT_EQ(rv.a_type, A_NOTHING);
    method_object_free(m);
}

TEST_F(MethodCallForms, AnObsoleteMessageSaysSo) {
    // The message has no entry in x's class. What is checked is the single console line, which
    // must hold both the message name and the word obsolete.
    object_method_obsolete(x, gensym("old"), 0, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("old"), std::string::npos);
    EXPECT_NE(lines[0].text.find("obsolete"), std::string::npos);
}

} // namespace
