// "exportdict": an object's full state written as a JSON file.
//
// File text: "{", then one line per entry `    "key" : value`, every line but the last one's
// ending in ", ", then "}"; each line ends with a line feed. Keys and symbols are JSON strings;
// numbers are printed with "%f" (floats, rounded to single precision) and "%ld" (longs).
#ifndef VORTAMAX_JSON_EXPORT_H
#define VORTAMAX_JSON_EXPORT_H

#include "ext.h"
#include "ext_dictionary.h"

#include <string>

namespace vortamax {

// "exportdict [path]": a symbol argument names the file; otherwise the save dialog asks.
// A file that cannot be written is reported as "exportdict : couldnt write PATH : REASON".
void export_dict(t_object *x, t_symbol *s, unsigned long argc, t_atom *argv);

// Writes `d` to `path`, replacing the file. True only when the whole text reached the file.
bool export_dictionary_json(t_object *x, t_dictionary *d, const char *path);
// The same; on a failure to create or write the file, `failure` says why (the system's text
// for the error). A failure already reported on the console (keys that cannot be listed)
// leaves it empty.
bool WriteDictionaryJson(t_object *x, t_dictionary *d, const char *path, std::string &failure);

// The value text of one entry made of `n` atoms (replaces `out`).
void atomarray2json(unsigned long n, t_atom *atoms, std::string &out);

// The file-system path chosen in the host's save dialog, or the empty text when cancelled.
std::string OpenSaveAsDialogForJSONFile();
// The same; when the user chose a file but no file-system path could be made of it (the host
// could not build the full path, or it does not convert), the answer is empty and `unmade`
// holds what was chosen, so that the caller can say so. A cancelled dialog leaves it empty.
std::string ChooseJsonFile(std::string &unmade);

// A host path "Volume:/rest" as the file-system path "/Volumes/Volume/rest" in UTF-8; a path
// beginning with "/" unchanged; the empty text when no path can be made.
std::string TranslateAbsolutePath(const char *hostPath);

} // namespace vortamax

#endif
