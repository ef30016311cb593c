// press, drag, release, hover, leave, wheel, key, drop: the gestures of a user on a UI box;
// picture and pixel: a box's painting as a file and a pixel of one; draw: a patch with its UI
// boxes as they are now.
#include "script/commands.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "draw/box_picture.h"
#include "draw/live_looks.h"
#include "draw/patch_svg.h"
#include "draw/picture_file.h"
#include "jpatcher_api.h"
#include "draw/patch_svg_command.h"
#include "max_keydefs.h"
#include "maxhost/ui_view.h"
#include "session/host_output.h"

namespace maxhost_tool {

namespace {

struct NamedValue {
    const char *name;
    long value;
};

const NamedValue kModifiers[] = {
    {"shift", eShiftKey},      {"command", eCommandKey}, {"cmd", eCommandKey},
    {"control", eControlKey},  {"ctrl", eControlKey},    {"alt", eAltKey},
    {"option", eAltKey},       {"capslock", eCapsLock},  {"right", eRightButton},
    {"middle", eMiddleButton}, {"repeat", eAutoRepeat},
};

// The modifier words from position `from` on.
long modifiers(const Command &c, std::size_t from) {
    long mask = 0;
    for (std::size_t i = from; i < c.argc(); ++i) {
        const std::string &word = c.arg(i).text;
        // A number is the platform's bits themselves (1 command, 2 shift, 4 control, 8 alt...).
        const t_atom a = c.atom(i);
        if (a.a_type == A_LONG) {
            mask |= static_cast<long>(atom_getlong(&a));
            continue;
        }
        const NamedValue *found = nullptr;
        for (const NamedValue &m : kModifiers)
            if (word == m.name)
                found = &m;
        if (!found)
            throw ScriptError("no modifier " + word +
                              " (shift, command, control, alt, capslock, right, middle, repeat)");
        mask |= found->value;
    }
    return mask;
}

double number(const Command &c, std::size_t i, const char *what) {
    const t_atom a = c.atom(i);
    if (a.a_type != A_LONG && a.a_type != A_FLOAT)
        throw ScriptError(std::string(what) + " must be a number, not " + c.arg(i).text);
    return atom_getfloat(&a);
}

using MouseMethod = void (*)(t_object *x, t_object *patcherview, t_pt pt, long modifiers);

// A box that is no UI object of the platform's kind (a built-in such as jsui) but has the
// mouse's methods gets them called directly, with no view, as a view would call them.
void directMouse(Command &c, t_object *box, const char *selector, double x, double y, long mods) {
    method m = object_getmethod(box, gensym(selector));
    if (!m)
        throw ScriptError(c.words[0].text + " " + c.arg(0).text + ": it takes no mouse (" +
                          selector + ")");
    const auto fn = reinterpret_cast<MouseMethod>(reinterpret_cast<void (*)()>(m));
    t_pt pt;
    pt.x = x;
    pt.y = y;
    fn(box, nullptr, pt, mods);
}

const char *mouseSelector(maxhost_gesture which) {
    switch (which) {
    case MAXHOST_GESTURE_PRESS: return "mousedown";
    case MAXHOST_GESTURE_DRAG: return "mousedrag";
    case MAXHOST_GESTURE_RELEASE: return "mouseup";
    default: return "mousemove";
    }
}

void gesture(Command &c, maxhost_gesture which, const char *usage) {
    c.expect(3, kAny, usage);
    t_object *box = c.box(0);
    const double x = number(c, 1, "x"), y = number(c, 2, "y");
    if (!class_is_ui(object_class(box))) {
        // As a view refuses a press on a UI box that ignores clicks.
        if (which == MAXHOST_GESTURE_PRESS && object_attr_getlong(box, gensym("ignoreclick")))
            throw ScriptError(c.words[0].text + " " + c.arg(0).text +
                              ": the box ignores clicks (ignoreclick 1)");
        directMouse(c, box, mouseSelector(which), x, y, modifiers(c, 3));
        return;
    }
    const char *problem = nullptr;
    if (maxhost_box_gesture(box, which, x, y, modifiers(c, 3), &problem) != MAX_ERR_NONE)
        throw ScriptError(c.words[0].text + " " + c.arg(0).text + ": " +
                          (problem ? problem : "refused"));
}

const NamedValue kKeys[] = {
    {"space", JKEY_SPACEBAR},
    {"esc", JKEY_ESC},
    {"return", JKEY_RETURN},
    {"enter", JKEY_ENTER},
    {"tab", JKEY_TAB},
    {"delete", JKEY_DELETE},
    {"backspace", JKEY_BACKSPACE},
    {"insert", JKEY_INSERT},
    {"up", JKEY_UPARROW},
    {"down", JKEY_DOWNARROW},
    {"left", JKEY_LEFTARROW},
    {"right", JKEY_RIGHTARROW},
    {"pageup", JKEY_PAGEUP},
    {"pagedown", JKEY_PAGEDOWN},
    {"home", JKEY_HOME},
    {"end", JKEY_END},
    {"f1", JKEY_F1},
    {"f2", JKEY_F2},
    {"f3", JKEY_F3},
    {"f4", JKEY_F4},
    {"f5", JKEY_F5},
    {"f6", JKEY_F6},
    {"f7", JKEY_F7},
    {"f8", JKEY_F8},
    {"f9", JKEY_F9},
    {"f10", JKEY_F10},
    {"f11", JKEY_F11},
    {"f12", JKEY_F12},
};

// The characters the named keys type; the others type none.
long typedBy(long keycode) {
    switch (keycode) {
    case JKEY_SPACEBAR: return ' ';
    case JKEY_RETURN: return '\r';
    case JKEY_TAB: return '\t';
    case JKEY_BACKSPACE: return '\b';
    case JKEY_DELETE: return 127;
    case JKEY_ESC: return 27;
    default: return 0;
    }
}

} // namespace

void commandPress(Command &c) {
    gesture(c, MAXHOST_GESTURE_PRESS, "press NAME X Y [MODIFIER...]");
}

void commandDrag(Command &c) {
    gesture(c, MAXHOST_GESTURE_DRAG, "drag NAME X Y [MODIFIER...]");
}

void commandRelease(Command &c) {
    gesture(c, MAXHOST_GESTURE_RELEASE, "release NAME X Y [MODIFIER...]");
}

void commandHover(Command &c) {
    gesture(c, MAXHOST_GESTURE_MOVE, "hover NAME X Y [MODIFIER...]");
}

void commandLeave(Command &c) {
    c.expect(1, 1, "leave NAME");
    const char *problem = nullptr;
    if (maxhost_box_gesture(c.box(0), MAXHOST_GESTURE_LEAVE, -1, -1, 0, &problem) != MAX_ERR_NONE)
        throw ScriptError("leave " + c.arg(0).text + ": " + (problem ? problem : "refused"));
}

void commandWheel(Command &c) {
    c.expect(5, kAny, "wheel NAME X Y DX DY [MODIFIER...]");
    t_object *box = c.box(0);
    const char *problem = nullptr;
    if (maxhost_box_wheel(box, number(c, 1, "x"), number(c, 2, "y"), modifiers(c, 5),
                          number(c, 3, "dx"), number(c, 4, "dy"), &problem) != MAX_ERR_NONE)
        throw ScriptError("wheel " + c.arg(0).text + ": " + (problem ? problem : "refused"));
}

// A key is one character (its code is the character, lowercase; shift or capslock types the
// uppercase one) or the name of a key that types none or a control character.
void commandKey(Command &c) {
    c.expect(2, kAny, "key NAME KEY [MODIFIER...]");
    t_object *box = c.box(0);
    const std::string &key = c.arg(1).text;
    const long mods = modifiers(c, 2);
    long keycode = 0, typed = 0;
    const NamedValue *named = nullptr;
    for (const NamedValue &k : kKeys)
        if (key == k.name)
            named = &k;
    if (named) {
        keycode = named->value;
        typed = typedBy(keycode);
    } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 0x21 &&
               static_cast<unsigned char>(key[0]) < 0x7f) {
        const int ch = static_cast<unsigned char>(key[0]);
        keycode = std::tolower(ch);
        typed = mods & (eShiftKey | eCapsLock) ? std::toupper(ch) : ch;
    } else {
        throw ScriptError("no key " + key +
                          " (one character, or space, return, tab, esc, "
                          "backspace, delete, up, down, left, right, home, end, f1 ... f12)");
    }
    // A box that is no UI object of the platform's kind (a built-in number box) gets its key
    // method called directly, as for the mouse.
    if (!class_is_ui(object_class(box))) {
        method m = object_getmethod(box, gensym("key"));
        if (!m)
            throw ScriptError("key " + c.arg(0).text + ": it takes no keys (key)");
        using KeyMethod = long (*)(t_object *, t_object *, long, long, long);
        reinterpret_cast<KeyMethod>(reinterpret_cast<void (*)()>(m))(box, nullptr, keycode, mods,
                                                                     typed);
        return;
    }
    const char *problem = nullptr;
    if (maxhost_box_key(box, keycode, mods, typed, &problem) != MAX_ERR_NONE)
        throw ScriptError("key " + c.arg(0).text + ": " + (problem ? problem : "refused"));
}

