// dict, dialog, preset: the state a patch keeps outside its objects.
#include "script/commands.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "maxhost/host.h"
#include "maxhost/ui_view.h"
#include "session/dialog_answer.h"
#include "session/host_output.h"
#include "text/atom_text.h"
#include "text/json_dictionary.h"

namespace maxhost_tool {

namespace {

// getcwd fails with ERANGE when the path does not fit, so the buffer doubles (4096, 8192, 16384)
// until it does. Any other failure, such as a current folder that has been deleted, would repeat
// for ever and is thrown instead.
std::string currentFolder() {
    std::vector<char> buf(4096);
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE)
            throw ScriptError(std::string("cannot tell the current folder: ") +
                              std::strerror(errno));
        buf.resize(buf.size() * 2);
    }
    // Copies up to the terminator only, so the unused rest of the buffer is not part of the
    // result.
    return buf.data();
}

} // namespace

void commandDict(Command &c) {
    c.expect(2, kAny, "dict NAME JSON");
    const std::string &name = c.arg(0).text;
    if (name.empty())
        throw ScriptError("a dictionary name cannot be empty");
    // The JSON is the raw rest of the line, not its words.
    Json json;
    std::string error;
    // Starts right after the name in the line as it stands once variables are expanded. For dict d
    // {"a": 1} the parser gets {"a": 1} with a space before it, its quotes and spacing intact,
    // which splitting into words would have lost.
    if (!parseJsonObject(c.line.substr(c.arg(0).end), json, error))
        throw ScriptError("bad JSON: " + error);
    t_dictionary *d = dictionaryFromJson(json, error);
    if (!d)
        throw ScriptError(error);
    if (!c.session.dictionaries.define(name, d, error))
        throw ScriptError(error);
}

// The current folder is asked for with every path, an absolute one too, so a failure to tell it
// stops the line before an answer is queued. The bare cancel does not need it.
void commandDialog(Command &c) {
    c.expect(1, 1, "dialog PATH|cancel");
    const Word &answer = c.arg(0);
    // A quoted "cancel" is a file name; the bare word cancels.
    if (!answer.quoted && answer.text == "cancel")
        maxhost_queue_dialog_answer(nullptr);
    else
        maxhost_queue_dialog_answer(dialogAnswerPath(answer.text, currentFolder()).c_str());
}

// Unlike a dialog's answer, the text is passed on as written, with no folder applied to it.
void commandMenu(Command &c) {
    c.expect(1, 1, "menu ITEM|cancel");
    const Word &answer = c.arg(0);
    // As with dialog: a quoted "cancel" is an item's text; the bare word dismisses the menu.
    if (!answer.quoted && answer.text == "cancel")
        maxhost_queue_menu_answer(nullptr);
    else
        maxhost_queue_menu_answer(answer.text.c_str());
}

void commandPreset(Command &c) {
    c.expect(2, 2, "preset store|recall SLOT");
    const std::string &action = c.arg(0).text;
    const t_atom slot_atom = c.atom(1);
    // The slot's key is the text of the atom the word reads as, made the same way for store and
    // recall, so both must name the slot by a word that formats alike.
    const std::string slot = formatAtom(slot_atom, objectLabel);
    if (action == "store") {
        std::vector<t_object *> objects = c.session.boxes.objects();
        void *binbuf = maxhost_preset_store(objects.data(), static_cast<long>(objects.size()));
        if (!binbuf)
            throw ScriptError("the host made no preset store");
        // Stored before its lines are printed, so the slot is already filled if printing fails.
        // The loop below goes on reading the same binbuf.
        c.session.presets.store(slot, binbuf);
        const long lines = maxhost_binbuf_linecount(binbuf);
        for (long i = 0; i < lines; ++i) {
            long ac = 0;
            t_atom *av = nullptr;
            // A line that cannot be read is left out of the printout; the stored preset does not
            // change.
            if (maxhost_binbuf_line(binbuf, i, &ac, &av) == MAX_ERR_NONE)
                printLine(atomsLine("preset " + slot, ac, av));
        }
    } else if (action == "recall") {
        std::string stale_box;
        // Answers two things: null for an empty slot, and in stale_box the name of a freed box the
        // slot's lines still mention. Both are checked before the recall, so a slot with one stale
        // box is refused whole and no other box is changed.
        void *binbuf = c.session.presets.find(slot, &stale_box);
        if (!binbuf)
            throw ScriptError("nothing is stored in preset slot " + slot);
        if (!stale_box.empty())
            throw ScriptError("preset slot " + slot + " holds lines of the freed box " + stale_box);
        t_max_err err = maxhost_preset_recall(binbuf);
        if (err != MAX_ERR_NONE)
            throw ScriptError("recalling preset slot " + slot + " failed (error " +
                              std::to_string(err) + ")");
    } else {
        throw ScriptError("usage: preset store|recall SLOT");
    }
}

} // namespace maxhost_tool
