// The host's table of common symbols, filled on first request, one entry per line of the table
// file in its order.
#include "ext.h"

extern "C" t_common_symbols_table *common_symbols_gettable(void) {
    static t_common_symbols_table table;
    static bool filled = false;
    if (!filled) {
#define MAXHOST_COMMON_SYMBOL(name, text) table.s_##name = gensym(text);
#include "maxhost_common_symbols.def"
#undef MAXHOST_COMMON_SYMBOL
        table.version = COMMON_SYMBOLS_VERSION;
        filled = true;
    }
    return &table;
}
