// Dictionaries from Max's dictionary syntax or JSON text ("key : value... key : value..."), schemas, and
// keys that reach into nested dictionaries ("outer::inner", "list[2]").
#include "atoms/atom_parse.h"
#include "dictionaries/dictionary_json.h"
#include "dictionaries/dictionary_record.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

bool isWord(const t_atom &a, const char *word) {
    return a.a_type == A_SYM && std::strcmp(a.a_w.w_sym->s_name, word) == 0;
}

// A key is a symbol followed by a ":" atom, or a symbol written with its colon ("key:").
bool keyAt(const t_atom *av, long ac, long i, t_symbol **key, long *next) {
    if (av[i].a_type != A_SYM)
        return false;
    const char *name = av[i].a_w.w_sym->s_name;
    const size_t n = std::strlen(name);
    if (i + 1 < ac && isWord(av[i + 1], ":") && n > 0) {
        *key = av[i].a_w.w_sym;
        *next = i + 2;
        return true;
    }
    if (n > 1 && name[n - 1] == ':') {
        *key = gensym(std::string(name, n - 1).c_str());
        *next = i + 1;
        return true;
    }
    return false;
}

// Reads "key : values..." pairs from *i until the end or a closing "}"; a value "{ ... }" is a
// nested dictionary. False (with what went wrong) on text that is no dictionary syntax.
bool readPairs(t_dictionary *d, const t_atom *av, long ac, long *i, bool nested, std::string &why) {
    while (*i < ac) {
        if (isWord(av[*i], "}")) {
            if (!nested) {
                why = "a } closes nothing";
                return false;
            }
            ++*i;
            return true;
        }
        t_symbol *key = nullptr;
        long at = 0;
        if (!keyAt(av, ac, *i, &key, &at)) {
            why = "a key (\"name :\") was expected";
            return false;
        }
        *i = at;
        if (*i < ac && isWord(av[*i], "{")) {
            ++*i;
            t_dictionary *inner = dictionary_new();
            if (!inner) {
                why = "out of memory";
                return false;
            }
            if (!readPairs(inner, av, ac, i, true, why) ||
                dictionary_appenddictionary(d, key, &inner->ob) != MAX_ERR_NONE) {
                object_free(inner);
                if (why.empty())
                    why = "out of memory";
                return false;
            }
            continue;
        }
        std::vector<t_atom> values;
        t_symbol *ignored = nullptr;
        long skip = 0;
        while (*i < ac && !isWord(av[*i], "}") && !keyAt(av, ac, *i, &ignored, &skip))
            values.push_back(av[(*i)++]);
        const t_max_err err =
            values.empty()
                ? dictionary_appendsym(d, key, gensym(""))
                : dictionary_appendatoms(d, key, static_cast<long>(values.size()), values.data());
        if (err != MAX_ERR_NONE) {
            why = "out of memory";
            return false;
        }
    }
    if (nested) {
        why = "a { is not closed";
        return false;
    }
    return true;
}

t_max_err fromAtoms(t_dictionary **d, long argc, const t_atom *argv, std::string &why) {
    if (!d || argc < 0 || (argc > 0 && !argv))
        return MAX_ERR_INVALID_PTR;
    *d = nullptr;
    t_dictionary *made = dictionary_new();
    if (!made)
        return MAX_ERR_OUT_OF_MEM;
    long i = 0;
    try {
        if (!readPairs(made, argv, argc, &i, false, why)) {
            object_free(made);
            return MAX_ERR_GENERIC;
        }
    } catch (const std::bad_alloc &) {
        object_free(made);
        return MAX_ERR_OUT_OF_MEM;
    }
    *d = made;
    return MAX_ERR_NONE;
}

bool sameAtoms(long ac, const t_atom *av, long bc, const t_atom *bv) {
    if (ac != bc)
        return false;
    for (long i = 0; i < ac; ++i) {
        if (av[i].a_type != bv[i].a_type)
            return false;
        switch (av[i].a_type) {
        case A_LONG:
            if (av[i].a_w.w_long != bv[i].a_w.w_long)
                return false;
            break;
        case A_FLOAT:
            if (av[i].a_w.w_float != bv[i].a_w.w_float)
                return false;
            break;
        default:
            if (av[i].a_w.w_obj != bv[i].a_w.w_obj)
                return false;
            break;
        }
    }
    return true;
}

} // namespace

