// "exportdict" and the writer of the JSON state file.
#include "vortamax/JsonExport.h"

#include "vortamax/AtomicFileWriter.h"
#include "vortamax/DictionaryState.h"
#include "vortamax/JsonString.h"
#include "vortamax/MaxError.h"

#include "ext_obex.h"

namespace vortamax {

namespace {

// The value text of the entry `key`: all atoms of an atom array, else the one atom. An entry
// that cannot be read as an atom is reported and written as null, so the line stays complete
// and the file valid JSON.
std::string EntryValueText(t_object* x, t_dictionary* d, t_symbol* key) {
    std::string text;
    t_atom entry;
    atom_setlong(&entry, 0);
    if (dictionary_getatom(d, key, &entry) != MAX_ERR_NONE) {
        object_error(x, "entry %s is not atom ? ", key->s_name);
        return "null";
    }
    if (atomisatomarray(&entry)) {
        long ac = 0;
        t_atom* av = nullptr;
        if (atomarray_copyatoms(static_cast<t_atomarray*>(atom_getobj(&entry)), &ac, &av) == MAX_ERR_NONE && ac > 0)
            atomarray2json(static_cast<unsigned long>(ac), av, text);
        if (av) sysmem_freeptr(av);
        // An empty array has no value text; null keeps the line valid JSON.
        if (text.empty()) text = "null";
        return text;
    }
    atomarray2json(1, &entry, text);
    return text;
}

} // namespace

bool export_dictionary_json(t_object* x, t_dictionary* d, const char* path) {
    if (!d || !path) return false;
    AtomicFileWriter file(path);
    if (!file.IsOpen()) return false;
    long numkeys = 0;
    t_symbol** keys = nullptr;
    const t_max_err err = dictionary_getkeys_ordered(d, &numkeys, &keys);
    if (err != MAX_ERR_NONE || numkeys < 0) {
        object_error(x, "couldnt get dict key : %s", std::string(maxerr2string(err)).c_str());
        if (keys) dictionary_freekeys(d, numkeys > 0 ? numkeys : 0, keys);
        // Nothing is written: an existing file keeps its content rather than being emptied.
        return false;
    }
    std::string text = "{\n";
    for (long i = 0; i < numkeys; ++i) {
        text += "    ";
        AppendJsonString(text, keys[i]->s_name);
        text += " : ";
        text += EntryValueText(x, d, keys[i]);
        if (i != numkeys - 1) text += ", ";
        text += '\n';
    }
    if (keys) dictionary_freekeys(d, numkeys, keys);
    text += "}\n";
    file.Stream() << text;
    // A write that did not reach the file is a failure, whatever step it failed at.
    return file.Commit();
}

void export_dict(t_object* x, t_symbol* s, unsigned long argc, t_atom* argv) {
    (void)s;
    t_dictionary* d = AddAttributesToDictionary(x);
    if (!d) return;
    std::string path;
    if (argc > 0 && argv && argv[0].a_type == A_SYM) {
        const t_symbol* name = atom_getsym(&argv[0]);
        path = name ? name->s_name : "";
    } else {
        path = OpenSaveAsDialogForJSONFile();
    }
    if (!path.empty()) export_dictionary_json(x, d, path.c_str());
    // The state dictionary serves this one export only; releasing it keeps repeated exports
    // from growing memory.
    object_free(d);
}

} // namespace vortamax
