// JSON to and from dictionaries: parsed values for the maxhost command (maxhost/json_values.h),
// text for the dictobj calls that take or give JSON.
#include "dictionaries/dictionary_json.h"

#include "maxhost/json_values.h"

#include "ext_atomarray.h"
#include "ext_obex_util.h"
#include "ext_obex.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace maxhost {

namespace {

struct FreeObject {
    void operator()(void *x) const { object_free(x); }
};
using DictionaryHolder = std::unique_ptr<t_dictionary, FreeObject>;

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
        t_dictionary *child = dictionaryFromJsonObject(v, why);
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
        made.atoms.push_back(a); // room reserved above
        objects = objects || a.a_type == A_OBJ;
    }
    t_atomarray *out = atomarray_new(static_cast<long>(made.atoms.size()), made.atoms.data());
    if (!out) {
        why = "no memory for an atom array";
        return nullptr;
    }
    if (objects)
        atomarray_flags(out, ATOMARRAY_FLAG_FREECHILDREN);
    made.atoms.clear(); // the array owns them now
    return out;
}

// The dictionaries being written, outermost first: one reached again is handed to the
// caller's writer of other atoms, not followed for ever.
using Path = std::vector<const t_dictionary *>;

Json objectJson(const t_dictionary *d, const JsonForOtherAtom &other, Path &path);

Json atomJson(const t_atom &a, const JsonForOtherAtom &other, Path &path) {
    switch (a.a_type) {
    case A_LONG: return Json(static_cast<std::int64_t>(a.a_w.w_long));
    case A_FLOAT: return Json(a.a_w.w_float);
    case A_SYM: return Json(a.a_w.w_sym ? a.a_w.w_sym->s_name : "");
    case A_OBJ: {
        t_atom copy = a;
        if (atomisdictionary(&copy)) {
            auto *d = static_cast<const t_dictionary *>(atom_getobj(&a));
            if (std::find(path.begin(), path.end(), d) == path.end())
                return objectJson(d, other, path);
        } else if (atomisatomarray(&copy)) {
            long ac = 0;
            t_atom *av = nullptr;
            Json array = Json::array();
            if (atomarray_getatoms(static_cast<t_atomarray *>(atom_getobj(&a)), &ac, &av) ==
                MAX_ERR_NONE)
                for (long i = 0; i < ac; ++i)
                    array.push_back(atomJson(av[i], other, path));
            return array;
        }
        return other(a);
    }
    default: return other(a);
    }
}

Json objectJson(const t_dictionary *d, const JsonForOtherAtom &other, Path &path) {
    Json out = Json::object();
    struct Keys { // released however the loop ends
        t_dictionary *d;
        long count = 0;
        t_symbol **keys = nullptr;
        ~Keys() {
            if (keys)
                dictionary_freekeys(d, count, keys);
        }
    } k{const_cast<t_dictionary *>(d)};
    if (!d || dictionary_getkeys(d, &k.count, &k.keys) != MAX_ERR_NONE)
        return out;
    path.push_back(d);
    // A dictionary's keys are distinct: each is appended as it stands, not looked up among the
    // keys before it (the ordered object's own lookup walks them all).
    auto &members = out.get_ref<Json::object_t &>();
    members.reserve(static_cast<std::size_t>(k.count));
    for (long i = 0; i < k.count; ++i) {
        t_atom a;
        if (dictionary_getatom(d, k.keys[i], &a) == MAX_ERR_NONE)
            members.emplace_back(k.keys[i]->s_name, atomJson(a, other, path));
    }
    path.pop_back();
    return out;
}

// The library's own text has no namer of boxes: an object is written as its class's name.
Json classNameJson(const t_atom &a) {
    if (a.a_type != A_OBJ)
        return Json(nullptr);
    t_symbol *cls = object_classname(atom_getobj(&a));
    return Json(std::string("<") + (cls ? cls->s_name : "object") + ">");
}

} // namespace

bool dictionaryAppendJson(t_dictionary *d, const std::string &key, const Json &v,
                          std::string &why) {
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
        err = dictionary_appendatom(d, k, &a);
    if (err != MAX_ERR_NONE) { // the dictionary takes a child on success only
        if (a.a_type == A_OBJ)
            object_free(atom_getobj(&a));
        why = "\"" + key + "\": not stored";
        return false;
    }
    return true;
}

t_dictionary *dictionaryFromJsonObject(const Json &object, std::string &why) {
    DictionaryHolder d(dictionary_new());
    if (!d) {
        why = "no memory for a dictionary";
        return nullptr;
    }
    for (const auto &entry : object.items())
        if (!dictionaryAppendJson(d.get(), entry.key(), entry.value(), why))
            return nullptr;
    return d.release();
}

Json dictionaryJsonObject(const t_dictionary *d, const JsonForOtherAtom &other) {
    Path path;
    return objectJson(d, other, path);
}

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
    return dictionaryFromJsonObject(parsed, why);
}

std::string dictionaryToJson(const t_dictionary *d) {
    return dictionaryJsonObject(d, classNameJson)
        .dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace maxhost
