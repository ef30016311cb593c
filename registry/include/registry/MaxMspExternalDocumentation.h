#pragma once

#include "registry/MaxMspExternal.h"
#include "vortadsp/String.h"

namespace Lumo {

/// Documentation of one external: digest, description and see-also list.
/// One data-free subclass per catalogue row lives in Lumo::External.
class MaxMspExternalDocumentation {
public:
    virtual ~MaxMspExternalDocumentation() = default;

    virtual MaxMspExternal::Type GetType() const = 0;
    virtual vortadsp::String GetClassDescription() const = 0;
    virtual vortadsp::String GetClassDigest() const = 0;
    virtual vortadsp::String GetClassSeeAlso() const = 0;

    /// A new documentation object for `type`, owned by the caller; null for a
    /// value outside 0 to 143 and for the two values without a class.
    static MaxMspExternalDocumentation *create(const MaxMspExternal::Type &type);

    /// The texts of a box name; empty, and silent, for a name that is not in
    /// the catalogue or whose value has no class.
    static vortadsp::String GetClassDescriptionAsString(const vortadsp::String &name);
    static vortadsp::String GetClassDigestAsString(const vortadsp::String &name);
    static vortadsp::String GetClassSeeAlsoAsString(const vortadsp::String &name);

    /// The same texts as characters. Each operation keeps the last text it
    /// returned, so the characters stay valid until its next call.
    static const char *GetClassDescription(const vortadsp::String &name);
    static const char *GetClassDigest(const vortadsp::String &name);
    static const char *GetClassSeeAlso(const vortadsp::String &name);
};

} // namespace Lumo
