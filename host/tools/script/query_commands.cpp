// getvalueof, setvalueof, assist, attr, attrattr, outlets: asking an object what the pattr
// system, the patcher's assistance and the inspector would ask.
#include "script/commands.h"

#include <cstring>

#include "maxhost/host.h"
#include "session/host_output.h"
#include "text/atom_text.h"

namespace maxhost_tool {

namespace {

// object_method answers with a pointer-sized value; for these methods it holds an error code, not
// an address. The cast goes through an integer of pointer width first, since a pointer cannot be
// narrowed directly.
t_max_err asError(void *result) {
    return static_cast<t_max_err>(reinterpret_cast<t_ptr_int>(result));
}

// Called before object_method, so that a missing method ends the line with its own message and is
// not mistaken for an answer of the method. The message takes the box's name from the first word,
// so x must be the box that word names.
void needMethod(Command &c, t_object *x, const char *name) {
    if (!object_getmethod(x, gensym(name)))
        throw ScriptError(c.arg(0).text + " has no " + name + " method");
}

// Frees a host atom array however the line ends.
struct HostAtoms {
    // Both start empty: a call that fails before it makes an array leaves av null, and the
    // destructor then frees nothing.
    long ac = 0;
    t_atom *av = nullptr;
    ~HostAtoms() {
        if (av)
            sysmem_freeptr(av);
    }
};

// Reads an attribute of x (an object, or an attribute object for attribute-attributes).
void printAttribute(t_object *x, t_symbol *attr, const std::string &owner_text,
                    const std::string &prefix) {
    // Looked up first, so that a name the object lacks is told apart from an attribute that exists
    // but cannot be read.
    if (!object_attr_get(x, attr))
        throw ScriptError(owner_text + " has no attribute " + attr->s_name);
    // A count of 0 and a null pointer ask the attribute to allocate the array itself; it is then
    // ours to free, also when the error below is thrown.
    HostAtoms value;
    t_max_err err = object_attr_getvalueof(x, attr, &value.ac, &value.av);
    if (err != MAX_ERR_NONE)
        throw ScriptError("cannot read attribute " + std::string(attr->s_name) + " of " +
                          owner_text + " (error " + std::to_string(err) + ")");
    printLine(atomsLine(prefix, value.ac, value.av));
}

} // namespace

void commandGetvalueof(Command &c) {
    c.expect(1, 1, "getvalueof NAME");
    t_object *x = c.box(0);
    needMethod(c, x, "getvalueof");
    HostAtoms value; // the array the object hands out is the caller's
    // The method gets the addresses of the count and the pointer and fills in both. They are read
    // only after the error check.
    t_max_err err = asError(object_method(x, gensym("getvalueof"), &value.ac, &value.av));
    if (err != MAX_ERR_NONE)
        throw ScriptError("getvalueof of " + c.arg(0).text + " answered error " +
                          std::to_string(err));
    printLine(atomsLine("getvalueof " + c.arg(0).text, value.ac, value.av));
}

void commandSetvalueof(Command &c) {
    c.expect(1, kAny, "setvalueof NAME [ATOM...]");
    t_object *x = c.box(0);
    needMethod(c, x, "setvalueof");
    // The words after the name become the value. With the name alone the list is empty, and the
    // method is still called, with a count of 0.
    std::vector<t_atom> atoms = c.atoms(1);
    t_max_err err = asError(
        object_method(x, gensym("setvalueof"), static_cast<long>(atoms.size()), atoms.data()));
    if (err != MAX_ERR_NONE)
        throw ScriptError("setvalueof of " + c.arg(0).text + " answered error " +
                          std::to_string(err));
}

void commandAssist(Command &c) {
    c.expect(3, 3, "assist NAME inlet|outlet INDEX");
    t_object *x = c.box(0);
    const std::string &side = c.arg(1).text;
    if (side != "inlet" && side != "outlet")
        throw ScriptError("usage: assist NAME inlet|outlet INDEX");
    const bool inlet = side == "inlet";
    const long index = c.index(2, "INDEX");
    // Max only asks about an inlet or outlet the box has.
    const long count = inlet ? maxhost_inlet_count(x) : maxhost_outlet_count(x);
    // Indexes count from 0: a box with 2 inlets takes 0 and 1, and index 2 is refused with "it has
    // 2".
    if (index >= count)
        throw ScriptError(c.arg(0).text + " has no " + side + " " + std::to_string(index) +
                          " (it has " + std::to_string(count) + ")");
    needMethod(c, x, "assist");
    char text[512];
    // Cleared first, so a method that writes nothing gives an empty description and not leftover
    // stack bytes.
    std::memset(text, 0, sizeof text);
    // The method's box argument is null here. The side, the index and the buffer follow, and the
    // method answers by writing its text into the buffer.
    object_method(x, gensym("assist"), static_cast<void *>(nullptr),
                  static_cast<long>(inlet ? ASSIST_INLET : ASSIST_OUTLET), index, text);
    // Ends the string even when the method has filled the buffer up to its last byte without a
    // terminator.
    text[sizeof text - 1] = '\0';
    printLine("assist " + consoleText(c.arg(0).text.c_str()) + " " + side + " " +
              std::to_string(index) + ": " + consoleText(text));
}

void commandAttr(Command &c) {
    c.expect(2, 2, "attr NAME ATTR");
    t_object *x = c.box(0);
    printAttribute(x, gensym(c.arg(1).text.c_str()), c.arg(0).text,
                   "attr " + c.arg(0).text + " " + c.arg(1).text);
}

// An attribute is itself an object with attributes, so this takes two steps: find ATTR on the box,
// then read ATTRATTR from what was found through the same printAttribute that attr uses. The owner
// text names both, so an error reads "attribute ATTR of NAME has no attribute ATTRATTR".
void commandAttrattr(Command &c) {
    c.expect(3, 3, "attrattr NAME ATTR ATTRATTR");
    t_object *x = c.box(0);
    auto *attr = static_cast<t_object *>(object_attr_get(x, gensym(c.arg(1).text.c_str())));
    if (!attr)
        throw ScriptError(c.arg(0).text + " has no attribute " + c.arg(1).text);
    printAttribute(attr, gensym(c.arg(2).text.c_str()),
                   "attribute " + c.arg(1).text + " of " + c.arg(0).text,
                   "attrattr " + c.arg(0).text + " " + c.arg(1).text + " " + c.arg(2).text);
}

void commandOutlets(Command &c) {
    c.expect(1, 1, "outlets NAME");
    t_object *x = c.box(0);
    printLine("outlets " + consoleText(c.arg(0).text.c_str()) + ": " +
              std::to_string(maxhost_outlet_count(x)));
}

} // namespace maxhost_tool
