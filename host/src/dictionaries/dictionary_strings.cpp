// Dictionary entries as text: strings (t_string objects, and the symbols that
// dictionary_appendstring keeps), atoms with strings turned into symbols, and new dictionaries
// written in attribute syntax with a format (dictionary_sprintf).
#include "dictionaries/dictionary_record.h"
#include "ext_obex.h"
#include "ext_obstring.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

t_object *objectOf(const maxhost::Entry *e) {
    return e && e->value.a_type == A_OBJ ? e->value.a_w.w_obj : nullptr;
}

bool isStringObject(t_object *o) {
    return o && object_classname(o) == gensym("string");
}

} // namespace

extern "C" {

long dictionary_entryisstring(const t_dictionary *d, t_symbol *key) {
    return isStringObject(objectOf(maxhost::findEntry(d, key))) ? 1 : 0;
}

// A t_string entry gives its text; so does a symbol entry, since dictionary_appendstring keeps
// its text as a symbol here (and JSON strings read in are symbols): a string put in is a string
// read back. The text stays valid while the entry does.
t_max_err dictionary_getstring(const t_dictionary *d, t_symbol *key, const char **value) {
    if (!d || !value)
        return MAX_ERR_INVALID_PTR;
    const maxhost::Entry *e = maxhost::findEntry(d, key);
    if (!e)
        return MAX_ERR_GENERIC;
    if (e->value.a_type == A_SYM) {
        *value = e->value.a_w.w_sym->s_name;
        return MAX_ERR_NONE;
    }
    t_object *o = objectOf(e);
    if (!isStringObject(o))
        return MAX_ERR_GENERIC;
    *value = string_getptr(reinterpret_cast<t_string *>(o));
    return MAX_ERR_NONE;
}

t_max_err dictionary_getdefstring(const t_dictionary *d, t_symbol *key, const char **value,
                                  char *def) {
    if (!value)
        return MAX_ERR_INVALID_PTR;
    if (dictionary_getstring(d, key, value) != MAX_ERR_NONE)
        *value = def;
    return MAX_ERR_NONE;
}

// As dictionary_getatoms; with stringstosymbols, a t_string entry comes as its symbol, in an
// atom the dictionary keeps (valid while the entry is).
t_max_err dictionary_getatoms_ext(const t_dictionary *d, t_symbol *key, long stringstosymbols,
                                  long *argc, t_atom **argv) {
    if (!d || !argc || !argv)
        return MAX_ERR_INVALID_PTR;
    const maxhost::Entry *e = maxhost::findEntry(d, key);
    if (!e)
        return MAX_ERR_GENERIC;
    t_object *o = objectOf(e);
    if (stringstosymbols && isStringObject(o)) {
        // The symbol comes in an atom of this thread's, valid until its next such call: the
        // entry holds an object, not an atom to point into.
        thread_local t_atom converted;
        atom_setsym(&converted, gensym(string_getptr(reinterpret_cast<t_string *>(o))));
        *argc = 1;
        *argv = &converted;
        return MAX_ERR_NONE;
    }
    return dictionary_getatoms(d, key, argc, argv);
}

// "@key value... @other value...": each @name starts a key, the atoms up to the next @name are
// its value (one atom as that atom, several as an atom array, none as an empty array). Atoms
// before the first @name belong to no key and are said to be lost.
t_dictionary *dictionary_sprintf(const char *fmt, ...) {
    if (!fmt)
        return nullptr;
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    if (size < 0) {
        va_end(again);
        return nullptr;
    }
    std::vector<char> text(static_cast<size_t>(size) + 1);
    std::vsnprintf(text.data(), text.size(), fmt, again);
    va_end(again);

    long ac = 0;
    t_atom *av = nullptr;
    if (atom_setparse(&ac, &av, text.data()) != MAX_ERR_NONE)
        return nullptr;
    t_dictionary *d = dictionary_new();
    long i = 0;
    while (d && i < ac) {
        t_symbol *name = atom_gettype(av + i) == A_SYM ? atom_getsym(av + i) : nullptr;
        if (!name || name->s_name[0] != '@' || !name->s_name[1]) {
            error("dictionary_sprintf: %s names no key (a key is written @key)",
                  name ? name->s_name : "a number");
            ++i;
            continue;
        }
        long end = i + 1;
        while (end < ac &&
               !(atom_gettype(av + end) == A_SYM && atom_getsym(av + end)->s_name[0] == '@'))
            ++end;
        dictionary_appendatoms(d, gensym(name->s_name + 1), end - i - 1, av + i + 1);
        i = end;
    }
    sysmem_freeptr(av);
    return d;
}

} // extern "C"
