// Dictionaries read from JSON text and written as JSON text (dictionaries/dictionary_json.cpp).
#pragma once

#include "ext_dictionary.h"

#include <string>

namespace maxhost {

// A new dictionary holding the JSON object's entries in order, or null with why set (nothing
// left allocated then). Integers are longs, other numbers floats, strings symbols, arrays atom
// arrays, objects nested dictionaries, true and false the longs 1 and 0; null has no atom.
t_dictionary *dictionaryFromJson(const char *text, std::string &why);

// The dictionary as compact JSON text, entries in the dictionary's order.
std::string dictionaryToJson(const t_dictionary *d);

} // namespace maxhost
