// The plug-in's entry function: creates and registers the lumo.rename class.
#include "host_method.h"
#include "lumo_rename.h"
#include "mode_attribute.h"

#include "vortamax/CommonSymbols.h"

t_class *lumo_rename_class = nullptr;

extern "C" C74_EXPORT int main(void) {
    vortamax::InitCommonSymbols();

    t_class *c = class_new("lumo.rename", host_method(lumo_rename_new), host_method(lumo_rename_free),
                           (long)sizeof(lumo_rename_t), (method)nullptr, A_GIMME, 0);

    class_addmethod(c, host_method(lumo_rename_assist), "assist", A_CANT, 0);

    class_addmethod(c, host_method(lumo_rename_clear), "clear", 0);
    class_addmethod(c, host_method(lumo_rename_info), "info", 0);
    class_addmethod(c, host_method(lumo_rename_rename), "rename", A_GIMME, 0);
    class_addmethod(c, host_method(lumo_rename_source), "source", A_GIMME, 0);
    class_addmethod(c, host_method(lumo_rename_speaker), "speaker", A_GIMME, 0);
    class_addmethod(c, host_method(lumo_rename_anything), "anything", A_GIMME, 0);

    lumo_rename_add_mode_attribute(c);

    class_register(gensym("box"), c);
    lumo_rename_class = c;
    return 0;
}
