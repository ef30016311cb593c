// new, newbare, free, send, connect, disconnect: making boxes and patching them.
#include "script/commands.h"

#include "maxhost/host.h"
#include "patch/box_maker.h"
#include "text/atom_text.h"

namespace maxhost_tool {

namespace {

void makeScriptBox(Command &c, bool from_box) {
    c.expect(2, kAny, from_box ? "new NAME CLASS [ARG...]" : "newbare NAME CLASS [ARG...]");
    BoxRequest request;
    request.name = c.arg(0).text;
    checkBoxName(c.session.boxes, request.name);
    t_atom class_atom = c.atom(1);
    if (class_atom.a_type != A_SYM)
        throw ScriptError("a class name must be a symbol, not " + c.arg(1).text);
    request.classname = class_atom.a_w.w_sym;
    request.args = c.atoms(2);
    request.from_box = from_box;
    std::vector<std::string> unused; // a script box has no saved entries
    makePatchBox(c.session.boxes, request, unused);
}

// The patch cord's two ends, checked against the boxes' outlets and inlets so that the error
// says what is wrong rather than only that the host refused.
struct Cord {
    t_object *src;
    long outlet;
    t_object *dst;
    long inlet;
};

Cord readCord(Command &c, const char *usage) {
    c.expect(4, 4, usage);
    Cord cord{c.box(0), c.index(1, "OUTLET"), c.box(2), c.index(3, "INLET")};
    const long outlets = maxhost_outlet_count(cord.src);
    if (cord.outlet >= outlets)
        throw ScriptError(c.arg(0).text + " has no outlet " + std::to_string(cord.outlet) +
                          " (it has " + std::to_string(outlets) + ")");
    const long inlets = maxhost_inlet_count(cord.dst);
    if (cord.inlet >= inlets)
        throw ScriptError(c.arg(2).text + " has no inlet " + std::to_string(cord.inlet) +
                          " (it has " + std::to_string(inlets) + ")");
    return cord;
}

std::string cordText(Command &c) {
    return c.arg(0).text + " " + c.arg(1).text + " to " + c.arg(2).text + " " + c.arg(3).text;
}

} // namespace

void commandNew(Command &c) {
    makeScriptBox(c, true);
}

void commandNewbare(Command &c) {
    makeScriptBox(c, false);
}

void commandFree(Command &c) {
    c.expect(1, 1, "free NAME");
    t_object *x = c.box(0);
    c.session.presets.forgetObject(x, c.arg(0).text);
    c.session.boxes.free(c.arg(0).text);
}

void commandSend(Command &c) {
    c.expect(2, kAny, "send NAME SELECTOR [ATOM...]");
    t_object *x = c.box(0);
    // A message of up to kOnStack atoms is read onto the stack rather than into a new vector.
    constexpr std::size_t kOnStack = 32;
    t_atom local[kOnStack];
    std::vector<t_atom> spill;
    const std::size_t count = c.argc() - 1;
    t_atom *atoms = local;
    if (count > kOnStack) {
        spill.resize(count);
        atoms = spill.data();
    }
    for (std::size_t i = 0; i < count; ++i)
        atoms[i] = c.atom(i + 1);
    t_symbol *selector;
    t_atom *av = atoms;
    long ac = static_cast<long>(count);
    if (atoms[0].a_type == A_SYM) {
        selector = atoms[0].a_w.w_sym;
        ++av;
        --ac;
    } else if (ac == 1) {
        selector = gensym(atoms[0].a_type == A_LONG ? "int" : "float");
    } else {
        selector = gensym("list");
    }
    // A message the object does not take is reported by the host on the console; the line
    // itself has run, as a message sent in a patch would have.
    maxhost_send(x, 0, selector, ac, av);
}

void commandConnect(Command &c) {
    Cord cord = readCord(c, "connect A OUTLET B INLET");
    // A cord of the boxes' patcher (a patchline there); boxes of no patcher, or of two, are
    // joined all the same, as a plain cord.
    t_max_err err = maxhost_patcher_connect(cord.src, cord.outlet, cord.dst, cord.inlet, 0);
    if (err == MAX_ERR_INVALID_PTR)
        err = maxhost_connect(cord.src, cord.outlet, cord.dst, cord.inlet);
    if (err == MAX_ERR_DUPLICATE)
        throw ScriptError("there is a cord from " + cordText(c) + " already");
    if (err != MAX_ERR_NONE)
        throw ScriptError("cannot connect " + cordText(c) + " (error " + std::to_string(err) + ")");
}

void commandDisconnect(Command &c) {
    Cord cord = readCord(c, "disconnect A OUTLET B INLET");
    if (maxhost_patcher_disconnect(cord.src, cord.outlet, cord.dst, cord.inlet) != MAX_ERR_NONE &&
        maxhost_disconnect(cord.src, cord.outlet, cord.dst, cord.inlet) != MAX_ERR_NONE)
        throw ScriptError("no cord from " + cordText(c));
}

} // namespace maxhost_tool
