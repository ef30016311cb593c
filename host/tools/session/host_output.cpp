#include "session/host_output.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "ext.h"
#include "ext_dictobj.h"
#include "maxhost/host.h"
#include "maxhost/ui_view.h"
#include "session/output_buffer.h"
#include "text/atom_text.h"
#include "text/json_dictionary.h"

namespace maxhost_tool {

namespace {

// Whether a box name holds a byte that consoleText writes as an escape.
bool hasControlByte(const char *s) {
    for (; *s; ++s) {
        const auto c = static_cast<unsigned char>(*s);
        if ((c < 0x20 && c != '\t') || c == 0x7f)
            return true;
    }
    return false;
}

} // namespace

std::string objectLabel(t_object *x) {
    if (!x)
        return "NULL";
    // A name from a patch file may hold a line feed: it is written so that the line stays one.
    if (const char *name = maxhost_boxname(x))
        return consoleText(name);
    t_symbol *c = object_classname(x);
    return c ? consoleText(c->s_name) : "?";
}

void printLine(const std::string &line) {
    bufferLine(line);
}

std::string atomsLine(const std::string &prefix, long ac, const t_atom *av) {
    // The prefix names boxes and attributes as the script wrote them: kept to one line.
    std::string line = consoleText(prefix.c_str()) + ":";
    if (ac > 0)
        line += " " + formatAtoms(ac, av, objectLabel);
    return line;
}

std::string outletLine(t_object *owner, long outlet, t_symbol *selector, long ac,
                       const t_atom *av) {
    std::string line;
    appendOutletLine(line, owner, outlet, selector, ac, av);
    return line;
}

void appendOutletLine(std::string &line, t_object *owner, long outlet, t_symbol *selector, long ac,
                      const t_atom *av) {
    static t_symbol *const dictionary = gensym("dictionary");
    line += "out ";
    // An object with no box is named as an object atom would name it.
    if (const char *name = owner ? maxhost_boxname(owner) : nullptr) {
        // Most names hold no line break: appended as they are, without a copy.
        if (hasControlByte(name))
            line += consoleText(name);
        else
            line.append(name);
    } else {
        line += "<object ";
        line += objectLabel(owner);
        line += '>';
    }
    char number[24];
    line += ' ';
    line.append(number, std::to_chars(number, number + sizeof number, outlet).ptr);
    line += ": ";
    appendSymbol(line, selector ? selector->s_name : "");
    if (ac > 0) {
        line += ' ';
        appendAtoms(line, ac, av, objectLabel);
    }
    if (selector == dictionary && ac == 1 && av[0].a_type == A_SYM) {
        if (t_dictionary *d = dictobj_findregistered_retain(av[0].a_w.w_sym)) {
            line += " => " + compactJson(dictionaryToJson(d, objectLabel));
            dictobj_release(d);
        }
    }
}

std::string consoleLine(int level, t_object *x, const char *text) {
    static const char *const words[] = {"post", "warn", "error", "bug"};
    std::string line = level >= MAXHOST_POST && level <= MAXHOST_BUG ? words[level] : "post";
    if (const char *name = x ? maxhost_boxname(x) : nullptr)
        line += " " + consoleText(name);
    line += ": ";
    line += consoleText(text);
    return line;
}

void reportOutputFailure(const char *what) {
    flushOutput();
    std::fprintf(stderr, "maxhost: %s\n", consoleText(what).c_str());
}

namespace {

// The sinks are called from inside host and plug-in code: nothing may be thrown through it.
// A line that cannot be made (no memory) is reported as short as possible instead.
void consoleSink(void *, int level, t_object *x, const char *text) {
    try {
        printLine(consoleLine(level, x, text));
    } catch (...) {
        reportOutputFailure("a console line could not be printed");
    }
}

// The outlet line of a message of longs, floats and plain symbols from a box whose name holds
// no line break, written in one pass into `buf`: answers its end, or nullptr when the line
// takes appendOutletLine's general path (quoting, object atoms, a dictionary's JSON, a line
// longer than the buffer).
char *writePlainOutletLine(char *p, char *end, t_object *owner, long outlet, t_symbol *selector,
                           long ac, const t_atom *av) {
    static t_symbol *const dictionary = gensym("dictionary");
    const char *name = owner ? maxhost_boxname(owner) : nullptr;
    if (!name || !selector || selector == dictionary)
        return nullptr;
    std::memcpy(p, "out ", 4);
    p += 4;
    for (; *name; ++name) {
        const auto c = static_cast<unsigned char>(*name);
        if ((c < 0x20 && c != '\t') || c == 0x7f || p == end)
            return nullptr; // written with its escapes by the general path
        *p++ = *name;
    }
    if (end - p < kLongTextMax + 2)
        return nullptr;
    *p++ = ' ';
    p = std::to_chars(p, end, outlet).ptr;
    *p++ = ':';
    *p++ = ' ';
    if (!(p = writePlainSymbol(p, end, selector->s_name)))
        return nullptr;
    for (long i = 0; i < ac; ++i) {
        if (p == end)
            return nullptr;
        *p++ = ' ';
        if (!(p = writePlainAtom(p, end, av[i])))
            return nullptr;
    }
    return p;
}

void outletSink(void *, t_object *owner, long outlet, t_symbol *selector, long ac,
                const t_atom *av) {
    try {
        // Most lines are plain: written on the stack, then copied once into the output.
        char buf[512];
        if (const char *end =
                writePlainOutletLine(buf, buf + sizeof buf, owner, outlet, selector, ac, av)) {
            bufferLine(buf, static_cast<std::size_t>(end - buf));
            return;
        }
        // One string for every line, keeping its storage: printing allocates nothing.
        // One per thread: outlets may send from the scheduler's thread and from others.
        static thread_local std::string line;
        line.clear();
        appendOutletLine(line, owner, outlet, selector, ac, av);
        printLine(line);
    } catch (...) {
        reportOutputFailure("an outlet line could not be printed");
    }
}

void dialogSink(void *, const char *default_name) {
    try {
        printLine("dialog: " + consoleText(default_name));
    } catch (...) {
        reportOutputFailure("a dialog line could not be printed");
    }
}

void menuSink(void *, const char *items) {
    try {
        printLine("menu: " + consoleText(items));
    } catch (...) {
        reportOutputFailure("a menu line could not be printed");
    }
}

} // namespace

void installHostOutput() {
    maxhost_set_console_sink(consoleSink, nullptr);
    maxhost_set_outlet_sink(outletSink, nullptr);
    maxhost_set_dialog_sink(dialogSink, nullptr);
    maxhost_set_menu_sink(menuSink, nullptr);
}

void uninstallHostOutput() {
    maxhost_set_console_sink(nullptr, nullptr);
    maxhost_set_outlet_sink(nullptr, nullptr);
    maxhost_set_dialog_sink(nullptr, nullptr);
    maxhost_set_menu_sink(nullptr, nullptr);
}

} // namespace maxhost_tool
