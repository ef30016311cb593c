/*
 * Generates the method bodies of the documentation classes by expanding one macro over the
 * catalogue: a row with a class yields its type, description, digest and see-also text. The
 * catalogue is included inside Lumo::External so that the definitions land in the namespace of
 * their classes. MaxMspExternalDocumentation::create makes the objects through which these methods
 * are called.
 */
#include "registry/External.h"

#include "registry/MaxMspDocumentation.h"

#ifndef LUMO_UPDATE_SITE_URL
#error "LUMO_UPDATE_SITE_URL is set by the build (registry/CMakeLists.txt)"
#endif

namespace Lumo {
namespace External {

// Composed on every call, so the description follows the shared text.
#define LUMO_WITH_NUM_INTERNALS(ownText)                                                           \
    (vortadsp::String(ownText) + "<br/><br/>" +                                                    \
     MaxMspDocumentation::NumInternalsAttributeDescription)

// The parameter list has to match the catalogue rows, which other files expand with bodies of
// their own; value and names are not used in this one. Each text is built when asked for, not
// while static objects are still being constructed.
#define LUMO_EXTERNAL(value, Class, names, digest, seeAlso, description)                           \
    MaxMspExternal::Type Class::GetType() const {                                                  \
        return MaxMspExternal::Class;                                                              \
    }                                                                                              \
    vortadsp::String Class::GetClassDescription() const {                                          \
        return vortadsp::String(description);                                                      \
    }                                                                                              \
    vortadsp::String Class::GetClassDigest() const {                                               \
        return vortadsp::String(digest);                                                           \
    }                                                                                              \
    vortadsp::String Class::GetClassSeeAlso() const {                                              \
        return vortadsp::String(seeAlso);                                                          \
    }
#include "registry/Catalogue.def"

#undef LUMO_WITH_NUM_INTERNALS

} // namespace External
} // namespace Lumo
