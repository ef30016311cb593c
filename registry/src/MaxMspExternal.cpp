/*
 * Turns a box name into its catalogue value. The catalogue is expanded at compile time into an
 * array whose size, order and name count are asserted, so an edit that breaks them stops the
 * build. At run time the first lookup copies the names into externalMap, which later lookups
 * share.
 */
#include "registry/MaxMspExternal.h"

#include <cstddef>
#include <iterator>

#include "vortadsp/ConsoleLog.h"

namespace Lumo {
namespace {

// A row's value and box names, as the catalogue lists them.
struct CatalogueRow {
    MaxMspExternal::Type type;
    // A row with one name leaves the second entry null, so loops over the names must skip nulls.
    const char *names[2];
};

// Strips the parentheses from a row's name list, so ("a", "b") becomes two initialisers.
#define LUMO_NAMES(...) __VA_ARGS__
#define LUMO_EXTERNAL(value, Class, names, digest, seeAlso, description)                           \
    {MaxMspExternal::Class, {LUMO_NAMES names}},
#define LUMO_EXTERNAL_WITHOUT_CLASS(value, Name, names) {MaxMspExternal::Name, {LUMO_NAMES names}},
constexpr CatalogueRow catalogueRows[] = {
#include "registry/Catalogue.def"
};
#undef LUMO_NAMES

constexpr std::size_t numberOfValues = 144;
constexpr std::size_t numberOfNames = 149;

constexpr bool rowsAreInValueOrder() {
    for (std::size_t i = 0; i < std::size(catalogueRows); ++i) {
        // Row 5 must hold value 5, for instance; a gap, swap or repeat fails the assertion below.
        if (catalogueRows[i].type != static_cast<MaxMspExternal::Type>(i)) {
            return false;
        }
    }
    return true;
}

constexpr std::size_t countNames() {
    std::size_t count = 0;
    for (const CatalogueRow &row : catalogueRows) {
        for (const char *name : row.names) {
            count += name != nullptr ? 1 : 0;
        }
    }
    return count;
}

static_assert(std::size(catalogueRows) == numberOfValues,
              "the catalogue has one row per value 0 to 143");
static_assert(rowsAreInValueOrder(), "a row's value is its position in the catalogue");
static_assert(countNames() == numberOfNames, "the catalogue has 149 box names");

} // namespace

std::map<vortadsp::String, MaxMspExternal::Type> MaxMspExternal::externalMap;

void MaxMspExternal::initExternalMap() {
    // The size is the only sign of a previous filling.
    if (!externalMap.empty()) {
        return;
    }
    for (const CatalogueRow &row : catalogueRows) {
        for (const char *name : row.names) {
            if (name != nullptr) {
                // emplace keeps the first entry if a name occurs twice.
                externalMap.emplace(vortadsp::String(name), row.type);
            }
        }
    }
}

MaxMspExternal::Type MaxMspExternal::GetExternal(const vortadsp::String &name) {
    initExternalMap();
    // find, not operator[]: an unknown name must not become an entry.
    const auto found = externalMap.find(name);
    if (found != externalMap.end()) {
        return found->second;
    }
    vortadsp::ConsoleLog::Print(vortadsp::String("unknwon external : ") + name);
    // Zero is also the value of the first row, so a caller that must tell the cases apart tests
    // membership first.
    return static_cast<Type>(0);
}

} // namespace Lumo
