// JSON text to and from dictionaries, for the dictobj calls that take or give JSON.
#include "dictionaries/dictionary_json.h"

#include "ext_atomarray.h"
#include "ext_obex_util.h"
#include "ext_obex.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

namespace maxhost {

namespace {

using Json = nlohmann::ordered_json;

struct FreeObject {
    void operator()(void *x) const { object_free(x); }
};
using DictionaryHolder = std::unique_ptr<t_dictionary, FreeObject>;

t_dictionary *fromObject(const Json &object, std::string &why);
t_atomarray *fromArray(const Json &array, std::string &why);

// One value as one atom; a nested object or array becomes an object atom its holder owns.
bool toAtom(const Json &v, t_atom &a, std::string &why) {
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > INT64_MAX) {
        why = "an integer beyond 64 bits";
        return false;
    } else if (v.is_number_integer()) {
        atom_setlong(&a, v.get<t_atom_long>());
    } else if (v.is_number_float()) {
        atom_setfloat(&a, v.get<double>());
    } else if (v.is_string()) {
        atom_setsym(&a, gensym(v.get_ref<const std::string &>().c_str()));
    } else if (v.is_boolean()) {
        atom_setlong(&a, v.get<bool>() ? 1 : 0);
    } else if (v.is_object()) {
        t_dictionary *child = fromObject(v, why);
        if (!child)
            return false;
        atom_setobj(&a, child);
    } else if (v.is_array()) {
        t_atomarray *child = fromArray(v, why);
        if (!child)
            return false;
        atom_setobj(&a, child);
    } else {
        why = "null has no atom";
        return false;
    }
    return true;
}

t_atomarray *fromArray(const Json &array, std::string &why) {
    struct Made { // objects made so far are freed unless the array takes them
        std::vector<t_atom> atoms;
        ~Made() {
            for (const t_atom &a : atoms)
                if (a.a_type == A_OBJ)
                    object_free(a.a_w.w_obj);
        }
    } made;
    made.atoms.reserve(array.size());
    bool objects = false;
    for (const Json &element : array) {
        t_atom a;
        if (!toAtom(element, a, why))
            return nullptr;
        made.atoms.push_back(a);
        objects = objects || a.a_type == A_OBJ;
    }
    t_atomarray *out = atomarray_new(static_cast<long>(made.atoms.size()), made.atoms.data());
    if (!out) {
        why = "out of memory";
        return nullptr;
    }
    if (objects)
        atomarray_flags(out, ATOMARRAY_FLAG_FREECHILDREN);
    made.atoms.clear();
    return out;
}

bool appendEntry(t_dictionary *d, const std::string &key, const Json &v, std::string &why) {
    t_symbol *k = gensym(key.c_str());
    t_atom a;
    if (!toAtom(v, a, why)) {
        why = "\"" + key + "\": " + why;
        return false;
    }
    t_max_err err = MAX_ERR_NONE;
    if (v.is_object())
        err = dictionary_appenddictionary(d, k, static_cast<t_object *>(atom_getobj(&a)));
    else if (v.is_array())
        err = dictionary_appendatomarray(d, k, static_cast<t_object *>(atom_getobj(&a)));
    else
        return dictionary_appendatom(d, k, &a) == MAX_ERR_NONE;
    if (err != MAX_ERR_NONE) { // the dictionary takes the child on success only
        object_free(atom_getobj(&a));
        why = "\"" + key + "\": not stored";
        return false;
    }
    return true;
}

t_dictionary *fromObject(const Json &object, std::string &why) {
    DictionaryHolder d(dictionary_new());
    if (!d) {
        why = "out of memory";
        return nullptr;
    }
    for (const auto &entry : object.items())
        if (!appendEntry(d.get(), entry.key(), entry.value(), why))
            return nullptr;
    return d.release();
}

// The dictionaries being written, outermost first: one reached again is written as its name,
// not followed for ever.
using Path = std::vector<const t_dictionary *>;

Json objectJson(const t_dictionary *d, Path &path);

Json atomJson(const t_atom &a, Path &path) {
    switch (a.a_type) {
    case A_LONG: return Json(static_cast<std::int64_t>(a.a_w.w_long));
    case A_FLOAT: return Json(a.a_w.w_float);
    case A_SYM: return Json(a.a_w.w_sym ? a.a_w.w_sym->s_name : "");
    case A_OBJ: {
        t_atom copy = a;
        if (atomisdictionary(&copy)) {
            auto *d = static_cast<const t_dictionary *>(atom_getobj(&a));
            if (std::find(path.begin(), path.end(), d) == path.end())
                return objectJson(d, path);
        } else if (atomisatomarray(&copy)) {
            long ac = 0;
            t_atom *av = nullptr;
            Json array = Json::array();
            if (atomarray_getatoms(static_cast<t_atomarray *>(atom_getobj(&a)), &ac, &av) ==
                MAX_ERR_NONE)
                for (long i = 0; i < ac; ++i)
                    array.push_back(atomJson(av[i], path));
            return array;
        }
        t_symbol *cls = object_classname(atom_getobj(&a));
        return Json(std::string("<") + (cls ? cls->s_name : "object") + ">");
    }
    default: return Json(nullptr);
    }
}

Json objectJson(const t_dictionary *d, Path &path) {
    Json out = Json::object();
    long n = 0;
    t_symbol **keys = nullptr;
    if (!d || dictionary_getkeys(d, &n, &keys) != MAX_ERR_NONE)
        return out;
    path.push_back(d);
    for (long i = 0; i < n; ++i) {
        t_atom a;
        if (dictionary_getatom(d, keys[i], &a) == MAX_ERR_NONE)
            out.emplace(keys[i]->s_name, atomJson(a, path));
    }
    path.pop_back();
    dictionary_freekeys(const_cast<t_dictionary *>(d), n, keys);
    return out;
}

} // namespace

t_dictionary *dictionaryFromJson(const char *text, std::string &why) {
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        why = "the text is no JSON";
        return nullptr;
    }
    if (!parsed.is_object()) {
        why = "the JSON text is no object";
        return nullptr;
    }
    return fromObject(parsed, why);
}

std::string dictionaryToJson(const t_dictionary *d) {
    Path path;
    return objectJson(d, path).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace maxhost
