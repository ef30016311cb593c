// What the file dialogs share: the queue of answers the embedding program fills, the line it is
// told when a dialog opens, and the settings the older calls make for the next dialog.
#pragma once

#include "max_types.h"

#include <optional>
#include <string>

namespace maxhost {

// The next queued answer; nullopt when it cancels or none is queued.
std::optional<std::string> nextDialogAnswer();

// Tells the embedding program that a dialog opens, with its text (a default name, a prompt).
void showDialog(const std::string &text);

// Set by the older calls, each for the dialog that follows it (then cleared), except
// autoExtension, which stays until changed.
struct DialogSettings {
    std::string openPrompt; // open_promptset: shown by the next open dialog
    std::string savePrompt; // saveas_promptset: kept for the next save dialog
    bool autoExtension = false;
    t_fourcc selectedType = 0;
};
DialogSettings &dialogSettings();

} // namespace maxhost
