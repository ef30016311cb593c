// The build's publisher texts for the reference pages.
#include "vortamax/DocumentationSettings.h"

#ifndef LUMO_DOC_AUTHOR
#error "LUMO_DOC_AUTHOR must be defined by the build"
#endif
#ifndef LUMO_DOC_COPYRIGHT
#error "LUMO_DOC_COPYRIGHT must be defined by the build"
#endif

namespace vortamax {

const char *DocumentationAuthor() {
    return LUMO_DOC_AUTHOR;
}
const char *DocumentationCopyright() {
    return LUMO_DOC_COPYRIGHT;
}

} // namespace vortamax
