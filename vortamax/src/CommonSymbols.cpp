// The library's common symbols: interning of the 398 texts and publication of the table.
#include "vortamax/CommonSymbols.h"

namespace vortamax {

t_vortamax_common_symbols_table *_vortamax_common_symbols = nullptr;

namespace {
// Zero until the first fill; private, readers go through _vortamax_common_symbols.
t_vortamax_common_symbols_table the_vortamax_common_symbols_table = {};
} // namespace

t_vortamax_common_symbols_table *vortamax_common_symbols_gettable() {
    t_vortamax_common_symbols_table &t = the_vortamax_common_symbols_table;
#define VORTAMAX_COMMON_SYMBOL(field, text) t.field = gensym(text);
#include "vortamax/CommonSymbols.def"
    return &t;
}

void InitCommonSymbols() {
    common_symbols_init();
    vortamax_common_symbols_gettable();
    _vortamax_common_symbols = &the_vortamax_common_symbols_table;
}

} // namespace vortamax
