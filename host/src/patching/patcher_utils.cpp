// jpatcher_utils.h: copying and posting atoms, posting a dictionary, objects of a class taken
// out of atoms.
#include "jpatcher_utils.h"

#include "ext_dictionary.h"
#include "ext_obex.h"
#include "ext_obex_util.h"

#include <cstring>

extern "C" {

// Uses memmove, so the two arrays may overlap, as when a list shifts by one atom inside its own
// buffer. The destination must have room for argc1 atoms; a count of zero or less leaves it
// untouched.
void atom_copy(long argc1, t_atom *argv1, t_atom *argv2) {
    if (argc1 > 0 && argv1 && argv2)
        std::memmove(argv2, argv1, static_cast<size_t>(argc1) * sizeof(t_atom));
}

// With text null and size 0, atom_gettext allocates the string itself, so it is freed here after
// posting. An empty list still posts a blank line.
void postargs(long argc, t_atom *argv) {
    long size = 0;
    char *text = nullptr;
    if (argc > 0 && argv && atom_gettext(argc, argv, &size, &text, 0) == MAX_ERR_NONE && text) {
        post("%s", text);
        sysmem_freeptr(text);
    } else {
        post("%s", "");
    }
}

// One line per entry, "key: value...", in the dictionary's order.
void postdictionary(t_object *d) {
    auto *dict = reinterpret_cast<t_dictionary *>(d);
    long count = 0;
    t_symbol **keys = nullptr;
    if (!dict || dictionary_getkeys(dict, &count, &keys) != MAX_ERR_NONE)
        return;
    for (long i = 0; i < count; ++i) {
        long ac = 0;
        t_atom *av = nullptr;
        long size = 0;
        char *text = nullptr;
        // The atoms stay the dictionary's and are not freed; only the text is. A value that gives
        // no text still posts its key.
        if (dictionary_getatoms(dict, keys[i], &ac, &av) == MAX_ERR_NONE && ac > 0 &&
            atom_gettext(ac, av, &size, &text, 0) == MAX_ERR_NONE && text) {
            post("%s: %s", keys[i]->s_name, text);
            sysmem_freeptr(text);
        } else {
            post("%s:", keys[i]->s_name);
        }
    }
    dictionary_freekeys(dict, count, keys);
}

// Symbols are unique per name, so comparing the pointers compares the class names.
void *atom_getobjclass(t_atom *av, t_symbol *cls) {
    if (!av || av->a_type != A_OBJ || !av->a_w.w_obj)
        return nullptr;
    return object_classname(av->a_w.w_obj) == cls ? av->a_w.w_obj : nullptr;
}

t_max_err atom_arg_getobjclass(t_object **x, long idx, long argc, t_atom *argv, t_symbol *cls) {
    // Cleared before the other checks, so a failed call leaves null in *x rather than an old
    // pointer.
    if (!x)
        return MAX_ERR_INVALID_PTR;
    *x = nullptr;
    if (idx < 0 || idx >= argc || !argv)
        return MAX_ERR_GENERIC;
    *x = static_cast<t_object *>(atom_getobjclass(argv + idx, cls));
    return *x ? t_max_err(MAX_ERR_NONE) : t_max_err(MAX_ERR_GENERIC);
}

method my_object_getmethod(void *obj, t_symbol *s) {
    return object_getmethod(obj, s);
}

} // extern "C"
