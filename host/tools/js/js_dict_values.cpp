// Conversions between dictionary entries and script values, and JSON text.
#include "js/js_dict_values.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "ext_dictobj.h"
#include "ext_obex_util.h"
#include "js/js_values.h"
#include "maxhost/safe_files.h"
#include "text/json_dictionary.h"
#include "text/json_text.h"

namespace maxhost_tool {

namespace {

// Moves values between a dictionary's entries and the script engine's stack, and between whole
// dictionaries and JSON text. Reading turns atoms into script values and wraps nested dictionaries
// in handles that each hold their own reference. Storing goes the other way: a lone object becomes
// a nested dictionary built from a clone or by way of JSON, and other values are gathered into one
// atom list. Failures come back as false with a reason, which the Dict methods turn into script
// errors.
bool isDictionaryAtom(const t_atom &a) {
    return a.a_type == A_OBJ && a.a_w.w_obj &&
           object_classname(a.a_w.w_obj) == gensym("dictionary");
}

void pushOneAtom(duk_context *ctx, const t_atom &a) {
    if (isDictionaryAtom(a)) {
        // The handle releases one reference when it is freed or finalized, so it gets its own
        // here; the entry keeps the one it had.
        object_retain(a.a_w.w_obj);
        pushDictHandle(ctx, reinterpret_cast<t_dictionary *>(a.a_w.w_obj), false);
    } else {
        pushAtom(ctx, a);
    }
}

// The dictionary returned is the caller's: it is either handed to a parent entry or freed.
t_dictionary *dictionaryFromJsonText(const std::string &text, std::string &problem) {
    Json json;
    if (!parseJsonObject(text, json, problem))
        return nullptr;
    return dictionaryFromJson(json, problem);
}

// A plain object (not an array, a function or a Dict) stored as a nested dictionary.
bool isPlainObject(duk_context *ctx, duk_idx_t idx) {
    return duk_is_object(ctx, idx) && !duk_is_array(ctx, idx) && !duk_is_function(ctx, idx) &&
           !dictOfHandle(ctx, idx);
}

} // namespace

void pushEntryValue(duk_context *ctx, t_dictionary *d, t_symbol *key) {
    if (dictionary_entryisdictionary(d, key)) {
        t_object *sub = nullptr;
        dictionary_getdictionary(d, key, &sub);
        // The parent keeps its reference and the handle takes this one. Passing false for
        // `unnamed` keeps the handle's end from unregistering a dictionary it did not make.
        object_retain(sub);
        pushDictHandle(ctx, reinterpret_cast<t_dictionary *>(sub), false);
        return;
    }
    long ac = 0;
    t_atom *av = nullptr;
    dictionary_getatoms(d, key, &ac, &av);
    // The count alone does not decide: a single value stored as an atom array still comes back as
    // a one-element array. An entry with no atoms falls through to an empty array.
    if (ac == 1 && !dictionary_entryisatomarray(d, key)) {
        pushOneAtom(ctx, av[0]);
        return;
    }
    duk_push_array(ctx);
    for (long i = 0; i < ac; ++i) {
        pushOneAtom(ctx, av[i]);
        duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(i));
    }
}

const char *entryTypeName(t_dictionary *d, t_symbol *key) {
    if (dictionary_entryisdictionary(d, key))
        return "dictionary";
    long ac = 0;
    t_atom *av = nullptr;
    dictionary_getatoms(d, key, &ac, &av);
    // The same test as in pushEntryValue, so "array" is reported just when get() would give an
    // array.
    if (ac != 1 || dictionary_entryisatomarray(d, key))
        return "array";
    switch (av[0].a_type) {
    case A_LONG: return "int";
    case A_FLOAT: return "float";
    // Symbols land here, and so does an object atom.
    default: return "string";
    }
}

void pushKeys(duk_context *ctx, t_dictionary *d) {
    long n = 0;
    t_symbol **keys = nullptr;
    dictionary_getkeys(d, &n, &keys);
    if (n == 0)
        duk_push_null(ctx);
    else if (n == 1)
        duk_push_string(ctx, keys[0]->s_name);
    else {
        duk_push_array(ctx);
        for (long i = 0; i < n; ++i) {
            duk_push_string(ctx, keys[i]->s_name);
            duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(i));
        }
    }
    // Freed only after the names have been pushed, since the engine makes its own copy of each
    // string.
    if (keys)
        dictionary_freekeys(d, n, keys);
}

