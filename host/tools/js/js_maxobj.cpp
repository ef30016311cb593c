// Maxobj: a script's handle on one box. Its properties: maxclass, varname, patcher, valid,
// nextobject, rect (the box's patching_rect as left, top, right, bottom, when it has one),
// hidden, background, ignoreclick; varname, rect and those three may be set (box attributes);
// its methods: message(SELECTOR, ARGS...), getattr(NAME), setattr(NAME, VALUES...),
// understands(SELECTOR), and any other name sends the message of that name (box.bang(),
// box.int(3), box.set(1, 2)), as Max's Maxobj does.
#include <cstring>
#include <vector>

#include "js/js_api.h"
#include "js/js_class_names.h"
#include "js/js_patcher.h"
#include "js/js_values.h"
#include "maxhost/host.h"
#include "session/box_directory.h"

namespace maxhost_tool {

namespace {

// Lets a script reach a box through a proxy whose target stores the box's name and no pointer.
// Reads go to maxobjGet, which answers some keys from the box's attributes and the directory and
// turns others into functions carrying the same name; assignments go to maxobjSet. The name is
// looked up in the directory again at each use, so a handle may outlive its box and then finds
// nothing. Names are paths: the part through the last slash stands for the patcher, from which
// patcher and nextobject are worked out.
constexpr const char *kBoxNameProperty = MAXHOST_JS_HIDDEN("boxName");

std::string boxNameAt(duk_context *ctx, duk_idx_t idx) {
    duk_get_prop_string(ctx, idx, kBoxNameProperty);
    // The text is copied before the pop, since the engine may free its own string once it is off
    // the stack. A value without the property gives an empty name.
    std::string name = duk_is_string(ctx, -1) ? duk_get_string(ctx, -1) : "";
    duk_pop(ctx);
    return name;
}

// The box of the function being called (a method made by the get trap).
t_object *boxOfCurrentFunction(duk_context *ctx, const char *method) {
    duk_push_current_function(ctx);
    // Throws into the script when the box has gone since the method was read, so the callers use
    // the result with no null check.
    t_object *x = requireBox(ctx, -1, method);
    duk_pop(ctx);
    return x;
}

std::string selectorOfCurrentFunction(duk_context *ctx) {
    duk_push_current_function(ctx);
    duk_get_prop_string(ctx, -1, MAXHOST_JS_HIDDEN("selector"));
    std::string s = duk_safe_to_string(ctx, -1);
    duk_pop_2(ctx);
    return s;
}

// The selector is already settled here, so all the arguments from `from` on stay values:
// box.set(1, 2) sends set with two atoms, and box.bang() sends bang with none.
void sendToBox(duk_context *ctx, t_object *x, t_symbol *selector, duk_idx_t from) {
    std::vector<t_atom> atoms;
    appendArgumentAtoms(ctx, from, atoms);
    maxhost_send(x, 0, selector, static_cast<long>(atoms.size()), atoms.data());
}

duk_ret_t maxobjMessage(duk_context *ctx) {
    t_object *x = boxOfCurrentFunction(ctx, "message");
    // message("int", 3), or message("set", [1, 2]): the first value is the selector.
    std::vector<t_atom> atoms;
    appendArgumentAtoms(ctx, 0, atoms);
    long ac;
    const t_atom *av;
    t_symbol *s = messageOf(atoms, ac, av);
    maxhost_send(x, 0, s, ac, const_cast<t_atom *>(av));
    return 0;
}

duk_ret_t maxobjNamedMessage(duk_context *ctx) {
    t_object *x = boxOfCurrentFunction(ctx, "message");
    // The temporary string lives until the whole statement ends, long enough for gensym to intern
    // its text.
    sendToBox(ctx, x, gensym(selectorOfCurrentFunction(ctx).c_str()), 0);
    return 0;
}

// An attribute the box can't give reads as undefined, with no exception, while setattr throws for
// one it can't set.
duk_ret_t maxobjGetattr(duk_context *ctx) {
    t_object *x = boxOfCurrentFunction(ctx, "getattr");
    long ac = 0;
    t_atom *av = nullptr;
    if (object_attr_getvalueof(x, gensym(duk_safe_to_string(ctx, 0)), &ac, &av) != MAX_ERR_NONE)
        return 0;
    // One value comes back plain; several, or none at all, come back as an array.
    if (ac == 1)
        pushAtom(ctx, av[0]);
    else
        pushAtomArray(ctx, ac, av);
    // The attribute call allocated the atoms and the caller owns them; they are freed only after
    // their values are on the engine's stack.
    sysmem_freeptr(av);
    return 1;
}

duk_ret_t maxobjSetattr(duk_context *ctx) {
    t_object *x = boxOfCurrentFunction(ctx, "setattr");
    t_symbol *name = gensym(duk_safe_to_string(ctx, 0));
    std::vector<t_atom> atoms;
    appendArgumentAtoms(ctx, 1, atoms);
    if (object_attr_setvalueof(x, name, static_cast<long>(atoms.size()), atoms.data()) !=
        MAX_ERR_NONE)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Maxobj.setattr: no attribute %s",
                                name->s_name);
    return 0;
}

duk_ret_t maxobjUnderstands(duk_context *ctx) {
    t_object *x = boxOfCurrentFunction(ctx, "understands");
    // Tells whether the box has a method bound to that very name; nothing is sent to it.
    duk_push_boolean(ctx, object_getmethod(x, gensym(duk_safe_to_string(ctx, 0))) != nullptr);
    return 1;
}

duk_ret_t maxobjToString(duk_context *ctx) {
    // Reads only the name the function carries, so a handle on a deleted box can still be printed.
    duk_push_current_function(ctx);
    const std::string name = boxNameAt(ctx, -1);
    duk_push_sprintf(ctx, "[Maxobj %s]", name.c_str());
    return 1;
}

// Pushes a function bound to the box of the Maxobj's target at idx.
void pushBoxFunction(duk_context *ctx, duk_idx_t target, duk_c_function fn, duk_idx_t nargs,
                     const char *selector = nullptr) {
    // The function gets a copy of the name, so it works when the script keeps it and calls it
    // later, detached from the Maxobj. The box is then looked up at the call, not at the read.
    const std::string name = boxNameAt(ctx, target);
    duk_push_c_function(ctx, fn, nargs);
    duk_push_string(ctx, name.c_str());
    duk_put_prop_string(ctx, -2, kBoxNameProperty);
    if (selector) {
        duk_push_string(ctx, selector);
        duk_put_prop_string(ctx, -2, MAXHOST_JS_HIDDEN("selector"));
    }
}

// The slash is kept: "a/b/c" gives "a/b/", and a name with no slash gives an empty prefix.
std::string prefixOf(const std::string &name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

// get(target, key, receiver)
duk_ret_t maxobjGet(duk_context *ctx) {
    // Symbol keys read as undefined; they name no message, and the engine may ask for them by
    // itself.
    if (duk_is_symbol(ctx, 1))
        return 0;
    const std::string key = duk_safe_to_string(ctx, 1);
    const std::string name = boxNameAt(ctx, 0);
    t_object *x = directoryFind(name);
    if (key == "valid") {
        duk_push_boolean(ctx, x != nullptr);
        return 1;
    }
    // Answered here because the last branch would otherwise make them messages, and turning a
    // Maxobj into text would send one to the box.
    if (key == "toString" || key == "valueOf") {
        pushBoxFunction(ctx, 0, maxobjToString, 0);
        return 1;
    }
    // Left undefined, as a function here would be taken for a real one: JSON.stringify, for
    // example, calls any toJSON it finds, which would send the box a message.
    if (key == "toJSON" || key == "constructor" || key == "then")
        return 0;
    // Handed out before the check for a deleted box: requireBox reads "message" from a Maxobj to
    // learn its name, and must be able to do so when the box is gone to report that itself.
    if (key == "message" || key == "getattr" || key == "setattr" || key == "understands") {
        const duk_c_function fn = key == "message"   ? maxobjMessage
                                  : key == "getattr" ? maxobjGetattr
                                  : key == "setattr" ? maxobjSetattr
                                                     : maxobjUnderstands;
        pushBoxFunction(ctx, 0, fn, DUK_VARARGS);
        return 1;
    }
    if (!x)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Maxobj.%s: the box %s has been deleted",
                                key.c_str(), name.c_str());
    const std::string prefix = prefixOf(name);
    if (key == "maxclass") {
        duk_push_string(ctx, object_classname(x)->s_name);
    } else if (key == "varname") {
        const std::string varname = boxVarname(x);
        // A box with no varname shows its own name without the patcher's part: "a/b" with prefix
        // "a/" reads as "b".
        duk_push_string(ctx, varname.empty() ? name.c_str() + prefix.size() : varname.c_str());
    } else if (key == "hidden" || key == "background" || key == "ignoreclick") {
        long ac = 0;
        t_atom *av = nullptr;
        const bool has = object_attr_getvalueof(x, gensym(key.c_str()), &ac, &av) == MAX_ERR_NONE;
        // These flags read as numbers, and as 0 when the box lacks the attribute or it holds no
        // value.
        duk_push_int(ctx, has && ac > 0 ? static_cast<duk_int_t>(atom_getlong(av)) : 0);
        if (av)
            sysmem_freeptr(av);
    } else if (key == "patcher") {
        pushPatcher(ctx, prefix);
    } else if (key == "nextobject") {
        // The order is that of the directory's list, cut down to this patcher. The last box has no
        // next one and gives undefined.
        const std::vector<std::string> names = patcherBoxNames(prefix);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) {
                if (i + 1 >= names.size())
                    return 0;
                pushMaxobj(ctx, names[i + 1]);
                return 1;
            }
        return 0;
    } else if (key == "rect") {
        long ac = 0;
        t_atom *av = nullptr;
        if (object_attr_getvalueof(x, gensym("patching_rect"), &ac, &av) != MAX_ERR_NONE || ac != 4)
            return 0;
        const double l = atom_getfloat(av), t = atom_getfloat(av + 1);
        t_atom rect[4];
        atom_setfloat(&rect[0], l);
        atom_setfloat(&rect[1], t);
        // The attribute holds left, top, width and height, so the far edges are sums: 10, 20, 50,
        // 22 reads as 10, 20, 60, 42.
        atom_setfloat(&rect[2], l + atom_getfloat(av + 2));
        atom_setfloat(&rect[3], t + atom_getfloat(av + 3));
        sysmem_freeptr(av);
        pushAtomArray(ctx, 4, rect);
    } else {
        // Any key not handled above becomes a message, so a misspelt property reads as a function
        // and raises no error.
        pushBoxFunction(ctx, 0, maxobjNamedMessage, DUK_VARARGS, key.c_str());
    }
    return 1;
}

