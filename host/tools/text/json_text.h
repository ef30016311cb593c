// JSON text as the tool reads and writes it: objects keep the order of their keys, integers
// must fit a 64-bit long, output is compact.
#ifndef MAXHOST_TOOL_JSON_TEXT_H
#define MAXHOST_TOOL_JSON_TEXT_H

#include <string>

#include <nlohmann/json.hpp>

namespace maxhost_tool {

using Json = nlohmann::ordered_json;

// Parses text that must hold one JSON object. Answers false, with error set, for bad JSON,
// another kind of value, or an integer outside the 64-bit range (which a plain parse would
// quietly turn into a float).
bool parseJsonObject(const std::string &text, Json &out, std::string &error);

// An empty JSON object, for a field that points at saved JSON when there is none.
const Json &emptyJsonObject();

// Compact text; bytes that are not UTF-8 are replaced rather than failing the whole line.
std::string compactJson(const Json &value);

} // namespace maxhost_tool

#endif
