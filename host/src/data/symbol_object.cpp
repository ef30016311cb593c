// Symbol objects (ext_symobject.h): a symbol with user flags and a pointer, in a host object so
// linklists and hashtabs can hold and free it.
#include "ext.h"
#include "ext_symobject.h"
#include "objects/nobox_class.h"

namespace {

t_class *cached_class = nullptr;

// Made by name (object_new) it carries the empty symbol: a NULL one would crash a reader.
void *symobjectNewMethod() {
    return symobject_new(gensym(""));
}

} // namespace

extern "C" {

void *symobject_new(t_symbol *sym) {
    t_class *c =
        maxhost::noboxClass(cached_class, "symobject", maxhost::asMethod(symobjectNewMethod),
                            nullptr, sizeof(t_symobject));
    // No free method: what thing points to is the user's, left alone when this is freed.
    if (!c)
        return nullptr;
    auto *x = static_cast<t_symobject *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->sym = sym;
    x->flags = 0;
    x->thing = nullptr;
    return x;
}

long symobject_linklist_match(void *a, void *b) {
    const auto *x = static_cast<const t_symobject *>(a);
    return x && x->sym == static_cast<t_symbol *>(b) ? 1 : 0;
}

} // extern "C"
