// Dictionaries to and from parsed JSON values (nlohmann::ordered_json): the one reader and
// writer behind the dictobj calls that take or give JSON text and behind the maxhost command's
// dict, patches and script lines. Exported by libmaxhost for the command as for its own rooms;
// a program that includes it builds with nlohmann/json (Debian nlohmann-json3-dev), as the
// host itself does. Integers are longs, other numbers floats, strings symbols, true and false
// the longs 1 and 0, arrays atom arrays, objects nested dictionaries; null has no atom.
#ifndef MAXHOST_JSON_VALUES_H
#define MAXHOST_JSON_VALUES_H

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ext_dictionary.h"

namespace maxhost {

using Json = nlohmann::ordered_json;

// A new dictionary holding the JSON object's entries in order, or null with why set, naming
// the path to the value refused ("\"a\": \"b\": null has no atom"); nothing made is left
// allocated then. An integer beyond the 64-bit long is refused, not wrapped.
t_dictionary *dictionaryFromJsonObject(const Json &object, std::string &why);

// Appends one entry made from a JSON value as dictionaryFromJsonObject makes entries. False,
// with why set, when the value has no dictionary form or the dictionary refuses it; nothing is
// appended then.
bool dictionaryAppendJson(t_dictionary *d, const std::string &key, const Json &value,
                          std::string &why);

// What to write for an atom JSON has no form of its own: an object atom that is neither a
// dictionary nor an atom array, a dictionary already being written (one that holds itself
// would be followed for ever), or an atom of another type.
using JsonForOtherAtom = std::function<Json(const t_atom &)>;

// The dictionary's entries as a JSON object, in the dictionary's order.
Json dictionaryJsonObject(const t_dictionary *d, const JsonForOtherAtom &other);

} // namespace maxhost

#endif
