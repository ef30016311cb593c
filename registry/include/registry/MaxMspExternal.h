#pragma once

#include <cstdint>
#include <map>

#include "vortadsp/String.h"

namespace Lumo {

/// The package's externals: box name -> catalogue value.
class MaxMspExternal {
public:
    /// One value per catalogue row, in row order (0 to 143). The enumerators
    /// carry the names of the rows' documentation classes; the two rows
    /// without a class are named after their box names.
    /// The underlying type is fixed so that any 32-bit value, in range or not,
    /// can be held and handed to MaxMspExternalDocumentation::create.
    enum Type : std::int32_t {
#define LUMO_EXTERNAL(value, Class, names, digest, seeAlso, description) Class = value,
#define LUMO_EXTERNAL_WITHOUT_CLASS(value, Name, names) Name = value,
#include "registry/Catalogue.def"
    };

    /// Every box name of the catalogue, filled by initExternalMap on first use.
    static std::map<vortadsp::String, Type> externalMap;

    /// Fills externalMap unless it already holds entries.
    static void initExternalMap();

    /// The value of a box name (exact, case-sensitive). An unknown name prints
    /// "unknwon external : <name>" on the console log and answers 0, which is
    /// also the value of "lumo.abs2rel": test membership first when that matters.
    static Type GetExternal(const vortadsp::String &name);
};

} // namespace Lumo
