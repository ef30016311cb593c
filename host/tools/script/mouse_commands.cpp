// press, drag, release, hover BOX X Y [MODIFIERS]: the mouse on a box, at (X, Y) in the box's
// own pixels, as a click or drag in a locked patch gives it to a UI box: its "mousedown",
// "mousedrag", "mouseup" and "mousemove" methods (a box without one refuses the line).
// MODIFIERS: the platform's bits (1 command, 2 shift, 4 control, 8 alt, 256 caps lock).
#include "script/commands.h"

#include "jpatcher_api.h"

namespace maxhost_tool {

namespace {

using MouseMethod = void (*)(t_object *x, t_object *patcherview, t_pt pt, long modifiers);

void mouse(Command &c, const char *selector, const char *usage) {
    c.expect(3, 4, usage);
    t_object *x = c.box(0);
    double place[2];
    for (std::size_t i = 0; i < 2; ++i) {
        const t_atom a = c.atom(i + 1);
        if (a.a_type != A_LONG && a.a_type != A_FLOAT)
            throw ScriptError(std::string("usage: ") + usage);
        place[i] = atom_getfloat(&a);
    }
    const long modifiers = c.argc() > 3 ? c.index(3, "MODIFIERS") : 0;
    method m = object_getmethod(x, gensym(selector));
    if (!m)
        throw ScriptError(c.arg(0).text + " takes no mouse (" + selector + ")");
    // The method has the mouse's own form, not the message form that object_method passes:
    // it is called as a patcher view calls it, with the point by value.
    const auto fn = reinterpret_cast<MouseMethod>(reinterpret_cast<void (*)()>(m));
    t_pt pt;
    pt.x = place[0];
    pt.y = place[1];
    fn(x, nullptr, pt, modifiers);
}

} // namespace

void commandPress(Command &c) {
    mouse(c, "mousedown", "press BOX X Y [MODIFIERS]");
}
void commandDrag(Command &c) {
    mouse(c, "mousedrag", "drag BOX X Y [MODIFIERS]");
}
void commandRelease(Command &c) {
    mouse(c, "mouseup", "release BOX X Y [MODIFIERS]");
}
void commandHover(Command &c) {
    mouse(c, "mousemove", "hover BOX X Y [MODIFIERS]");
}

} // namespace maxhost_tool
