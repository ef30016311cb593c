// Host dictionaries to and from JSON values, through libmaxhost's reader and writer
// (maxhost/json_values.h): integers are longs, other numbers floats, strings symbols, arrays
// atom arrays, objects nested dictionaries.
#ifndef MAXHOST_TOOL_JSON_DICTIONARY_H
#define MAXHOST_TOOL_JSON_DICTIONARY_H

#include <string>

#include "ext.h"
#include "ext_dictionary.h"
#include "text/atom_text.h"
#include "text/json_text.h"

namespace maxhost_tool {

// A new dictionary holding the JSON object's entries in order, or nullptr with error set
// naming the path to the value refused (nothing is left allocated then). true and false
// become the longs 1 and 0; null has no atom and is refused.
t_dictionary *dictionaryFromJson(const Json &object, std::string &error);

// Appends one entry made from a JSON value as dictionaryFromJson makes entries. Answers
// false, with error set, when the value has no dictionary form; nothing is appended then.
bool dictionaryAppendJson(t_dictionary *d, const std::string &key, const Json &value,
                          std::string &error);

// The dictionary's entries as a JSON object, in the dictionary's order. An object atom that
// is neither a dictionary nor an atom array, or a dictionary that holds itself, is written as
// the string "<object NAME>".
Json dictionaryToJson(const t_dictionary *d, const ObjectNamer &namer);

} // namespace maxhost_tool

#endif
