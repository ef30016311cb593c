/*
 * Walks a "::" path down from a root dictionary, one part per turn of the loop, entering or making
 * the dictionary under each part until the last part is left as the key.
 */
#include "builtins/dict_keys.h"

#include <cstring>

namespace maxhost_tool {

// `out` is written only on success. Dictionaries made before a later part fails stay in place:
// with `make`, "a::::b" adds "a", then stops at the empty part.
bool dictPlace(t_dictionary *root, t_symbol *path, bool make, DictPlace &out,
               std::string &problem) {
    const char *text = path->s_name;
    const char *separator = std::strstr(text, "::");
    if (!separator) { // the everyday key: no copy, no lookup
        out = DictPlace{root, path};
        return true;
    }
    t_dictionary *d = root;
    std::string walked;
    for (;;) {
        const std::string part(text, separator ? static_cast<std::size_t>(separator - text)
                                               : std::strlen(text));
        if (part.empty()) {
            problem = std::string("the key ") + path->s_name + " has an empty part";
            return false;
        }
        t_symbol *key = gensym(part.c_str());
        if (!separator) {
            out = DictPlace{d, key};
            return true;
        }
        walked += (walked.empty() ? "" : "::") + part;
        t_object *child = nullptr;
        if (dictionary_getdictionary(d, key, &child) != MAX_ERR_NONE || !child) {
            // Tested before making anything, since appending under a key in use would replace its
            // entry.
            if (dictionary_hasentry(d, key)) {
                problem = walked + " holds no dictionary";
                return false;
            }
            if (!make) {
                problem = "no key " + walked;
                return false;
            }
            t_dictionary *made = dictionary_new();
            if (!made || dictionary_appenddictionary(d, key, reinterpret_cast<t_object *>(made)) !=
                             MAX_ERR_NONE) {
                // Until the append succeeds, `d` does not own the new dictionary, so it is freed
                // here.
                if (made)
                    object_free(made);
                problem = "no memory for the dictionary " + walked;
                return false;
            }
            child = reinterpret_cast<t_object *>(made);
        }
        d = reinterpret_cast<t_dictionary *>(child);
        // For "a::b" this leaves "b" and a null separator, so the next turn returns it as the key.
        text = separator + 2;
        separator = std::strstr(text, "::");
    }
}

} // namespace maxhost_tool
