// "loadbang", Max's loadbang: sends a bang when the patch it is in has been opened (the host
// calls its "loadbang" method then), and whenever it receives a bang (or any message).
#include "builtins/builtin_classes.h"

namespace maxhost_tool {

namespace {

struct t_loadbang {
    t_object ob;
    void *outlet;
};

t_class *loadbang_class = nullptr;

void *loadbang_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_loadbang *>(object_alloc(loadbang_class));
    if (!x)
        return nullptr;
    warnUnsupportedAttributes(&x->ob, ac, av);
    x->outlet = outlet_new(x, "bang");
    return x;
}

void loadbangFire(t_loadbang *x) {
    outlet_bang(x->outlet);
}
void loadbangAnything(t_loadbang *x, t_symbol *, long, t_atom *) {
    outlet_bang(x->outlet);
}

} // namespace

BuiltinClass builtinLoadbang() {
    return {{{"loadbang", &loadbang_class}},
            sizeof(t_loadbang),
            loadbang_new,
            nullptr,
            openMethods(loadbangAnything, {{"loadbang", loadbangFire, {A_CANT}}})};
}

} // namespace maxhost_tool
