// Entries reached through nested dictionaries by a path of keys: "outer::inner::leaf".
#include "dictionaries/dictionary_record.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The error text fits in 64 bytes with its end: the caller's buffer has no stated size, and
// a short message is the most any caller can have made room for.
void say(char *errstr, const char *what, const std::string &key) {
    if (errstr)
        std::snprintf(errstr, 64, "%s: %.40s", what, key.c_str());
}

} // namespace

extern "C" {

t_max_err dictionary_get_ex(t_dictionary *d, t_symbol *key, long *ac, t_atom **av, char *errstr) {
    if (errstr)
        errstr[0] = '\0';
    if (!d || !key || !ac || !av) {
        say(errstr, "no dictionary or key", "");
        return MAX_ERR_INVALID_PTR;
    }
    const std::string path = key->s_name;
    size_t from = 0;
    t_dictionary *at = d;
    for (;;) {
        const size_t cut = path.find("::", from);
        const std::string part = path.substr(from, cut == std::string::npos ? cut : cut - from);
        if (part.empty()) {
            say(errstr, "empty key in path", path);
            return MAX_ERR_GENERIC;
        }
        if (cut == std::string::npos) {
            if (dictionary_getatoms(at, gensym(part.c_str()), ac, av) != MAX_ERR_NONE) {
                say(errstr, "no such key", part);
                return MAX_ERR_GENERIC;
            }
            return MAX_ERR_NONE;
        }
        t_object *inner = nullptr;
        if (dictionary_getdictionary(at, gensym(part.c_str()), &inner) != MAX_ERR_NONE) {
            say(errstr, "no dictionary at", part);
            return MAX_ERR_GENERIC;
        }
        at = reinterpret_cast<t_dictionary *>(inner);
        from = cut + 2;
    }
}

} // extern "C"
