// The selectors the built-in classes compare messages with, interned once: gensym hashes its
// text on every call, which would cost each message several lookups.
#ifndef MAXHOST_TOOL_SELECTORS_H
#define MAXHOST_TOOL_SELECTORS_H

#include "ext.h"

namespace maxhost_tool {

struct Selectors {
    t_symbol *bang, *int_, *float_, *list, *symbol, *empty;
};

// Made on the first call (the host's symbol table exists by then), the same record after.
inline const Selectors &selectors() {
    static const Selectors s{gensym("bang"), gensym("int"),    gensym("float"),
                             gensym("list"), gensym("symbol"), gensym("")};
    return s;
}

// "int", "float" or "list": a message whose atoms are all there is to it.
inline bool is_number_or_list(t_symbol *s) {
    const Selectors &k = selectors();
    return s == k.int_ || s == k.float_ || s == k.list;
}

} // namespace maxhost_tool

#endif
