// The open dialog and the older calls around the dialogs: answered from the same queue as the
// save dialog (a script's "dialog" lines), since nobody is there to click.
#include "ext.h"
#include "ext_path.h"
#include "system/dialog_queue.h"
#include "system/file_types.h"
#include "system/path_table.h"

#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>

extern "C" {

// The embedding program is told the prompt of open_promptset (or an empty line: an open dialog
// has no default name). The answer must name a file that is there, of a kind of types when
// ntypes > 0; any other answer is reported and cancels, as a person could not choose it
// either. On 0: name (MAX_FILENAME_CHARS) the file's name, *volptr its folder, *typeptr its
// kind by extension (0 for one the host knows no kind for).
short open_dialog(char *name, short *volptr, t_fourcc *typeptr, t_fourcc *types, short ntypes) {
    if (!name || !volptr)
        return 1;
    try {
        std::string prompt;
        prompt.swap(maxhost::dialogSettings().openPrompt);
        maxhost::showDialog(prompt);
        std::optional<std::string> answer = maxhost::nextDialogAnswer();
        if (!answer)
            return 1;
        std::string folder, file;
        if (!maxhost::splitPath(*answer, folder, file) || file.empty()) {
            object_error(nullptr, "dialog: \"%s\" names no file, the open dialog is cancelled",
                         answer->c_str());
            return 1;
        }
        const std::string full = maxhost::fileSystemPath(folder) + "/" + file;
        struct stat st;
        if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            object_error(nullptr, "dialog: no file \"%s\", the open dialog is cancelled",
                         answer->c_str());
            return 1;
        }
        const t_fourcc type = maxhost::fileTypeOfName(file);
        if (!maxhost::typeInList(type, types, ntypes)) {
            object_error(nullptr,
                         "dialog: \"%s\" is not of a kind the open dialog shows, it is "
                         "cancelled",
                         answer->c_str());
            return 1;
        }
        if (file.size() >= MAX_FILENAME_CHARS) {
            object_error(nullptr, "dialog: file name of \"%s\" is too long, cancelled",
                         answer->c_str());
            return 1;
        }
        const short id = maxhost::folderId(folder);
        if (id == 0) {
            object_error(nullptr, "dialog: no path id left for \"%s\", cancelled", folder.c_str());
            return 1;
        }
        std::memcpy(name, file.c_str(), file.size() + 1);
        *volptr = id;
        if (typeptr)
            *typeptr = type;
    } catch (const std::bad_alloc &) {
        object_error(nullptr, "dialog: out of memory, the open dialog is cancelled");
        return 1;
    }
    return 0;
}

// A patcher's text format is the only one written here: *binptr (when given) is 0.
short saveas_dialog(char *filename, short *path, short *binptr) {
    const short cancelled = saveasdialog_extended(filename, path, nullptr, nullptr, 0);
    if (!cancelled && binptr)
        *binptr = 0;
    return cancelled;
}

void open_promptset(const char *s) {
    try {
        maxhost::dialogSettings().openPrompt = s ? s : "";
    } catch (const std::bad_alloc &) {
        object_error(nullptr, "open_promptset: out of memory, the prompt is not shown");
    }
}

void saveas_promptset(const char *s) {
    try {
        maxhost::dialogSettings().savePrompt = s ? s : "";
    } catch (const std::bad_alloc &) {
        object_error(nullptr, "saveas_promptset: out of memory, the prompt is lost");
    }
}

void saveas_autoextension(t_bool way) {
    maxhost::dialogSettings().autoExtension = way != 0;
}

void saveas_setselectedtype(t_fourcc type) {
    maxhost::dialogSettings().selectedType = type;
}

} // extern "C"
