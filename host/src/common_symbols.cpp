// The host's table of common symbols, filled on first request.
#include "ext.h"

// Hands out one shared table of interned symbols, filled by the first call and returned as the
// same pointer by each later one. Since gensym gives one symbol per name, code can compare a
// symbol with a field by pointer instead of comparing text.
extern "C" t_common_symbols_table *common_symbols_gettable(void) {
    // Static storage starts zeroed, so a field added to the table type stays null until it also
    // gets a gensym line in the block below.
    static t_common_symbols_table table;
    static bool filled = false;
    if (!filled) {
        // The second underscore belongs to the symbol's name: this one is "_preset", while
        // s_preset further down holds "preset".
        table.s__preset = gensym("_preset");
        table.s_all = gensym("all");
        table.s_anything = gensym("anything");
        table.s_assist = gensym("assist");
        table.s_atom = gensym("atom");
        table.s_attr_modified = gensym("attr_modified");
        table.s_bang = gensym("bang");
        table.s_box = gensym("box");
        table.s_category = gensym("category");
        table.s_char = gensym("char");
        table.s_class = gensym("class");
        table.s_default = gensym("default");
        table.s_description = gensym("description");
        table.s_dictionary = gensym("dictionary");
        table.s_dumpout = gensym("dumpout");
        table.s_enumvals = gensym("enumvals");
        table.s_float = gensym("float");
        table.s_float32 = gensym("float32");
        table.s_float64 = gensym("float64");
        table.s_get = gensym("get");
        table.s_getname = gensym("getname");
        table.s_gettype = gensym("gettype");
        table.s_getvalueof = gensym("getvalueof");
        table.s_int = gensym("int");
        table.s_invisible = gensym("invisible");
        table.s_label = gensym("label");
        table.s_list = gensym("list");
        table.s_long = gensym("long");
        table.s_maxclass = gensym("maxclass");
        table.s_name = gensym("name");
        table.s_newobj = gensym("newobj");
        table.s_nobox = gensym("nobox");
        table.s_nothing = gensym("nothing");
        table.s_object = gensym("object");
        table.s_order = gensym("order");
        table.s_preset = gensym("preset");
        table.s_set = gensym("set");
        table.s_setmethod = gensym("setmethod");
        table.s_setvalueof = gensym("setvalueof");
        table.s_style = gensym("style");
        table.s_symbol = gensym("symbol");
        table.s_text = gensym("text");
        table.s_type = gensym("type");
        // Set last, once the fields above have their symbols.
        filled = true;
    }
    // The table is static, so the pointer stays valid and the caller must not free it.
    return &table;
}
