// The tool's dictionaries to and from JSON values: libmaxhost's reader and writer
// (maxhost/json_values.h), with atoms that have no JSON form written as the tool writes atoms.
#include "text/json_dictionary.h"

#include "maxhost/json_values.h"

namespace maxhost_tool {

t_dictionary *dictionaryFromJson(const Json &object, std::string &error) {
    return maxhost::dictionaryFromJsonObject(object, error);
}

bool dictionaryAppendJson(t_dictionary *d, const std::string &key, const Json &value,
                          std::string &error) {
    return maxhost::dictionaryAppendJson(d, key, value, error);
}

Json dictionaryToJson(const t_dictionary *d, const ObjectNamer &namer) {
    return maxhost::dictionaryJsonObject(
        d, [&namer](const t_atom &a) { return Json(formatAtom(a, namer)); });
}

} // namespace maxhost_tool