bool storeEntry(duk_context *ctx, t_dictionary *d, t_symbol *key, duk_idx_t from, bool append,
                std::string &problem) {
    const duk_idx_t top = duk_get_top(ctx);
    // With the key at 0 and `from` at 1, set("k", {a: 1}) has top 2 and passes; set("k", 1, 2) has
    // top 3 and is stored as atoms.
    if (top - from == 1 && !append) {
        t_dictionary *sub = nullptr;
        if (t_dictionary *handle = dictOfHandle(ctx, from)) {
            sub = dictionary_clone(handle);
        } else if (isPlainObject(ctx, from)) {
            // Encoding replaces the stack value with its text, so it works on a duplicate and
            // leaves the argument as it was.
            duk_dup(ctx, from);
            const char *json = duk_json_encode(ctx, -1);
            // The encoder gives no string when the object's toJSON returns undefined; an empty
            // dictionary is stored then.
            sub = dictionaryFromJsonText(json ? json : "{}", problem);
            duk_pop(ctx);
            if (!sub)
                return false;
        }
        // Once stored, the nested dictionary belongs to d. When storing fails it is still ours, so
        // the comma expression sets the reason, frees it and yields false.
        if (sub)
            return dictionary_appenddictionary(d, key, reinterpret_cast<t_object *>(sub)) ==
                       MAX_ERR_NONE ||
                   (problem = "no memory", object_free(reinterpret_cast<t_object *>(sub)), false);
    }
    std::vector<t_atom> atoms;
    if (append && dictionary_hasentry(d, key) && !dictionary_entryisdictionary(d, key)) {
        long ac = 0;
        t_atom *av = nullptr;
        dictionary_getatoms(d, key, &ac, &av);
        // The old atoms are copied out first and the whole list is written back as one entry: 1 2
        // followed by append("k", 3) stores 1 2 3.
        atoms.assign(av, av + ac);
    }
    appendArgumentAtoms(ctx, from, atoms);
    if (dictionary_appendatoms(d, key, static_cast<long>(atoms.size()), atoms.data()) !=
        MAX_ERR_NONE) {
        problem = "the value could not be stored";
        return false;
    }
    return true;
}

bool storeParsedText(t_dictionary *d, t_symbol *key, const std::string &text,
                     std::string &problem) {
    // Only the first character decides. Text that starts with a brace but is not valid JSON fails,
    // with no second try as atoms.
    if (!text.empty() && text[0] == '{') {
        t_dictionary *sub = dictionaryFromJsonText(text, problem);
        if (!sub)
            return false;
        if (dictionary_appenddictionary(d, key, reinterpret_cast<t_object *>(sub)) == MAX_ERR_NONE)
            return true;
        object_free(sub);
        problem = "no memory";
        return false;
    }
    long ac = 0;
    t_atom *av = nullptr;
    if (atom_setparse(&ac, &av, text.c_str()) != MAX_ERR_NONE) {
        problem = "the text could not be read as atoms";
        return false;
    }
    const t_max_err err = dictionary_appendatoms(d, key, ac, av);
    // atom_setparse allocated this array because av went in null; it is freed whether or not the
    // store succeeded.
    sysmem_freeptr(av);
    return err == MAX_ERR_NONE;
}

std::string dictionaryJsonText(const t_dictionary *d) {
    // An object atom that is no dictionary is written by its class name.
    const ObjectNamer namer = [](t_object *x) {
        t_symbol *name = object_classname(x);
        return std::string(name ? name->s_name : "object");
    };
    return dictionaryToJson(d, namer).dump();
}

bool replaceFromJsonText(t_dictionary *d, const std::string &text, std::string &problem) {
    // Parsed into a separate dictionary before d is cleared, so text that cannot be read leaves
    // d's entries as they were.
    t_dictionary *read = dictionaryFromJsonText(text, problem);
    if (!read)
        return false;
    dictionary_clear(d);
    const bool ok = dictionary_copy_to_existing(read, d) == MAX_ERR_NONE;
    object_free(reinterpret_cast<t_object *>(read));
    if (!ok)
        problem = "no memory";
    return ok;
}

bool writeTextFile(const std::string &path, const std::string &text, std::string &why) {
    // The host's one writer: a failed write leaves the old file whole, a pipe is refused and a
    // planted link is not followed. The callers name the file: only the reason is kept.
    if (maxhost::writeWholeFile(path, text, why))
        return true;
    // For path a.json, "cannot write a.json: disk full" becomes "disk full"; a reason without that
    // prefix is kept whole.
    const std::string prefix = "cannot write " + path + ": ";
    if (why.compare(0, prefix.size(), prefix) == 0)
        why.erase(0, prefix.size());
    return false;
}

} // namespace maxhost_tool
