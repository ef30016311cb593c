// The selectors the built-in classes compare messages with, interned once: gensym hashes its
// text on every call, which would cost each message several lookups.
#ifndef MAXHOST_TOOL_SELECTORS_H
#define MAXHOST_TOOL_SELECTORS_H

#include "ext.h"

namespace maxhost_tool {

struct Selectors {
    t_symbol *bang, *int_, *float_, *list, *symbol, *empty;
};

// Interned as the program starts (gensym's table makes itself on its first use), so that a
// message reads them without the guard of a function's static: every message of a built-in
// asks for them several times.
inline const Selectors kSelectors{gensym("bang"), gensym("int"),    gensym("float"),
                                  gensym("list"), gensym("symbol"), gensym("")};
inline const Selectors &selectors() {
    return kSelectors;
}

// "int", "float" or "list": a message whose atoms are all there is to it.
inline bool isNumberOrList(t_symbol *s) {
    const Selectors &k = selectors();
    return s == k.int_ || s == k.float_ || s == k.list;
}

} // namespace maxhost_tool

#endif
