// Console lines that report a message with its atoms.
#include "vortamax/ConsoleReports.h"

#include "vortamax/AtomText.h"

#include <string>

namespace vortamax {

// A null text is printed as empty, since passing null to %s is undefined.
void post_message(t_object *obj, unsigned long argc, t_atom *argv, const char *text) {
    std::string atoms;
    atomarray2string(argc, argv, atoms);
    object_post(obj, "%s : %s", text ? text : "", atoms.c_str());
}

void post_error_message(t_object *obj, unsigned long argc, t_atom *argv, const char *text) {
    // Callers may pass no atoms at all: the text is then reported alone and argv is never read.
    if (argv == nullptr || argc == 0) {
        object_error(obj, "%s ", text ? text : "");
        return;
    }
    std::string atoms;
    atomarray2string(argc, argv, atoms);
    object_error(obj, "%s %s", text ? text : "", atoms.c_str());
}

} // namespace vortamax
