// Dict: a script's handle on a dictionary of the host's registry, the one `dict` boxes and
// externals share by name. new Dict(NAME) finds NAME's dictionary or registers a new one under
// it; new Dict() registers one under a unique name. Methods: get, set, replace, append,
// remove, contains, getkeys, getsize, gettype, getnames, clear, clone, stringify, parse,
// setparse, import_json, export_json, freepeer; the property `name`. Keys may be paths into
// nested dictionaries, "a::b::c", as a dict box takes them.
// Values: numbers, strings and arrays as atoms (outlet()'s rules); a Dict or a plain object as
// a nested dictionary (a copy). get() gives one value as itself, several as an array, and a
// nested dictionary as a Dict.
// Chosen: a Dict made under a name the script gave keeps that dictionary registered after the
// script drops it (another box may look for the name later); one made with no name is
// unregistered with its last handle, so a handler that makes one per message leaks nothing.
#include <exception>
#include <string>
#include <vector>

#include "builtins/dict_keys.h"
#include "ext_dictionary.h"
#include "ext_dictobj.h"
#include "js/js_api.h"
#include "js/js_class_names.h"
#include "js/js_dict_values.h"
#include "js/js_script_file.h"

namespace maxhost_tool {

namespace {

constexpr const char *kDictProperty = MAXHOST_JS_HIDDEN("dictionary");
constexpr const char *kUnnamedProperty = MAXHOST_JS_HIDDEN("unnamed");

t_dictionary *thisDictionary(duk_context *ctx, const char *method) {
    requireThisInstance(ctx, kDictClassKey, method);
    duk_push_this(ctx);
    duk_get_prop_string(ctx, -1, kDictProperty);
    auto *d = static_cast<t_dictionary *>(duk_get_pointer(ctx, -1));
    duk_pop_2(ctx);
    if (!d)
        MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Dict.%s: the dictionary has been freed", method);
    return d;
}

t_symbol *keyArgument(duk_context *ctx, duk_idx_t idx) {
    return gensym(duk_safe_to_string(ctx, idx));
}

DictPlace placeOf(duk_context *ctx, t_dictionary *d, t_symbol *key, bool make, const char *method) {
    DictPlace place;
    std::string problem;
    if (!dictPlace(d, key, make, place, problem))
        MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Dict.%s %s: %s", method, key->s_name,
                         problem.c_str());
    return place;
}

duk_ret_t dictGet(duk_context *ctx) {
    t_dictionary *d = thisDictionary(ctx, "get");
    t_symbol *key = keyArgument(ctx, 0);
    DictPlace place;
    std::string problem;
    if (!dictPlace(d, key, false, place, problem) || !dictionary_hasentry(place.d, place.key))
        return 0; // undefined, as for a key that is not there
    pushEntryValue(ctx, place.d, place.key);
    return 1;
}

// set, replace and append: the values after the key.
duk_ret_t storeValues(duk_context *ctx, const char *method, bool append) {
    t_dictionary *d = thisDictionary(ctx, method);
    t_symbol *key = keyArgument(ctx, 0);
    const DictPlace place = placeOf(ctx, d, key, true, method);
    std::string problem;
    if (!storeEntry(ctx, place.d, place.key, 1, append, problem))
        MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Dict.%s %s: %s", method, key->s_name,
                         problem.c_str());
    return 0;
}

duk_ret_t dictSet(duk_context *ctx) {
    return storeValues(ctx, "set", false);
}
duk_ret_t dictReplace(duk_context *ctx) {
    return storeValues(ctx, "replace", false);
}
duk_ret_t dictAppend(duk_context *ctx) {
    return storeValues(ctx, "append", true);
}

duk_ret_t dictRemove(duk_context *ctx) {
    t_dictionary *d = thisDictionary(ctx, "remove");
    DictPlace place;
    std::string problem;
    if (dictPlace(d, keyArgument(ctx, 0), false, place, problem))
        dictionary_deleteentry(place.d, place.key);
    return 0;
}

duk_ret_t dictContains(duk_context *ctx) {
    t_dictionary *d = thisDictionary(ctx, "contains");
    DictPlace place;
    std::string problem;
    duk_push_boolean(ctx, dictPlace(d, keyArgument(ctx, 0), false, place, problem) &&
                              dictionary_hasentry(place.d, place.key));
    return 1;
}