namespace {

bool isBuiltinUiBox(t_object *box) {
    const std::string maxclass = object_classname(box)->s_name;
    return maxclass == "toggle" || maxclass == "button" || maxclass == "slider" ||
           maxclass == "number" || maxclass == "flonum";
}

// A built-in UI box's picture: its look as a running patch's picture shows it, at the box's
// size; false with `problem` set when the file cannot be written.
bool writeBuiltinPicture(t_object *box, const std::string &path, std::string &problem) {
    const std::string maxclass = object_classname(box)->s_name;
    PatchBox b;
    b.id = "picture";
    b.maxclass = maxclass;
    b.has_rect = true;
    t_rect r = {0, 0, 100, 22};
    jbox_get_rect_for_view(box, nullptr, &r);
    b.rect = {0, 0, r.width, r.height};
    const LiveLooks live = [box](const PatchBox &shown, LiveLook &look) {
        return liveLookOf(box, shown.maxclass, look);
    };
    std::ostringstream svg;
    writeBoxSvg(b, svg, live);
    return writePictureFile(svg.str(), path, problem);
}

} // namespace

// A UI object paints itself; a built-in UI box (toggle, button, slider, number) is drawn with
// the look a running patch's picture gives it.
void commandPicture(Command &c) {
    c.expect(2, 2, "picture NAME FILE");
    std::string problem;
    t_object *box = c.box(0);
    const bool built_in = !maxhost_is_ui_box(box) && isBuiltinUiBox(box);
    if (!(built_in ? writeBuiltinPicture(box, c.arg(1).text, problem)
                   : writeBoxPicture(box, c.arg(1).text, problem)))
        throw ScriptError("picture " + c.arg(0).text + ": " + problem);
}

