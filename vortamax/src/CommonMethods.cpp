#include "vortamax/CommonMethods.h"

#include "vortamax/AttributeDump.h"
#include "vortamax/DictionaryState.h"
#include "vortamax/JsonExport.h"
#include "vortamax/PresetState.h"
#include "vortamax/ServiceHelpers.h"
#include "vortamax/XmlDocumentation.h"

namespace vortamax {

namespace {

const char *const kAttributeNameArgument = "name of the attribute";

} // namespace

void AddCommonMethods(t_class *c) {
    class_addmethod(c, (method)generatexml, "generatexml", 0);
    class_doc_method(c, "generatexml", "this method is for service use only.");

    class_addmethod(c, (method)postversion, "version", 0);
    class_doc_method(c, "version", "post version of the object to the Max window.");

    AddMethodGimme(c, (method)postattributes, "postattributes");
    class_doc_method(c, "postattributes",
                     "post the value of an attribute to Max window. <br/> if no attribute name is "
                     "specified this post the value of all attributes.");
    class_doc_method_arg(c, "postattributes", kAttributeNameArgument, "symbol");

    class_addmethod(c, (method)vortamax_getvalueof, "getvalueof", A_CANT, 0);
    class_addmethod(c, (method)vortamax_setvalueof, "setvalueof", A_CANT, 0);
    class_addmethod(c, (method)vortamax_preset, "preset", 0);

    AddMethodGimme(c, (method)vortamax_recallpreset, "recallpreset");
    class_doc_method(c, "recallpreset",
                     "this method is provided for compatibility with the Max/MSP <m>preset</m> "
                     "object. This method is called by the preset object when recalling a preset. "
                     "This should not be used in any other situation.");

    AddMethodGimme(c, (method)export_dict, "exportdict");
    class_doc_method(c, "exportdict", "export current state as a JSON file.");

    AddMethodGimme(c, (method)dump_dict, "dumpdict");
    class_doc_method(c, "dumpdict",
                     "outputs current state as a dictionary (through the dump outlet).");

    // Documented under the name of its handler: the reference page lists "readdict".
    class_addmethod(c, (method)readdict, "dictionary", A_SYM, 0);
    class_doc_method(c, "readdict", "receives and parses a dictionary (of attributes).");
}

void AddDumpMethod(t_class *c) {
    AddMethodGimme(c, (method)dump, "dump");
    class_doc_method(c, "dump",
                     "dump value of an attribute. <br/> if no attribute-name is specified this will "
                     "dump the value of all attributes.");
    class_doc_method_arg(c, "dump", kAttributeNameArgument, "symbol");
}

} // namespace vortamax