duk_ret_t dictGetsize(duk_context *ctx) {
    t_dictionary *d = thisDictionary(ctx, "getsize");
    DictPlace place;
    std::string problem;
    long ac = 0;
    t_atom *av = nullptr;
    if (dictPlace(d, keyArgument(ctx, 0), false, place, problem) &&
        dictionary_getatoms(place.d, place.key, &ac, &av) == MAX_ERR_NONE)
        duk_push_number(ctx, static_cast<double>(ac));
    else
        duk_push_number(ctx, 0);
    return 1;
}

duk_ret_t dictGettype(duk_context *ctx) {
    t_dictionary *d = thisDictionary(ctx, "gettype");
    DictPlace place;
    std::string problem;
    if (!dictPlace(d, keyArgument(ctx, 0), false, place, problem) ||
        !dictionary_hasentry(place.d, place.key))
        return 0;
    duk_push_string(ctx, entryTypeName(place.d, place.key));
    return 1;
}

duk_ret_t dictGetkeys(duk_context *ctx) {
    t_dictionary *d = thisDictionary(ctx, "getkeys");
    pushKeys(ctx, d);
    return 1;
}

duk_ret_t dict_clear(duk_context *ctx) {
    dictionary_clear(thisDictionary(ctx, "clear"));
    return 0;
}

duk_ret_t dictStringify(duk_context *ctx) {
    const std::string text = dictionaryJsonText(thisDictionary(ctx, "stringify"));
    duk_push_lstring(ctx, text.data(), text.size());
    return 1;
}

duk_ret_t dictParse(duk_context *ctx) {
    t_dictionary *d = thisDictionary(ctx, "parse");
    std::string problem;
    if (!replaceFromJsonText(d, duk_safe_to_string(ctx, 0), problem))
        MAXHOST_JS_THROW(ctx, DUK_ERR_SYNTAX_ERROR, "Dict.parse: %s", problem.c_str());
    return 0;
}

// setparse(KEY, TEXT): TEXT read as the atoms of a message, or as JSON when it is an object.
duk_ret_t dictSetparse(duk_context *ctx) {
    t_dictionary *d = thisDictionary(ctx, "setparse");
    t_symbol *key = keyArgument(ctx, 0);
    const DictPlace place = placeOf(ctx, d, key, true, "setparse");
    std::string problem;
    if (!storeParsedText(place.d, place.key, duk_safe_to_string(ctx, 1), problem))
        MAXHOST_JS_THROW(ctx, DUK_ERR_SYNTAX_ERROR, "Dict.setparse %s: %s", key->s_name,
                         problem.c_str());
    return 0;
}

duk_ret_t dictImportJson(duk_context *ctx) {
    t_dictionary *d = thisDictionary(ctx, "import_json");
    std::string text, why;
    const char *file = duk_safe_to_string(ctx, 0);
    if (!readScriptText(file, text, why) || !replaceFromJsonText(d, text, why))
        MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Dict.import_json %s: %s", file, why.c_str());
    return 0;
}

duk_ret_t dictExportJson(duk_context *ctx) {
    t_dictionary *d = thisDictionary(ctx, "export_json");
    const char *file = duk_safe_to_string(ctx, 0);
    // The text is made first: a symbol that is not UTF-8 stops the export before the file
    // is touched (and the library's exception never crosses the engine).
    std::string text, why;
    try {
        text = dictionaryJsonText(d) + "\n";
    } catch (const std::exception &e) {
        why = std::string("not written: ") + e.what();
    }
    if (!why.empty() || !writeTextFile(file, text, why))
        MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Dict.export_json %s: %s", file, why.c_str());
    return 0;
}

// Lets go of the dictionary: unregistered when the handle made it with no name.
void letGo(duk_context *ctx, duk_idx_t self) {
    self = duk_normalize_index(ctx, self);
    duk_get_prop_string(ctx, self, kDictProperty);
    auto *d = static_cast<t_dictionary *>(duk_get_pointer(ctx, -1));
    duk_pop(ctx);
    if (!d)
        return;
    duk_get_prop_string(ctx, self, kUnnamedProperty);
    const bool unnamed = duk_to_boolean(ctx, -1);
    duk_pop(ctx);
    duk_push_pointer(ctx, nullptr);
    duk_put_prop_string(ctx, self, kDictProperty);
    if (unnamed)
        dictobj_unregister(d);
    dictobj_release(d);
}

duk_ret_t dictFreepeer(duk_context *ctx) {
    thisDictionary(ctx, "freepeer");
    duk_push_this(ctx);
    letGo(ctx, -1);
    return 0;
}

duk_ret_t dictFinalize(duk_context *ctx) {
    letGo(ctx, 0);
    return 0;
}

duk_ret_t dictClone(duk_context *ctx);

struct Method {
    const char *name;
    duk_c_function fn;
    duk_idx_t nargs;
};

