// Dict's values: a dictionary entry pushed as a script value, script values stored as an
// entry, the Dict handle of a dictionary, and the dictionary as JSON text.
#ifndef MAXHOST_TOOL_JS_DICT_VALUES_H
#define MAXHOST_TOOL_JS_DICT_VALUES_H

#include <string>

#include "duktape.h"
#include "ext.h"
#include "ext_dictionary.h"

namespace maxhost_tool {

// A new Dict handle of d, taking over one reference to it (js_dict.cpp); `unnamed`: made with
// a name of the registry's choosing, unregistered with the handle.
void pushDictHandle(duk_context *ctx, t_dictionary *d, bool unnamed);
void adoptDictionary(duk_context *ctx, duk_idx_t idx, t_dictionary *d, bool unnamed);
// The dictionary of the Dict handle at idx; null for any other value or a freed handle.
t_dictionary *dictOfHandle(duk_context *ctx, duk_idx_t idx);

// The entry's value: one atom as itself, several as an array, a dictionary as a Dict handle.
void pushEntryValue(duk_context *ctx, t_dictionary *d, t_symbol *key);
// "dictionary", "array", "int", "float" or "string".
const char *entryTypeName(t_dictionary *d, t_symbol *key);
// The keys: null when there are none, one key as a string, several as an array (Max's form).
void pushKeys(duk_context *ctx, t_dictionary *d);

// Stores the values of the stack from `from` on under key, replacing (or with `append`, after)
// what is there: a Dict or plain object alone as a nested dictionary (copied), anything else
// as atoms. False, with why, when it cannot.
bool storeEntry(duk_context *ctx, t_dictionary *d, t_symbol *key, duk_idx_t from, bool append,
                std::string &problem);
// TEXT as a message's atoms, or, when it starts with "{", as a JSON object.
bool storeParsedText(t_dictionary *d, t_symbol *key, const std::string &text, std::string &problem);

std::string dictionaryJsonText(const t_dictionary *d);
// Replaces d's entries with those of the JSON object in text.
bool replaceFromJsonText(t_dictionary *d, const std::string &text, std::string &problem);

bool writeTextFile(const std::string &path, const std::string &text, std::string &why);

} // namespace maxhost_tool

#endif