// set(target, key, value, receiver): the box attributes a Maxobj shows as properties.
duk_ret_t maxobjSet(duk_context *ctx) {
    const std::string key = duk_safe_to_string(ctx, 1);
    const std::string name = boxNameAt(ctx, 0);
    t_object *x = directoryFind(name);
    if (!x)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Maxobj.%s: the box %s has been deleted",
                                key.c_str(), name.c_str());
    std::vector<t_atom> atoms;
    // An array is spread into its atoms, so rect = [10, 20, 60, 42] arrives as four. A rect of any
    // other length matches no branch below and ends in the TypeError.
    appendAtoms(ctx, 2, atoms);
    const char *attribute = nullptr;
    if (key == "varname" || key == "hidden" || key == "background" || key == "ignoreclick") {
        attribute = key.c_str();
    } else if (key == "rect" && atoms.size() == 4) {
        // left, top, right, bottom as the box's place and size.
        const double l = atom_getfloat(&atoms[0]), t = atom_getfloat(&atoms[1]);
        // The reverse of the sums in maxobjGet: 10, 20, 60, 42 is stored as 10, 20, 50, 22. The
        // left and top atoms are already in place.
        atom_setfloat(&atoms[2], atom_getfloat(&atoms[2]) - l);
        atom_setfloat(&atoms[3], atom_getfloat(&atoms[3]) - t);
        attribute = "patching_rect";
    }
    if (!attribute)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR,
                                "Maxobj.%s cannot be set; use setattr for an attribute",
                                key.c_str());
    if (object_attr_setvalueof(x, gensym(attribute), static_cast<long>(atoms.size()),
                               atoms.data()) != MAX_ERR_NONE)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Maxobj.%s: the box refused the value",
                                key.c_str());
    // A set trap must return a true value, or the assignment throws in strict mode.
    duk_push_true(ctx);
    return 1;
}

} // namespace