void commandPixel(Command &c) {
    c.expect(3, 3, "pixel FILE X Y");
    const double x = number(c, 1, "x"), y = number(c, 2, "y");
    int rgba[4];
    std::string problem;
    if (!pictureFilePixel(c.arg(0).text, static_cast<int>(x), static_cast<int>(y), rgba, problem))
        throw ScriptError("pixel " + c.arg(0).text + ": " + problem);
    printLine("pixel " + c.arg(0).text + " " + c.arg(1).text + " " + c.arg(2).text + ": " +
              std::to_string(rgba[0]) + " " + std::to_string(rgba[1]) + " " +
              std::to_string(rgba[2]) + " " + std::to_string(rgba[3]));
}

// The file goes by its absolute path, as a drop from the file browser hands it over.
void commandDrop(Command &c) {
    c.expect(2, 5, "drop NAME FILE [X Y] [alt]");
    t_object *box = c.box(0);
    std::size_t next = 2;
    double x = 0, y = 0;
    if (c.argc() >= 4) {
        x = number(c, 2, "x");
        y = number(c, 3, "y");
        next = 4;
    }
    bool alternate = false;
    if (next < c.argc()) {
        if (c.arg(next).text != "alt" || next + 1 != c.argc())
            throw ScriptError("usage: drop NAME FILE [X Y] [alt]");
        alternate = true;
    }
    std::error_code ignored;
    const std::string file = std::filesystem::absolute(c.arg(1).text, ignored).string();
    const char *problem = nullptr;
    if (maxhost_box_drop(box, file.c_str(), x, y, alternate ? 1 : 0, &problem) != MAX_ERR_NONE)
        throw ScriptError("drop " + c.arg(0).text + ": " + (problem ? problem : "refused"));
}

// The patch file as a picture, its UI boxes painted by the objects of this session that
// opening it made (found by their names: the box's varname, else its id), as they are now;
// toggles, sliders and number boxes show their objects' values.
void commandDraw(Command &c) {
    c.expect(2, 2, "draw PATCH FILE");
    HostSession &session = c.session;
    const PaintedBoxes painted = [&session](const PatchBox &box, double w, double h) {
        t_object *x = session.boxes.find(box.varname.empty() ? box.id : box.varname);
        return x ? boxPng(x, w, h) : std::string();
    };
    const LiveLooks live = [&session](const PatchBox &box, LiveLook &look) {
        t_object *x = session.boxes.find(box.varname.empty() ? box.id : box.varname);
        return liveLookOf(x, box.maxclass, look);
    };
    std::ostringstream unused, err;
    if (drawPatchCommand(c.arg(0).text, unused, err, DrawView(), c.arg(1).text, painted, live) !=
        0) {
        std::string text = err.str();
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        // Each problem on its own line, as --draw names them; the picture is written.
        const std::string prefix = "maxhost: ";
        std::string joined;
        std::size_t at = 0;
        while (at <= text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(at, end - at);
            if (line.compare(0, prefix.size(), prefix) == 0)
                line.erase(0, prefix.size());
            joined += (joined.empty() ? "" : "; ") + line;
            at = end + 1;
        }
        throw ScriptError("draw: " + joined);
    }
}

} // namespace maxhost_tool
