// Dictionaries in files and on the console: read from a JSON file and written as one
// (dictionary_read, dictionary_write), and their entries listed (dictionary_dump).
#include "dictionaries/dictionary_json.h"
#include "dictionaries/dictionary_record.h"
#include "ext_obex.h"
#include "ext_path.h"
#include "maxhost/safe_files.h"

#include <cstdio>
#include <exception>
#include <sstream>
#include <string>

namespace {

bool fullPath(const char *filename, short path, char (&out)[MAX_PATH_CHARS], const char *call) {
    if (!filename || !*filename || path_toabsolutesystempath(path, filename, out) != MAX_ERR_NONE) {
        error("%s: no file %s in path %d", call, filename ? filename : "(none)", path);
        return false;
    }
    return true;
}

std::string atomsText(long ac, t_atom *av) {
    char *text = nullptr;
    long size = 0;
    atom_gettext(ac, av, &size, &text, OBEX_UTIL_ATOM_GETTEXT_SYM_NO_QUOTE);
    std::string s = text ? text : "";
    if (text)
        sysmem_freeptr(text);
    return s;
}

void line(bool console, const std::string &text) {
    if (console)
        std::fprintf(stderr, "%s\n", text.c_str()); // the process's console: stderr here
    else
        post("%s", text.c_str());
}

void dumpEntries(const t_dictionary *d, bool recurse, bool console, const std::string &indent) {
    for (const maxhost::Entry &e : d->record->entries) {
        if (!e.key)
            continue;
        const std::string head = indent + e.key->s_name + ":";
        t_object *inner = e.value.a_type == A_OBJ ? e.value.a_w.w_obj : nullptr;
        if (inner && maxhost::isDictionary(inner)) {
            if (recurse) {
                line(console, head);
                dumpEntries(reinterpret_cast<t_dictionary *>(inner), true, console, indent + "  ");
            } else {
                line(console, head + " (dictionary)");
            }
            continue;
        }
        long ac = 0;
        t_atom *av = nullptr;
        dictionary_getatoms(d, e.key, &ac, &av);
        line(console, head + " " + atomsText(ac, av));
    }
}

} // namespace

extern "C" {

t_max_err dictionary_read(const char *filename, short path, t_dictionary **d) {
    if (!d)
        return MAX_ERR_INVALID_PTR;
    *d = nullptr;
    char full[MAX_PATH_CHARS];
    if (!fullPath(filename, path, full, "dictionary_read"))
        return MAX_ERR_GENERIC;
    // The host's one reader: a pipe or device is refused, never waited on; a file past the
    // whole-file limit is refused rather than read into memory.
    std::string text, why;
    if (!maxhost::readWholeFile(full, text, why)) {
        error("dictionary_read: %s", why.c_str());
        return MAX_ERR_GENERIC;
    }
    *d = maxhost::dictionaryFromJson(text.c_str(), why);
    if (!*d) {
        error("dictionary_read: %s is not a dictionary in JSON: %s", full, why.c_str());
        return MAX_ERR_GENERIC;
    }
    return MAX_ERR_NONE;
}

// The file is written whole or not at all: the text is made first (a symbol that is not
// UTF-8 stops it before the file is touched), then written through the host's one writer (a
// temporary file beside the target renamed over it; a planted link is not followed).
t_max_err dictionary_write(t_dictionary *d, const char *filename, short path) {
    if (!maxhost::isDictionary(d))
        return MAX_ERR_INVALID_PTR;
    char full[MAX_PATH_CHARS];
    if (!fullPath(filename, path, full, "dictionary_write"))
        return MAX_ERR_GENERIC;
    std::string text, why;
    try {
        text = maxhost::dictionaryToJson(d) + "\n";
    } catch (const std::exception &e) {
        error("dictionary_write: %s not written: %s", full, e.what());
        return MAX_ERR_GENERIC;
    }
    if (!maxhost::writeWholeFile(full, text, why)) {
        error("dictionary_write: %s", why.c_str());
        return MAX_ERR_GENERIC;
    }
    return MAX_ERR_NONE;
}

// One line per entry, "key: atoms"; a nested dictionary as "key: (dictionary)", or, with
// recurse, its entries indented below its key. console sends the lines to the process's
// console (standard error) instead of posting them.
t_max_err dictionary_dump(t_dictionary *d, long recurse, long console) {
    if (!maxhost::isDictionary(d) || !d->record)
        return MAX_ERR_INVALID_PTR;
    dumpEntries(d, recurse != 0, console != 0, "");
    return MAX_ERR_NONE;
}

} // extern "C"
