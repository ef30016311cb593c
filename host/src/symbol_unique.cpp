// Fresh symbols for names that must not clash, such as those of registered dictionaries.
#include "dictobj_registry_internal.h"
#include "ext.h"

#include <cstdio>

extern "C" {

// Names run "u000000001", "u000000002", ... so a script's output is the same on every run. A
// candidate that is already bound (s_thing set) or names a registered dictionary is skipped,
// so a name a patch chose itself is never handed out as fresh. Each name is handed out once.
t_symbol *symbol_unique(void) {
    static unsigned long counter = 0;
    for (;;) {
        char text[32];
        std::snprintf(text, sizeof text, "u%09lu", ++counter);
        t_symbol *s = gensym(text);
        if (!s->s_thing && !hostdata::registry_has_name(s)) return s;
    }
}

} // extern "C"
