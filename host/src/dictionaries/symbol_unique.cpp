// Fresh symbols for names that must not clash, such as those of registered dictionaries.
#include "dictionaries/dictobj_registry_internal.h"
#include "dictionaries/unique_names.h"

#include <cstdio>
#include <new>
#include <unordered_set>
#include <vector>

namespace {

struct UniqueNames {
    unsigned long counter = 0;
    std::unordered_set<t_symbol *> handedOut;
    std::vector<t_symbol *> released; // handed out, then freed; reused latest first
};

UniqueNames &names() {
    static UniqueNames *n = new UniqueNames; // never destroyed, like the symbols themselves
    return *n;
}

bool usable(t_symbol *s) {
    return !s->s_thing && !maxhost::registryHasName(s);
}

} // namespace

namespace maxhost {

void uniqueNameReleased(t_symbol *name) {
    UniqueNames &n = names();
    if (!n.handedOut.count(name))
        return;
    try {
        n.released.push_back(name);
    } catch (const std::bad_alloc &) {
        // The name is simply not reused; a fresh one is made next time.
    }
}

} // namespace maxhost

extern "C" {

// Names run "u000000001", "u000000002", ... so a script's output is the same on every run. A
// name whose dictionary has left the registry is handed out again before a new one is made:
// symbols live for the whole process, so a patch that sends dictionaries all day would
// otherwise grow by one symbol per dictionary. A candidate that is bound (s_thing set) or names
// a registered dictionary is skipped, so a name a patch chose itself is never handed out.
t_symbol *symbol_unique(void) {
    UniqueNames &n = names();
    while (!n.released.empty()) {
        t_symbol *s = n.released.back();
        n.released.pop_back();
        if (usable(s))
            return s;
    }
    for (;;) {
        char text[32];
        std::snprintf(text, sizeof text, "u%09lu", ++n.counter);
        t_symbol *s = gensym(text);
        if (!usable(s))
            continue;
        try {
            n.handedOut.insert(s);
        } catch (const std::bad_alloc &) {
            // Still a fresh name; it just will not come back for reuse.
        }
        return s;
    }
}

} // extern "C"
