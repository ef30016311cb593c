// The host has no translations: symbol_tr and sprintf_tr answer their text as given, as
// gensym_tr and str_tr do.
#include "host_data_support.h"

namespace {

class Translation : public HostDataTest {};

TEST_F(Translation, TextsAreTheirOwnTranslation) {
    t_symbol *s = gensym("Volume");
    EXPECT_EQ(symbol_tr(s), s);
    EXPECT_EQ(symbol_tr(nullptr), nullptr);
    char out[64];
    EXPECT_EQ(sprintf_tr(out, "%s %d", "Gain", 3), 6);
    EXPECT_STREQ(out, "Gain 3");
    EXPECT_EQ(sprintf_tr(nullptr, "%d", 1), -1);
}

} // namespace
