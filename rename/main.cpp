// The plug-in's entry function: creates and registers the lumo.rename class.
#include "class_metadata.h"
#include "lumo_rename.h"
#include "mode_attribute.h"

#include "vortamax/CommonMethods.h"
#include "vortamax/CommonSymbols.h"
#include "vortamax/HostMethod.h"
#include "vortamax/ServiceHelpers.h"

t_class *lumo_rename_class = nullptr;

// Registers the class; the second entry point finds it done and does nothing.
static void lumo_rename_register_class() {
    if (lumo_rename_class != nullptr)
        return;
    vortamax::InitCommonSymbols();

    t_class *c = class_new("lumo.rename", vortamax::HostMethod(lumo_rename_new),
                           vortamax::HostMethod(lumo_rename_free), (long)sizeof(lumo_rename_t),
                           (method) nullptr, A_GIMME, 0);

    // The box's saved dictionary reaches the creation function.
    vortamax::AddClassFlagNewDictionary(c);
    // Before any method is documented: the documentation hangs on "classdescription".
    lumo_rename_add_class_metadata(c);
    vortamax::AddCommonMethods(c);
    vortamax::AddAssistMethod(c, vortamax::HostMethod(lumo_rename_assist));
    vortamax::AddDumpMethod(c);

    class_addmethod(c, vortamax::HostMethod(lumo_rename_clear), "clear", 0);
    class_addmethod(c, vortamax::HostMethod(lumo_rename_info), "info", 0);
    vortamax::AddMethodGimme(c, vortamax::HostMethod(lumo_rename_rename), "rename");
    vortamax::AddMethodGimme(c, vortamax::HostMethod(lumo_rename_source), "source");
    vortamax::AddMethodGimme(c, vortamax::HostMethod(lumo_rename_speaker), "speaker");
    vortamax::AddMethodGimme(c, vortamax::HostMethod(lumo_rename_anything), "anything");

    lumo_rename_add_mode_attribute(c);

    class_register(gensym("box"), c);
    lumo_rename_class = c;
}

// Hosts since 6.1.9 look for ext_main; older ones call main. Both register the class once.
extern "C" C74_EXPORT void ext_main(void *) {
    lumo_rename_register_class();
}

extern "C" C74_EXPORT int main(void) {
    lumo_rename_register_class();
    return 0;
}
