#include "text/json_dictionary.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace maxhost_tool {

namespace {

struct FreeObject {
    void operator()(void *x) const { object_free(x); }
};
using DictionaryHolder = std::unique_ptr<t_dictionary, FreeObject>;

t_atomarray *atomarrayFromJson(const Json &array, std::string &error);

// An array element as one atom. A dictionary or an array inside an array becomes an object
// atom; the array that holds it owns it (ATOMARRAY_FLAG_FREECHILDREN), as a dictionary owns
// its entries, so it goes with the array. On failure nothing made here is left allocated.
bool elementAtom(const Json &v, t_atom &a, std::string &error) {
    if (v.is_number_integer())
        atom_setlong(&a, v.get<t_atom_long>());
    else if (v.is_number_float())
        atom_setfloat(&a, v.get<double>());
    else if (v.is_string())
        atom_setsym(&a, gensym(v.get_ref<const std::string &>().c_str()));
    else if (v.is_boolean())
        atom_setlong(&a, v.get<bool>() ? 1 : 0);
    else if (v.is_object()) {
        t_dictionary *child = dictionaryFromJson(v, error);
        if (!child)
            return false;
        atom_setobj(&a, child);
    } else if (v.is_array()) {
        t_atomarray *child = atomarrayFromJson(v, error);
        if (!child)
            return false;
        atom_setobj(&a, child);
    } else {
        error = "null has no atom";
        return false;
    }
    return true;
}

// A new atom array holding the JSON array's elements, or nullptr with error set.
t_atomarray *atomarrayFromJson(const Json &array, std::string &error) {
    struct Elements { // the objects made so far are freed unless the array takes them
        std::vector<t_atom> atoms;
        ~Elements() {
            for (const t_atom &a : atoms)
                if (a.a_type == A_OBJ)
                    object_free(a.a_w.w_obj);
        }
    } made;
    made.atoms.reserve(array.size());
    bool objects = false;
    for (const Json &element : array) {
        t_atom a;
        if (!elementAtom(element, a, error))
            return nullptr;
        made.atoms.push_back(a); // room reserved above
        objects = objects || a.a_type == A_OBJ;
    }
    t_atomarray *out = atomarray_new(static_cast<long>(made.atoms.size()), made.atoms.data());
    if (!out) {
        error = "no memory for an atom array";
        return nullptr;
    }
    if (objects)
        atomarray_flags(out, ATOMARRAY_FLAG_FREECHILDREN);
    made.atoms.clear(); // the array owns them now
    return out;
}

bool appendEntry(t_dictionary *d, const std::string &key, const Json &v, std::string &error) {
    t_symbol *k = gensym(key.c_str());
    if (v.is_object()) {
        t_dictionary *child = dictionaryFromJson(v, error);
        if (!child)
            return false;
        // The dictionary takes the child over on success only.
        if (dictionary_appenddictionary(d, k, reinterpret_cast<t_object *>(child)) == MAX_ERR_NONE)
            return true;
        object_free(child);
        return false;
    }
    if (v.is_array()) {
        t_atomarray *array = atomarrayFromJson(v, error);
        if (!array) {
            error = "\"" + key + "\": " + error;
            return false;
        }
        if (dictionary_appendatomarray(d, k, reinterpret_cast<t_object *>(array)) == MAX_ERR_NONE)
            return true;
        object_free(array);
        return false;
    }
    t_atom a;
    if (!elementAtom(v, a, error)) {
        error = "\"" + key + "\": " + error;
        return false;
    }
    return dictionary_appendatom(d, k, &a) == MAX_ERR_NONE;
}

// The dictionaries being written, outermost first: one reached again through an object atom
// would recurse for ever, so it is written as text instead.
using Path = std::vector<const t_dictionary *>;

Json dictionaryJson(const t_dictionary *d, const ObjectNamer &namer, Path &path);

Json atomJson(const t_atom &a, const ObjectNamer &namer, Path &path) {
    switch (a.a_type) {
    case A_LONG: return Json(static_cast<std::int64_t>(a.a_w.w_long));
    case A_FLOAT: return Json(a.a_w.w_float);
    case A_SYM: return Json(a.a_w.w_sym ? a.a_w.w_sym->s_name : "");
    case A_OBJ: {
        t_atom copy = a;
        if (atomisdictionary(&copy)) {
            auto *d = static_cast<const t_dictionary *>(atom_getobj(&a));
            if (std::find(path.begin(), path.end(), d) == path.end())
                return dictionaryJson(d, namer, path);
            return Json(formatAtom(a, namer));
        }
        if (atomisatomarray(&copy)) {
            long ac = 0;
            t_atom *av = nullptr;
            Json array = Json::array();
            if (atomarray_getatoms(static_cast<t_atomarray *>(atom_getobj(&a)), &ac, &av) ==
                MAX_ERR_NONE)
                for (long i = 0; i < ac; ++i)
                    array.push_back(atomJson(av[i], namer, path));
            return array;
        }
        return Json(formatAtom(a, namer));
    }
    default: return Json(formatAtom(a, namer));
    }
}

Json dictionaryJson(const t_dictionary *d, const ObjectNamer &namer, Path &path) {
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
            members.emplace_back(k.keys[i]->s_name, atomJson(a, namer, path));
    }
    path.pop_back();
    return out;
}

} // namespace

t_dictionary *dictionaryFromJson(const Json &object, std::string &error) {
    DictionaryHolder d(dictionary_new());
    if (!d) {
        error = "no memory for a dictionary";
        return nullptr;
    }
    for (const auto &entry : object.items())
        if (!appendEntry(d.get(), entry.key(), entry.value(), error)) {
            if (error.empty())
                error = "the host refused the entry \"" + entry.key() + "\"";
            return nullptr;
        }
    return d.release();
}

bool dictionaryAppendJson(t_dictionary *d, const std::string &key, const Json &value,
                          std::string &error) {
    if (appendEntry(d, key, value, error))
        return true;
    if (error.empty())
        error = "the host refused the entry \"" + key + "\"";
    return false;
}

Json dictionaryToJson(const t_dictionary *d, const ObjectNamer &namer) {
    Path path;
    return dictionaryJson(d, namer, path);
}

} // namespace maxhost_tool
