// Numbers and symbols kept in an object's obex, and symbols without their quotes.
#include "host_capture.h"

#include "ext_obex.h"
#include "vortamax/HostMethod.h"

namespace {

using ObexValues = HostCapture;

// Only fills the constructor slot of class_new. The test allocates its object with object_alloc,
// which does not call it.
void *makeNothing() {
    return nullptr;
}

TEST_F(ObexValues, NumbersAndSymbolsComeBackAsStored) {
    static t_class *c = [] {
        t_class *k = class_new("obexvalues.holder", vortamax::HostMethod(makeNothing), nullptr,
                               sizeof(t_object), nullptr, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    auto *x = static_cast<t_object *>(object_alloc(c));
    // The two values sit under separate keys of one obex, and each is read back with the call for
    // its own type. The negative number shows that the sign survives.
    ASSERT_EQ(object_obex_storelong(x, gensym("n"), -42), MAX_ERR_NONE);
    ASSERT_EQ(object_obex_storesym(x, gensym("s"), gensym("word")), MAX_ERR_NONE);
    t_atom_long n = 0;
    t_symbol *s = nullptr;
    EXPECT_EQ(object_obex_lookuplong(x, gensym("n"), &n), MAX_ERR_NONE);
    EXPECT_EQ(n, -42);
    EXPECT_EQ(object_obex_lookupsym(x, gensym("s"), &s), MAX_ERR_NONE);
    EXPECT_EQ(s, gensym("word"));
    // A key that was never stored gives an error code, so a caller can tell it from a stored 0.
    EXPECT_NE(object_obex_lookuplong(x, gensym("absent"), &n), MAX_ERR_NONE);
    object_free(x);
}

TEST_F(ObexValues, QuotesComeOffOnlyAsAPair) {
    // Symbols are unique per text, so comparing the pointers compares the names. The result must
    // be the same symbol that gensym gives for the bare text.
    EXPECT_EQ(symbol_stripquotes(gensym("\"two words\"")), gensym("two words"));
    EXPECT_EQ(symbol_stripquotes(gensym("\"open")), gensym("\"open"));
    // A lone quote is both the first and the last character, yet it is no pair. Taking one off
    // each end would need at least two characters.
    EXPECT_EQ(symbol_stripquotes(gensym("\"")), gensym("\""));
    EXPECT_EQ(symbol_stripquotes(gensym("plain")), gensym("plain"));
}

} // namespace
