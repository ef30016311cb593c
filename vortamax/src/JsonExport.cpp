// "exportdict" and the writer of the JSON state file.
#include "vortamax/JsonExport.h"

#include "vortamax/AtomicFileWriter.h"
#include "vortamax/DictionaryState.h"
#include "vortamax/HostOwned.h"
#include "vortamax/JsonString.h"
#include "vortamax/MaxError.h"
#include "vortamax/StateReadFaults.h"

#include "ext_obex.h"

#include <cstring>
#include <new>

namespace vortamax {

namespace {

// The value text of the entry `key`: all atoms of an atom array, else the one atom. An entry
// that cannot be read as an atom is reported and written as null, so the line stays complete
// and the file valid JSON.
std::string EntryValueText(t_object *x, t_dictionary *d, t_symbol *key) {
    std::string text;
    t_atom entry;
    atom_setlong(&entry, 0);
    if (dictionary_getatom(d, key, &entry) != MAX_ERR_NONE) {
        object_error(x, "entry %s is not atom ? ", key->s_name);
        return "null";
    }
    if (atomisatomarray(&entry)) {
        long ac = 0;
        t_atom *av = nullptr;
        const t_max_err copied =
            atomarray_copyatoms(static_cast<t_atomarray *>(atom_getobj(&entry)), &ac, &av);
        const HostMemory<t_atom> held(av);
        // Values that cannot be copied out would make a file that says less than the object
        // holds: the export stops, and its handler says why.
        if (copied == MAX_ERR_OUT_OF_MEM)
            throw std::bad_alloc();
        if (copied == MAX_ERR_NONE && ac > 0)
            atomarray2json(static_cast<unsigned long>(ac), av, text);
        // An empty array has no value text; null keeps the line valid JSON.
        if (text.empty())
            text = "null";
        return text;
    }
    atomarray2json(1, &entry, text);
    return text;
}

} // namespace

bool export_dictionary_json(t_object *x, t_dictionary *d, const char *path) {
    std::string failure;
    return WriteDictionaryJson(x, d, path, failure);
}

bool WriteDictionaryJson(t_object *x, t_dictionary *d, const char *path, std::string &failure) {
    failure.clear();
    if (!d || !path)
        return false;
    AtomicFileWriter file(path);
    if (!file.IsOpen()) {
        failure = file.Error() ? file.Reason() : "cannot be created";
        return false;
    }
    DictionaryKeys listed(d);
    const t_max_err err = dictionary_getkeys_ordered(d, &listed.count, &listed.keys);
    if (err != MAX_ERR_NONE || listed.count < 0) {
        object_error(x, "couldnt get dict key : %s", std::string(maxerr2string(err)).c_str());
        // Nothing is written: an existing file keeps its content rather than being emptied.
        return false;
    }
    // Running out of memory while the text is made leaves the file as it was: the writer
    // discards its temporary file.
    std::string text = "{\n";
    for (long i = 0; i < listed.count; ++i) {
        text += "    ";
        AppendJsonString(text, listed.keys[i]->s_name);
        text += " : ";
        text += EntryValueText(x, d, listed.keys[i]);
        if (i != listed.count - 1)
            text += ", ";
        text += '\n';
    }
    text += "}\n";
    file.Stream() << text;
    // A write that did not reach the file is a failure, whatever step it failed at.
    if (file.Commit())
        return true;
    failure = file.Error() ? std::strerror(file.Error()) : "write failed";
    return false;
}

void export_dict(t_object *x, t_symbol *s, unsigned long argc, t_atom *argv) {
    (void)s;
    // The state dictionary serves this one export only; releasing it keeps repeated exports
    // from growing memory.
    const unsigned long faultsBefore = StateReadFaultCount();
    const HostObject<t_dictionary> d(AddAttributesToDictionary(x));
    // Only memory can be missing here; the guard of the handler says so.
    if (!d)
        throw std::bad_alloc();
    // A state that could not be read whole would replace a good file with less than the
    // object holds: nothing is written (what failed has been reported already).
    if (StateReadFaultCount() != faultsBefore) {
        object_error(x, "exportdict : the state could not be read whole, nothing written");
        return;
    }
    std::string path;
    if (argc > 0 && argv && argv[0].a_type == A_SYM) {
        const t_symbol *name = atom_getsym(&argv[0]);
        path = name ? name->s_name : "";
    } else {
        std::string unmade;
        path = ChooseJsonFile(unmade);
        // The user chose a file: not writing it is a failure to say, unlike a cancel.
        if (path.empty() && !unmade.empty()) {
            object_error(x, "exportdict : couldnt make a path of %s", unmade.c_str());
            return;
        }
    }
    // A file that could not be written is said so: the user asked for it and would otherwise
    // believe it saved. A cancelled dialog or an empty name stays silent, as nothing was asked.
    std::string failure;
    if (!path.empty() && !WriteDictionaryJson(x, d.get(), path.c_str(), failure) &&
        !failure.empty())
        object_error(x, "exportdict : couldnt write %s : %s", path.c_str(), failure.c_str());
}

} // namespace vortamax