void pushMaxobj(duk_context *ctx, const std::string &box_name) {
    duk_push_object(ctx); // the target: only the box's name
    duk_push_string(ctx, box_name.c_str());
    duk_put_prop_string(ctx, -2, kBoxNameProperty);
    markInstance(ctx, -1, kMaxobjClassKey);
    duk_push_object(ctx);
    duk_push_c_function(ctx, maxobjGet, 3);
    duk_put_prop_string(ctx, -2, "get");
    duk_push_c_function(ctx, maxobjSet, 4);
    duk_put_prop_string(ctx, -2, "set");
    // Takes the target and the handler off the stack and leaves the proxy in their place, so the
    // caller finds one new value on top. The handler must be pushed last.
    duk_push_proxy(ctx, 0);
}

t_object *requireBox(duk_context *ctx, duk_idx_t idx, const char *method) {
    // A negative index counts from the top and would mean another value after a push, so it is
    // made absolute first.
    idx = duk_normalize_index(ctx, idx);
    // A Maxobj is a proxy, whose target a script never sees: its name is read from the
    // "message" method its get trap makes, which carries it.
    std::string name;
    // Box methods come in as functions and carry the name themselves; anything else must be an
    // object whose "message" does. Other values leave the name empty and end in the TypeError.
    if (duk_is_function(ctx, idx)) {
        name = boxNameAt(ctx, idx);
    } else if (duk_is_object(ctx, idx)) {
        duk_get_prop_string(ctx, idx, "message"); // a function carrying the box's name
        if (duk_is_function(ctx, -1))
            name = boxNameAt(ctx, -1);
        duk_pop(ctx);
    }
    t_object *x = name.empty() ? nullptr : directoryFind(name);
    if (!x)
        MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR, "%s: not a box that is there", method);
    return x;
}

std::string boxVarname(t_object *x) {
    long ac = 0;
    t_atom *av = nullptr;
    std::string varname;
    // Only a symbol counts as a varname; a missing attribute, an empty one or a number leaves the
    // result empty, which maxobjGet takes as having none.
    if (object_attr_getvalueof(x, gensym("varname"), &ac, &av) == MAX_ERR_NONE && ac > 0 &&
        av[0].a_type == A_SYM)
        varname = av[0].a_w.w_sym->s_name;
    if (av)
        sysmem_freeptr(av);
    return varname;
}

std::string boxNameOf(t_object *x) {
    const char *name = x ? maxhost_boxname(x) : nullptr;
    return name ? name : "";
}

std::vector<std::string> patcherBoxNames(const std::string &prefix) {
    std::vector<std::string> names;
    for (t_object *x : directoryObjects()) {
        const std::string name = boxNameOf(x);
        // The name must start with the prefix and have no slash after it, which keeps out boxes in
        // nested patchers: for "a/", "a/b" is taken and "a/b/c" is not.
        if (name.compare(0, prefix.size(), prefix) == 0 &&
            name.find('/', prefix.size()) == std::string::npos)
            names.push_back(name);
    }
    return names;
}

} // namespace maxhost_tool
