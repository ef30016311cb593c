/*
 * Finds the function that runs a command from its name, and reads that command's arguments for it.
 * findCommand searches one fixed table; the function it answers is then handed a Command holding
 * the line's words. Reading a single argument does not check that its position exists, so a
 * command calls expect first. Failures are thrown as ScriptError. Atoms read from unquoted words
 * are stored in `kept`, when there is one, so that the inline atom() can skip readAtom when the
 * same word comes round again.
 */
#include "script/commands.h"

#include <cstring>
#include <string_view>

#include "text/atom_text.h"

namespace maxhost_tool {

namespace {

struct Entry {
    std::string_view name; // its length is compared first, not its text
    CommandFn fn;
};

// A command can be found by name only once it has a row here. No name may be empty, as findCommand
// reads its first letter.
const Entry kCommands[] = {
    {"new", commandNew},
    {"newbare", commandNewbare},
    {"free", commandFree},
    {"send", commandSend},
    {"connect", commandConnect},
    {"disconnect", commandDisconnect},
    {"open", commandOpen},
    {"click", commandClick},
    {"dict", commandDict},
    {"dialog", commandDialog},
    {"menu", commandMenu},
    {"preset", commandPreset},
    {"getvalueof", commandGetvalueof},
    {"setvalueof", commandSetvalueof},
    {"assist", commandAssist},
    {"attr", commandAttr},
    {"attrattr", commandAttrattr},
    {"outlets", commandOutlets},
    {"setenv", commandSetenv},
    {"unsetenv", commandUnsetenv},
    {"tempfolder", commandTempfolder},
    {"cat", commandCat},
    {"echo", commandEcho},
    {"wait", commandWait},
    {"now", commandNow},
    {"dsp", commandDsp},
    {"probe", commandProbe},
    {"samples", commandSamples},
    {"record", commandRecord},
    {"jstimelimit", commandJstimelimit},
    // the gestures on UI boxes, and their pictures
    {"press", commandPress},
    {"drag", commandDrag},
    {"release", commandRelease},
    {"hover", commandHover},
    {"leave", commandLeave},
    {"wheel", commandWheel},
    {"key", commandKey},
    {"picture", commandPicture},
    {"pixel", commandPixel},
    {"drop", commandDrop},
    {"draw", commandDraw},
};

} // namespace

CommandFn findCommand(const std::string &name) {
    // Compared in place: the names are a few letters, and most differ in length or first one.
    const std::size_t size = name.size();
    const char *const text = name.data();
    for (const Entry &e : kCommands) {
        // An empty name differs in length from each entry, so the first letters are compared only
        // where both exist.
        if (e.name.size() != size || e.name[0] != text[0])
            continue;
        // Starts at 1 as the first letter is known to match. "draw" against "drag" stops with i at
        // 3, short of size 4, and the search moves on to the next entry.
        std::size_t i = 1;
        while (i < size && e.name[i] == text[i])
            ++i;
        if (i == size)
            return e.fn;
    }
    return nullptr;
}

// Both bounds are inclusive. With kAny, the largest size_t, as max, the upper test cannot fail.
void Command::expect(std::size_t min, std::size_t max, const char *usage) const {
    if (argc() < min || argc() > max)
        throw ScriptError(std::string("usage: ") + usage);
}

t_atom Command::readAtom(std::size_t i) const {
    static_assert(sizeof(t_atom_long) >= 8, "a long atom must hold 64 bits");
    const Word &word = arg(i);
    WordAtom *slot = nullptr;
    // Symbols live as long as the host, so a kept symbol atom stays valid.
    if (kept && !word.quoted) {
        // The slot's address is taken after the resize, which may move the elements.
        if (kept->size() <= i)
            kept->resize(i + 1);
        slot = &(*kept)[i];
    }
    WordValue v;
    std::string error;
    if (!readWord(word, v, error))
        throw ScriptError(error);
    t_atom a;
    switch (v.kind) {
    case WordValue::Kind::Long: atom_setlong(&a, static_cast<t_atom_long>(v.long_value)); break;
    case WordValue::Kind::Float: atom_setfloat(&a, v.float_value); break;
    case WordValue::Kind::Symbol: atom_setsym(&a, gensym(word.text.c_str())); break;
    }
    // Reached only when the word was read without error, so a bad word is never stored and throws
    // again on its next reading. The version is what atom() compares before it reuses the atom.
    if (slot) {
        slot->version = word.version;
        slot->atom = a;
    }
    return a;
}

std::vector<t_atom> Command::atoms(std::size_t from) const {
    std::vector<t_atom> out;
    // The sizes are unsigned: with 2 arguments and from = 3 the subtraction would wrap to a huge
    // number, so that case reserves nothing.
    out.reserve(argc() > from ? argc() - from : 0); // one allocation, not one per doubling
    for (std::size_t i = from; i < argc(); ++i)
        out.push_back(atom(i));
    return out;
}

// Looks up the word's raw text on each call; unlike an atom, the pointer is not kept for a later
// line.
t_object *Command::box(std::size_t i) const {
    t_object *x = session.boxes.find(arg(i).text);
    if (!x)
        throw ScriptError("no box named " + formatSymbol(arg(i).text.c_str()));
    return x;
}

long Command::index(std::size_t i, const char *what) const {
    t_atom a = atom(i);
    // The type is tested first because w_long means nothing in a float or symbol atom; a float is
    // refused even when it is whole.
    if (a.a_type != A_LONG || a.a_w.w_long < 0)
        throw ScriptError(std::string(what) + " must be an integer from 0, not " + arg(i).text);
    return static_cast<long>(a.a_w.w_long);
}

} // namespace maxhost_tool
