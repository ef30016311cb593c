// Dictionaries as atoms: written in Max's dictionary syntax (dictobj_dictionarytoatoms), read
// from atoms of dictionary syntax or JSON (dictobj_dictionaryfromatoms_extended), and entry
// values sent out of an outlet (dictobj_outlet_atoms).
#include "vortadsp/ShortCount.h"
#include "dictionaries/dictionary_record.h"
#include "ext_dictobj.h"
#include "ext_obex.h"

#include <new>
#include <string>
#include <vector>

namespace {

bool isAtomArrayObject(t_object *o) {
    return o && object_classname(o) == gensym("atomarray");
}

t_object *objectIn(const t_atom &a) {
    return a.a_type == A_OBJ ? a.a_w.w_obj : nullptr;
}

void writeDictionary(const t_dictionary *d, std::vector<t_atom> &out);

// A value: a nested dictionary in braces, an atom array's atoms (each a value again), any
// other atom as it is. An empty key value is the empty symbol, as the reader makes it.
void writeValue(const t_atom &a, std::vector<t_atom> &out) {
    t_object *o = objectIn(a);
    if (o && maxhost::isDictionary(o)) {
        t_atom brace;
        atom_setsym(&brace, gensym("{"));
        out.push_back(brace);
        writeDictionary(reinterpret_cast<t_dictionary *>(o), out);
        atom_setsym(&brace, gensym("}"));
        out.push_back(brace);
    } else if (isAtomArrayObject(o)) {
        long ac = 0;
        t_atom *av = nullptr;
        atomarray_getatoms(reinterpret_cast<t_atomarray *>(o), &ac, &av);
        for (long i = 0; i < ac; ++i)
            writeValue(av[i], out);
    } else {
        out.push_back(a);
    }
}

void writeDictionary(const t_dictionary *d, std::vector<t_atom> &out) {
    for (const maxhost::Entry &e : d->record->entries) {
        if (!e.key)
            continue;
        t_atom a;
        atom_setsym(&a, e.key);
        out.push_back(a);
        atom_setsym(&a, gensym(":"));
        out.push_back(a);
        writeValue(e.value, out);
    }
}

// The text of atoms, to read as JSON.
std::string joined(long argc, const t_atom *argv) {
    char *text = nullptr;
    long size = 0;
    atom_gettext(argc, const_cast<t_atom *>(argv), &size, &text,
                 OBEX_UTIL_ATOM_GETTEXT_SYM_NO_QUOTE);
    std::string s = text ? text : "";
    if (text)
        sysmem_freeptr(text);
    return s;
}

// A dictionary goes out as "dictionary NAME": a registered one under its name, another one
// registered for the length of the message (the receiver retains it by name if it keeps it).
void outletDictionary(void *out, t_dictionary *d) {
    t_symbol *name = dictobj_namefromptr(d);
    const bool lent = !name;
    if (lent && !dictobj_register(d, &name))
        return;
    t_atom a;
    atom_setsym(&a, name);
    outlet_anything(out, gensym("dictionary"), 1, &a);
    if (lent)
        dictobj_unregister(d);
}

} // namespace

extern "C" {

// Into *argv: a new block, or the caller's (made with sysmem_newptr) resized; freed by the
// caller with sysmem_freeptr.
t_max_err dictobj_dictionarytoatoms(const t_dictionary *d, long *argc, t_atom **argv) {
    if (!maxhost::isDictionary(d) || !d->record || !argc || !argv)
        return MAX_ERR_INVALID_PTR;
    std::vector<t_atom> out;
    try {
        writeDictionary(d, out);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    const t_ptr_size bytes =
        static_cast<t_ptr_size>(out.size() > 0 ? out.size() : 1) * sizeof(t_atom);
    t_ptr block = *argv ? sysmem_resizeptr(*argv, bytes) : sysmem_newptr(bytes);
    if (!block)
        return MAX_ERR_OUT_OF_MEM;
    *argv = reinterpret_cast<t_atom *>(block);
    for (size_t i = 0; i < out.size(); ++i)
        (*argv)[i] = out[i];
    *argc = static_cast<long>(out.size());
    return MAX_ERR_NONE;
}

// Atoms whose text begins with "{" and ends with "}" are JSON (a dictionary written as text);
// any others are dictionary syntax. Compressed JSON (the platform's packed form of a
// dictionary) is not read: its packing is not given, and such atoms are refused as no syntax.
t_max_err dictobj_dictionaryfromatoms_extended(t_dictionary **d, const t_symbol *, long argc,
                                               const t_atom *argv) {
    if (!d || argc < 0 || (argc > 0 && !argv))
        return MAX_ERR_INVALID_PTR;
    if (argc > 0 && argv[0].a_type == A_SYM && argv[0].a_w.w_sym->s_name[0] == '{') {
        const std::string text = joined(argc, argv);
        char why[256] = "";
        const t_max_err err = dictobj_dictionaryfromstring(d, text.c_str(), 1, why);
        if (err != MAX_ERR_NONE)
            error("dictobj_dictionaryfromatoms_extended: not JSON: %s", why);
        return err;
    }
    return dictobj_dictionaryfromatoms(d, argc, argv);
}

// One number as int or float, one symbol as "symbol NAME" (never as a message of that name), a
// list with a number first as list, one with a symbol first as that message; a dictionary as
// "dictionary NAME"; an atom array as its atoms.
void dictobj_outlet_atoms(void *out, long argc, t_atom *argv) {
    if (!out || argc <= 0 || !argv)
        return;
    if (argc == 1) {
        t_object *o = objectIn(argv[0]);
        if (o && maxhost::isDictionary(o)) {
            outletDictionary(out, reinterpret_cast<t_dictionary *>(o));
            return;
        }
        if (isAtomArrayObject(o)) {
            long ac = 0;
            t_atom *av = nullptr;
            atomarray_getatoms(reinterpret_cast<t_atomarray *>(o), &ac, &av);
            dictobj_outlet_atoms(out, ac, av);
            return;
        }
        switch (argv[0].a_type) {
        case A_LONG: outlet_int(out, argv[0].a_w.w_long); return;
        case A_FLOAT: outlet_float(out, argv[0].a_w.w_float); return;
        case A_SYM: outlet_anything(out, gensym("symbol"), 1, argv); return;
        default: return;
        }
    }
    short count = 0;
    if (!vortadsp::FitsShortCount(argc, count)) {
        object_error(nullptr, "dictobj_outlet_atoms: %ld atoms are too many for one message", argc);
        return;
    }
    if (argv[0].a_type == A_SYM)
        outlet_anything(out, argv[0].a_w.w_sym,
                        static_cast<short>(count - 1), // fits, not a count cut
                        argv + 1);
    else
        outlet_list(out, nullptr, count, argv);
}

} // extern "C"
