// The plug-in's pointer to the host's common-symbol table. The host owns the table; each plug-in
// keeps its own pointer, as with the platform's framework.
#include "commonsyms.h"

t_common_symbols_table *_common_symbols = nullptr;

void common_symbols_init(void) {
    _common_symbols = common_symbols_gettable();
}
