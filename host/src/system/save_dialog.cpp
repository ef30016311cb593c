// The save dialog, answered from a queue that the embedding program fills (a script's
// "dialog" lines), since nobody is there to click.
#include "ext_path.h"
#include "maxhost/host.h"
#include "system/dialog_queue.h"
#include "system/file_types.h"
#include "system/path_table.h"

#include <cstring>
#include <deque>
#include <new>
#include <optional>
#include <string>

namespace {

struct DialogState {
    maxhost_dialog_fn sink = nullptr;
    void *ctx = nullptr;
    std::deque<std::optional<std::string>> answers; // nullopt: cancel
    maxhost::DialogSettings settings;
};

DialogState &state() {
    static DialogState *s = new DialogState; // never destroyed
    return *s;
}

} // namespace

namespace maxhost {

std::optional<std::string> nextDialogAnswer() {
    auto &answers = state().answers;
    if (answers.empty())
        return std::nullopt;
    std::optional<std::string> a = std::move(answers.front());
    answers.pop_front();
    return a;
}

void showDialog(const std::string &text) {
    if (state().sink)
        state().sink(state().ctx, text.c_str());
}

DialogSettings &dialogSettings() {
    return state().settings;
}

} // namespace maxhost

namespace {

// The kind the save dialog answers: the one saveas_setselectedtype chose when the list offers
// it (or there is no list), else the list's first, else 0.
t_fourcc chosenType(const t_fourcc *typelist, short numtypes) {
    const t_fourcc selected = maxhost::dialogSettings().selectedType;
    if (selected && maxhost::typeInList(selected, typelist, numtypes))
        return selected;
    return (typelist && numtypes > 0) ? typelist[0] : 0;
}

// With saveas_autoextension on, a name with no extension gets the one of its kind.
void addExtension(std::string &file, t_fourcc type) {
    if (!maxhost::dialogSettings().autoExtension || file.find('.') != std::string::npos)
        return;
    const std::string ext = maxhost::extensionOfType(type);
    if (!ext.empty())
        file += "." + ext;
}

} // namespace

extern "C" {

void maxhost_set_dialog_sink(maxhost_dialog_fn fn, void *ctx) {
    state().sink = fn;
    state().ctx = ctx;
}

// NULL and the empty text cancel. Running out of memory is reported; the dialog that answer
// was meant for is then cancelled.
void maxhost_queue_dialog_answer(const char *answer) {
    try {
        if (answer && answer[0])
            state().answers.emplace_back(std::string(answer));
        else
            state().answers.emplace_back(std::nullopt);
    } catch (const std::bad_alloc &) {
        object_error(nullptr, "dialog: out of memory, answer \"%s\" is lost", answer ? answer : "");
    }
}

void maxhost_clear_dialog_answers(void) {
    state().answers.clear();
}

// The sink is told the default file name first (read from name, at most MAX_FILENAME_CHARS
// including the NUL). Then the next queued answer decides: none queued, or a cancel, answers
// 1. An answer naming a folder ("/dir/", or an existing folder) keeps the default file name.
// An answer that is not a path, or a file name that would not fit in MAX_FILENAME_CHARS, is
// reported and cancels: name is never written past MAX_FILENAME_CHARS. On 0, name holds the
// chosen file name, *vol the folder's path id and *type (when given) the type
// saveas_setselectedtype chose when typelist offers it, else the first of typelist, or 0.
// The prompt of saveas_promptset is used up by this dialog; the line the embedding program is
// told names the default file (as the script's "dialog:" line does), so the prompt, an aid to
// someone reading a screen, changes no answer.
short saveasdialog_extended(char *name, short *vol, t_fourcc *type, t_fourcc *typelist,
                            short numtypes) {
    if (!name || !vol)
        return 1;
    try {
        const std::string default_name(name, strnlen(name, MAX_FILENAME_CHARS - 1));
        const t_fourcc chosen = chosenType(typelist, numtypes);
        state().settings.savePrompt.clear();
        state().settings.selectedType = 0;
        maxhost::showDialog(default_name);
        std::optional<std::string> answer = maxhost::nextDialogAnswer();
        if (!answer)
            return 1;
        std::string folder, file;
        if (!maxhost::splitNamedPath(*answer, folder, file)) {
            object_error(nullptr, "dialog: \"%s\" is not a path, the save dialog is cancelled",
                         answer->c_str());
            return 1;
        }
        if (file.empty())
            file = default_name;
        addExtension(file, chosen);
        if (file.size() >= MAX_FILENAME_CHARS) {
            object_error(nullptr,
                         "dialog: file name of \"%s\" is too long, the save dialog is "
                         "cancelled",
                         answer->c_str());
            return 1;
        }
        const short id = maxhost::folderId(folder);
        if (id == 0) {
            object_error(nullptr,
                         "dialog: no path id left for \"%s\", the save dialog is "
                         "cancelled",
                         folder.c_str());
            return 1;
        }
        std::memcpy(name, file.c_str(), file.size() + 1);
        *vol = id;
        if (type)
            *type = chosen;
    } catch (const std::bad_alloc &) {
        object_error(nullptr, "dialog: out of memory, the save dialog is cancelled");
        return 1;
    }
    return 0;
}

} // extern "C"
