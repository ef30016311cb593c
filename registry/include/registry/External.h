#pragma once

#include "registry/MaxMspExternal.h"
#include "registry/MaxMspExternalDocumentation.h"
#include "vortadsp/String.h"

namespace Lumo {
namespace External {

// One documentation class per catalogue row that has one, named as in the
// catalogue. The texts are defined in External.cpp from the same rows.
#define LUMO_EXTERNAL(value, Class, names, digest, seeAlso, description)                           \
    class Class final : public MaxMspExternalDocumentation {                                       \
    public:                                                                                        \
        MaxMspExternal::Type GetType() const override;                                             \
        vortadsp::String GetClassDescription() const override;                                     \
        vortadsp::String GetClassDigest() const override;                                          \
        vortadsp::String GetClassSeeAlso() const override;                                         \
    };
#include "registry/Catalogue.def"

} // namespace External
} // namespace Lumo