extern "C" {

t_max_err dictobj_dictionaryfromatoms(t_dictionary **d, const long argc, const t_atom *argv) {
    std::string why;
    return fromAtoms(d, argc, argv, why);
}

// JSON text is read as JSON; other text as a box's text is, then as dictionary syntax.
t_max_err dictobj_dictionaryfromstring(t_dictionary **d, const char *str, int str_is_already_json,
                                       char *errorstring) {
    if (errorstring)
        errorstring[0] = '\0';
    if (!d || !str)
        return MAX_ERR_INVALID_PTR;
    *d = nullptr;
    std::string why;
    t_max_err err = MAX_ERR_GENERIC;
    try {
        if (str_is_already_json) {
            *d = maxhost::dictionaryFromJson(str, why);
            err = *d ? MAX_ERR_NONE : MAX_ERR_GENERIC;
        } else {
            std::vector<t_atom> atoms = maxhost::parseAtoms(str);
            err = fromAtoms(d, static_cast<long>(atoms.size()), atoms.data(), why);
        }
    } catch (const std::bad_alloc &) {
        err = MAX_ERR_OUT_OF_MEM;
        why = "out of memory";
    }
    // The caller's buffer has no stated size; 256 bytes is what the platform's callers give.
    if (errorstring && err != MAX_ERR_NONE) {
        std::strncpy(errorstring, why.c_str(), 255);
        errorstring[255] = '\0';
    }
    return err;
}

// The dictionary syntax as JSON text, in a block the caller frees with sysmem_freeptr;
// *jsonsize counts its characters without the closing zero. Text that is JSON already (its
// first character "{") is read as JSON and given back compact.
t_max_err dictobj_jsonfromstring(long *jsonsize, char **json, const char *str) {
    if (!jsonsize || !json || !str)
        return MAX_ERR_INVALID_PTR;
    *json = nullptr;
    *jsonsize = 0;
    const char *first = str + std::strspn(str, " \t\r\n");
    char why[256];
    t_dictionary *d = nullptr;
    t_max_err err = dictobj_dictionaryfromstring(&d, str, *first == '{', why);
    if (err != MAX_ERR_NONE) {
        error("dictobj_jsonfromstring: %s", why);
        return err;
    }
    try {
        const std::string text = maxhost::dictionaryToJson(d);
        object_free(d);
        *json = sysmem_newptr(static_cast<t_ptr_size>(text.size() + 1));
        if (!*json)
            return MAX_ERR_OUT_OF_MEM;
        std::memcpy(*json, text.c_str(), text.size() + 1);
        *jsonsize = static_cast<long>(text.size());
    } catch (const std::bad_alloc &) {
        object_free(d);
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

// Every key of the schema is in the candidate; a schema value other than "*" must be equal.
long dictobj_validate(const t_dictionary *schema, const t_dictionary *candidate) {
    if (!maxhost::isDictionary(schema) || !maxhost::isDictionary(candidate))
        return 0;
    long n = 0;
    t_symbol **keys = nullptr;
    if (dictionary_getkeys(schema, &n, &keys) != MAX_ERR_NONE)
        return 0;
    long valid = 1;
    for (long i = 0; i < n && valid; ++i) {
        long sc = 0, cc = 0;
        t_atom *sv = nullptr, *cv = nullptr;
        if (!dictionary_hasentry(candidate, keys[i]) ||
            dictionary_getatoms(schema, keys[i], &sc, &sv) != MAX_ERR_NONE ||
            dictionary_getatoms(candidate, keys[i], &cc, &cv) != MAX_ERR_NONE) {
            valid = 0;
            break;
        }
        const bool wildcard =
            sc == 1 && sv[0].a_type == A_SYM && std::strcmp(sv[0].a_w.w_sym->s_name, "*") == 0;
        if (!wildcard && !sameAtoms(sc, sv, cc, cv))
            valid = 0;
    }
    dictionary_freekeys(const_cast<t_dictionary *>(schema), n, keys);
    return valid;
}

// "a::b::c" walks into the dictionary a, then b, whose key c is the target; "c[2]" asks for the
// item 2 of c. With create, missing dictionaries on the way are made.
t_max_err dictobj_key_parse(t_object *x, t_dictionary *d, t_atom *akey, t_bool create,
                            t_dictionary **targetdict, t_symbol **targetkey, t_int32 *index) {
    if (targetdict)
        *targetdict = nullptr;
    if (targetkey)
        *targetkey = nullptr;
    if (index)
        *index = -1;
    if (!maxhost::isDictionary(d) || !akey || akey->a_type != A_SYM)
        return MAX_ERR_INVALID_PTR;
    try {
        std::string path = akey->a_w.w_sym->s_name;
        t_dictionary *at = d;
        size_t sep;
        while ((sep = path.find("::")) != std::string::npos) {
            t_symbol *step = gensym(path.substr(0, sep).c_str());
            path = path.substr(sep + 2);
            t_object *inner = nullptr;
            if (dictionary_getdictionary(at, step, &inner) != MAX_ERR_NONE || !inner) {
                if (!create || dictionary_hasentry(at, step)) {
                    object_error(x, "%s: no dictionary %s", akey->a_w.w_sym->s_name, step->s_name);
                    return MAX_ERR_GENERIC;
                }
                t_dictionary *made = dictionary_new();
                if (!made)
                    return MAX_ERR_OUT_OF_MEM;
                if (dictionary_appenddictionary(at, step, &made->ob) != MAX_ERR_NONE) {
                    object_free(made);
                    return MAX_ERR_OUT_OF_MEM;
                }
                inner = &made->ob;
            }
            at = reinterpret_cast<t_dictionary *>(inner);
        }
        const size_t open = path.find('[');
        if (open != std::string::npos && path.back() == ']') {
            if (index)
                *index = static_cast<t_int32>(std::atol(path.c_str() + open + 1));
            path = path.substr(0, open);
        }
        if (targetdict)
            *targetdict = at;
        if (targetkey)
            *targetkey = gensym(path.c_str());
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

} // extern "C"
