// Publisher texts written into every reference page, fixed when the library is built
// (LUMO_DOC_AUTHOR and LUMO_DOC_COPYRIGHT in the build's cache).
#ifndef VORTAMAX_DOCUMENTATION_SETTINGS_H
#define VORTAMAX_DOCUMENTATION_SETTINGS_H

namespace vortamax {

// The "author" metadata of a reference page.
const char *DocumentationAuthor();
// The one-line copyright notice that "generatexml" writes as the "copyright" metadata.
const char *DocumentationCopyright();

} // namespace vortamax

#endif
