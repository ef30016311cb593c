// The service messages every external of the package answers, installed in one call.
#pragma once

#include "ext.h"
#include "ext_obex.h"

namespace vortamax {

// Installs and documents "generatexml", "version", "postattributes", "getvalueof",
// "setvalueof", "preset", "recallpreset", "exportdict", "dumpdict" and "dictionary", in that order.
void AddCommonMethods(t_class *c);

// Installs and documents "dump".
void AddDumpMethod(t_class *c);

} // namespace vortamax
