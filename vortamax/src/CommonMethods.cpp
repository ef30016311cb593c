/*
 * Binds service messages to their handlers while a class is being set up, and attaches their
 * reference text. Nothing here runs a handler: that happens later, when the message arrives, and
 * the call then passes through the guard that Guarded pairs with it at compile time.
 * AddCommonMethods installs the shared set, and a class that should also answer dump needs
 * AddDumpMethod as well. A new message needs a name array, a registration and, to appear in the
 * reference, a doc call.
 */
#include "vortamax/CommonMethods.h"

#include "vortamax/AttributeDump.h"
#include "vortamax/DictionaryState.h"
#include "vortamax/JsonExport.h"
#include "vortamax/OutOfMemory.h"
#include "vortamax/PresetState.h"
#include "vortamax/ServiceHelpers.h"
#include "vortamax/XmlDocumentation.h"
#include "vortamax/HostMethod.h"

namespace vortamax {

namespace {

const char *const kAttributeNameArgument = "name of the attribute";

// The message names the guards report failures under.
constexpr char kGeneratexml[] = "generatexml";
// These are named arrays because a string literal cannot be a template argument, while the address
// of a constexpr array at namespace scope can.
constexpr char kVersion[] = "version";
constexpr char kPostattributes[] = "postattributes";
constexpr char kGetvalueof[] = "getvalueof";
constexpr char kSetvalueof[] = "setvalueof";
constexpr char kPreset[] = "preset";
constexpr char kRecallpreset[] = "recallpreset";
constexpr char kExportdict[] = "exportdict";
constexpr char kDumpdict[] = "dumpdict";
// Holds the message name, not the handler's: failures inside readdict are reported as
// "dictionary".
constexpr char kDictionary[] = "dictionary";
constexpr char kDump[] = "dump";

// Every service handler is installed behind its guard, so that running out of memory (or any
// other exception) inside it is reported and never reaches the host.
template <auto Handler, const char *Name>
method Guarded() {
    // Each pair of handler and name instantiates its own Call, so the name is fixed in the type
    // and needs no lookup at run time.
    return vortamax::HostMethod(&GuardedHandler<Handler, Name>::Call);
}

} // namespace

void AddCommonMethods(t_class *c) {
    class_addmethod(c, Guarded<&generatexml, kGeneratexml>(), "generatexml", 0);
    class_doc_method(c, "generatexml", "this method is for service use only.");

    class_addmethod(c, Guarded<&postversion, kVersion>(), "version", 0);
    class_doc_method(c, "version", "post version of the object to the Max window.");

    AddMethodGimme(c, Guarded<&postattributes, kPostattributes>(), "postattributes");
    class_doc_method(c, "postattributes",
                     "post the value of an attribute to Max window. <br/> if no attribute name is "
                     "specified this post the value of all attributes.");
    class_doc_method_arg(c, "postattributes", kAttributeNameArgument, "symbol");

    // A_CANT marks methods with C arguments that the host calls directly and a patch cannot send
    // as messages. The handler's signature must match what the host passes, as no atoms are
    // type-checked on the way.
    class_addmethod(c, Guarded<&vortamax_getvalueof, kGetvalueof>(), "getvalueof", A_CANT, 0);
    class_addmethod(c, Guarded<&vortamax_setvalueof, kSetvalueof>(), "setvalueof", A_CANT, 0);
    class_addmethod(c, Guarded<&vortamax_preset, kPreset>(), "preset", 0);

    AddMethodGimme(c, Guarded<&vortamax_recallpreset, kRecallpreset>(), "recallpreset");
    class_doc_method(c, "recallpreset",
                     "this method is provided for compatibility with the Max/MSP <m>preset</m> "
                     "object. This method is called by the preset object when recalling a preset. "
                     "This should not be used in any other situation.");

    AddMethodGimme(c, Guarded<&export_dict, kExportdict>(), "exportdict");
    class_doc_method(c, "exportdict", "export current state as a JSON file.");

    // Symbol arguments restrict the dictionary to the attributes they name; one argument of
    // another type refuses the whole message.
    AddMethodGimme(c, Guarded<&dump_dict, kDumpdict>(), "dumpdict");
    class_doc_method(c, "dumpdict",
                     "outputs current state as a dictionary (through the dump outlet).");

    // Documented under the name of its handler: the reference page lists "readdict".
    class_addmethod(c, Guarded<&readdict, kDictionary>(), "dictionary", A_SYM, 0);
    class_doc_method(c, "readdict", "receives and parses a dictionary (of attributes).");
}

// Kept apart from AddCommonMethods, so dump is opt-in. The handler looks up the object's dump
// outlet on each call and only reports an error if there is none.
void AddDumpMethod(t_class *c) {
    AddMethodGimme(c, Guarded<&dump, kDump>(), "dump");
    class_doc_method(
        c, "dump",
        "dump value of an attribute. <br/> if no attribute-name is specified this will "
        "dump the value of all attributes.");
    class_doc_method_arg(c, "dump", kAttributeNameArgument, "symbol");
}

} // namespace vortamax
