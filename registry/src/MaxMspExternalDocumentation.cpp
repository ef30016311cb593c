#include "registry/MaxMspExternalDocumentation.h"

#include <memory>

#include "registry/External.h"

namespace Lumo {
namespace {

using TextOf = vortadsp::String (MaxMspExternalDocumentation::*)() const;

// Box name -> value -> documentation object -> text. Membership is tested
// before GetExternal so that an unknown name stays silent.
vortadsp::String TextOfBoxName(const vortadsp::String &name, TextOf text) {
    MaxMspExternal::initExternalMap();
    if (MaxMspExternal::externalMap.count(name) == 0) {
        return vortadsp::String();
    }
    const std::unique_ptr<MaxMspExternalDocumentation> documentation(
        MaxMspExternalDocumentation::create(MaxMspExternal::GetExternal(name)));
    if (!documentation) {
        return vortadsp::String();
    }
    return ((*documentation).*text)();
}

} // namespace

MaxMspExternalDocumentation *MaxMspExternalDocumentation::create(const MaxMspExternal::Type &type) {
    // Values outside 0 to 143 (negative ones included) and the two values
    // without a class all fall to the default.
    switch (type) {
        // Left as written: the formatter would fold the table's include into the macro.
        // clang-format off
#define LUMO_EXTERNAL(value, Class, names, digest, seeAlso, description) \
    case MaxMspExternal::Class:                                          \
        return new External::Class();
#include "registry/Catalogue.def"
    // clang-format on
    default: return nullptr;
    }
}

vortadsp::String
MaxMspExternalDocumentation::GetClassDescriptionAsString(const vortadsp::String &name) {
    return TextOfBoxName(name, &MaxMspExternalDocumentation::GetClassDescription);
}

vortadsp::String MaxMspExternalDocumentation::GetClassDigestAsString(const vortadsp::String &name) {
    return TextOfBoxName(name, &MaxMspExternalDocumentation::GetClassDigest);
}

vortadsp::String
MaxMspExternalDocumentation::GetClassSeeAlsoAsString(const vortadsp::String &name) {
    return TextOfBoxName(name, &MaxMspExternalDocumentation::GetClassSeeAlso);
}

// Each operation keeps its last answer in a static of its own, so the
// characters it returned stay valid until the same operation is called again,
// whatever the other two do.
const char *MaxMspExternalDocumentation::GetClassDescription(const vortadsp::String &name) {
    static vortadsp::String lastDescription;
    lastDescription = GetClassDescriptionAsString(name);
    return lastDescription.C_Str();
}

const char *MaxMspExternalDocumentation::GetClassDigest(const vortadsp::String &name) {
    static vortadsp::String lastDigest;
    lastDigest = GetClassDigestAsString(name);
    return lastDigest.C_Str();
}

const char *MaxMspExternalDocumentation::GetClassSeeAlso(const vortadsp::String &name) {
    static vortadsp::String lastSeeAlso;
    lastSeeAlso = GetClassSeeAlsoAsString(name);
    return lastSeeAlso.C_Str();
}

} // namespace Lumo
