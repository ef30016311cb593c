// The library's common symbols table and the plug-in's pointer to the host's table.
#include "vortamax/CommonSymbols.h"

#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Checks the table of shared symbol pointers by field name, by position and as a whole, using the
// host's gensym as the reference. The table pointers are null until InitCommonSymbols runs, so the
// tests that read fields call it first. Reading by position treats the struct as a plain row of
// pointers, which holds only while its size is exactly the field count times the pointer size; the
// compile-time check guards that.
constexpr size_t kFieldCount = 398;
static_assert(sizeof(t_vortamax_common_symbols_table) == kFieldCount * sizeof(t_symbol *),
              "one symbol field per text");

// Copies the whole table into a pointer array instead of casting the struct to one, which keeps
// indexed access well defined. The position must be below kFieldCount.
t_symbol *fieldAt(const t_vortamax_common_symbols_table *table, size_t position) {
    t_symbol *fields[kFieldCount];
    std::memcpy(fields, table, sizeof fields);
    return fields[position];
}

// Each test runs in its own process, so this one sees the table before any initialisation.
TEST(CommonSymbols, PointersAreNullBeforeInitialisation) {
    EXPECT_EQ(vortamax::_vortamax_common_symbols, nullptr);
    EXPECT_EQ(_common_symbols, nullptr);
}

TEST(CommonSymbols, InitialisationPublishesBothTables) {
    vortamax::InitCommonSymbols();
    ASSERT_NE(vortamax::_vortamax_common_symbols, nullptr);
    EXPECT_EQ(vortamax::_vortamax_common_symbols, vortamax::vortamax_common_symbols_gettable());
    ASSERT_EQ(_common_symbols, common_symbols_gettable());
    EXPECT_EQ(_sym_dumpout, gensym("dumpout"));
}

TEST(CommonSymbols, FieldsHoldTheSymbolsOfTheirTexts) {
    vortamax::InitCommonSymbols();
    const t_vortamax_common_symbols_table *t = vortamax::_vortamax_common_symbols;
    const struct {
        t_symbol *field;
        const char *text;
    } cases[] = {
        {t->s_source, "source"},
        {t->s_speaker, "speaker"},
        {t->s_label, "label"},
        {t->s_recallpreset, "recallpreset"},
        {t->s_comma, ","},
        {t->s_empty, ""},
        {t->s_buffer_tilde, "buffer~"},
        {t->s_dist_timesequal, "dist*="},
        {t->s_azim_plusplus, "azim++"},
        {t->s_dist_plusplus, "dist++"},
        {t->s_elev_plusplus, "elev++"},
        {t->s_x_plusplus, "x++"},
        {t->s_y_plusplus, "y++"},
        {t->s_z_plusplus, "z++"},
        {t->s_g0, "g0"},
        {t->s_G0, "G0"},
        {t->s_kemar, "kemar"},
        {t->s_KEMAR, "KEMAR"},
        {t->s_float64, "float64"},
        {t->s_parameter_enable, "parameter_enable"},
    };
    // Comparing pointers is enough because gensym returns the same symbol for the same text. It
    // also tells "g0" from "G0", whose fields must hold different symbols.
    for (const auto &c : cases)
        EXPECT_EQ(c.field, gensym(c.text)) << c.text;
}

TEST(CommonSymbols, FieldsAreInTheirFixedPositions) {
    vortamax::InitCommonSymbols();
    // Positions 0 and 397 are the two ends of the table. A field inserted in the middle moves the
    // later ones up by one, so the cases behind it would find a neighbour's symbol.
    const struct {
        size_t position;
        const char *text;
    } cases[] = {
        {0, "active"},
        {19, "barycenter"},
        {20, "binaural"},
        {32, "buffer~"},
        {45, ","},
        {79, ""},
        {111, "g0"},
        {112, "G0"},
        {143, "kemar"},
        {144, "KEMAR"},
        {167, "mode"},
        {197, "order"},
        {231, "recallpreset"},
        {260, "source"},
        {265, "speaker"},
        {328, "azim++"},
        {330, "dist*="},
        {337, "z++"},
        {380, "listenerposition"},
        {397, "roomactive"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fieldAt(vortamax::_vortamax_common_symbols, c.position), gensym(c.text))
            << "position " << c.position;
}

TEST(CommonSymbols, EveryFieldIsFilledWithADistinctSymbol) {
    vortamax::InitCommonSymbols();
    std::set<t_symbol *> seen;
    for (size_t i = 0; i < kFieldCount; ++i) {
        t_symbol *s = fieldAt(vortamax::_vortamax_common_symbols, i);
        ASSERT_NE(s, nullptr) << "position " << i;
        // The second member of the insert result is false when the pointer is already in the set.
        // Two fields filled from the same text would share one symbol and be caught here.
        EXPECT_TRUE(seen.insert(s).second) << "position " << i << " repeats " << s->s_name;
    }
}

TEST(CommonSymbols, EmptyTextIsItsOwnSymbol) {
    vortamax::InitCommonSymbols();
    const t_vortamax_common_symbols_table *t = vortamax::_vortamax_common_symbols;
    EXPECT_STREQ(t->s_empty->s_name, "");
    EXPECT_NE(t->s_empty, t->s_null);
    EXPECT_NE(t->s_empty, t->s_none);
}

TEST(CommonSymbols, SecondInitialisationChangesNothing) {
    vortamax::InitCommonSymbols();
    t_vortamax_common_symbols_table *published = vortamax::_vortamax_common_symbols;
    // Taken by value before the second call. Comparing through the published pointer alone would
    // compare the table with itself and miss a changed field.
    const t_vortamax_common_symbols_table before = *published;
    vortamax::InitCommonSymbols();
    EXPECT_EQ(vortamax::_vortamax_common_symbols, published);
    EXPECT_EQ(std::memcmp(&before, published, sizeof before), 0);
}

} // namespace