constexpr Method kMethods[] = {
    {"get", dictGet, 1},
    {"set", dictSet, DUK_VARARGS},
    {"replace", dictReplace, DUK_VARARGS},
    {"append", dictAppend, DUK_VARARGS},
    {"remove", dictRemove, 1},
    {"contains", dictContains, 1},
    {"getsize", dictGetsize, 1},
    {"gettype", dictGettype, 1},
    {"getkeys", dictGetkeys, 0},
    {"getnames", dictGetkeys, 0},
    {"clear", dict_clear, 0},
    {"clone", dictClone, 1},
    {"stringify", dictStringify, 0},
    {"parse", dictParse, 1},
    {"setparse", dictSetparse, 2},
    {"import_json", dictImportJson, 1},
    {"export_json", dictExportJson, 1},
    {"freepeer", dictFreepeer, 0},
};

duk_ret_t dictConstructor(duk_context *ctx) {
    if (!duk_is_constructor_call(ctx))
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR, "Dict must be called with new");
    t_symbol *name =
        duk_is_string(ctx, 0) && *duk_get_string(ctx, 0) ? gensym(duk_get_string(ctx, 0)) : nullptr;
    t_dictionary *d = name ? dictobj_findregistered_retain(name) : nullptr;
    if (!d) {
        t_dictionary *made = dictionary_new();
        d = made ? dictobj_register(made, &name) : nullptr;
        if (!d) {
            if (made)
                object_free(made);
            return MAXHOST_JS_THROW(ctx, DUK_ERR_RANGE_ERROR, "Dict: no memory");
        }
    }
    duk_push_this(ctx);
    adoptDictionary(ctx, -1, d, !duk_is_string(ctx, 0) || !*duk_get_string(ctx, 0));
    return 0;
}

duk_ret_t dictClone(duk_context *ctx) {
    t_dictionary *d = thisDictionary(ctx, "clone");
    t_symbol *name = duk_is_string(ctx, 0) ? gensym(duk_get_string(ctx, 0)) : nullptr;
    t_dictionary *copy = dictionary_clone(d);
    t_dictionary *registered = copy ? dictobj_register(copy, &name) : nullptr;
    if (!registered) {
        if (copy)
            object_free(copy);
        return MAXHOST_JS_THROW(ctx, DUK_ERR_RANGE_ERROR, "Dict.clone: no memory");
    }
    pushDictHandle(ctx, registered, !duk_is_string(ctx, 0));
    return 1;
}

} // namespace

void pushDictHandle(duk_context *ctx, t_dictionary *d, bool unnamed) {
    duk_get_global_string(ctx, "Dict");
    duk_get_prop_string(ctx, -1, "prototype");
    duk_push_object(ctx);
    duk_dup(ctx, -2);
    duk_set_prototype(ctx, -2);
    duk_remove(ctx, -2);
    duk_remove(ctx, -2);
    adoptDictionary(ctx, -1, d, unnamed);
}

void adoptDictionary(duk_context *ctx, duk_idx_t idx, t_dictionary *d, bool unnamed) {
    idx = duk_normalize_index(ctx, idx);
    markInstance(ctx, idx, kDictClassKey);
    duk_push_pointer(ctx, d);
    duk_put_prop_string(ctx, idx, kDictProperty);
    duk_push_boolean(ctx, unnamed);
    duk_put_prop_string(ctx, idx, kUnnamedProperty);
    t_symbol *name = dictobj_namefromptr(d);
    duk_push_string(ctx, "name");
    duk_push_string(ctx, name ? name->s_name : "");
    duk_def_prop(ctx, idx, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE);
    duk_push_c_function(ctx, dictFinalize, 1);
    duk_set_finalizer(ctx, idx);
}

t_dictionary *dictOfHandle(duk_context *ctx, duk_idx_t idx) {
    if (!isInstanceOf(ctx, idx, kDictClassKey))
        return nullptr;
    duk_get_prop_string(ctx, idx, kDictProperty);
    auto *d = static_cast<t_dictionary *>(duk_get_pointer(ctx, -1));
    duk_pop(ctx);
    return d;
}

void installDictClass(duk_context *ctx) {
    duk_push_c_function(ctx, dictConstructor, 1);
    duk_push_object(ctx);
    for (const Method &m : kMethods) {
        duk_push_c_function(ctx, m.fn, m.nargs);
        duk_put_prop_string(ctx, -2, m.name);
    }
    duk_put_prop_string(ctx, -2, "prototype");
    duk_put_global_string(ctx, "Dict");
}

} // namespace maxhost_tool
