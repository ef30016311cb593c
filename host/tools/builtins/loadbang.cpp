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
    warn_unsupported_attributes(&x->ob, ac, av);
    x->outlet = outlet_new(x, "bang");
    return x;
}

void loadbang_fire(t_loadbang *x) {
    outlet_bang(x->outlet);
}
void loadbang_anything(t_loadbang *x, t_symbol *, long, t_atom *) {
    outlet_bang(x->outlet);
}

} // namespace

BuiltinClass builtin_loadbang() {
    return {{{"loadbang", &loadbang_class}},
            sizeof(t_loadbang),
            loadbang_new,
            nullptr,
            open_methods(loadbang_anything, {{"loadbang", loadbang_fire, {A_CANT}}})};
}

} // namespace maxhost_tool
