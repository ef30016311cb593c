// "thispatcher", Max's object that scripts the patcher it is in: "script" with newobject,
// newdefault, connect, disconnect, delete, send, sendbox, hide, show and size, each on boxes
// named by their scripting names ("varname"); "write PATH" saves the patcher as a patch file.
// Not done: the window messages (window size, flags, front, title bar), "path", "dirty" and
// the other messages of Max's thispatcher; each gets the host's refusal.
#include "builtins/builtin_classes.h"

#include "jpatcher_api.h"
#include "maxhost/host.h"

#include <string>

namespace maxhost_tool {

namespace {

struct t_thispatcher {
    t_object ob;
    void *outlet;
};

t_class *thispatcher_class = nullptr;

void *thispatcher_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_thispatcher *>(object_alloc(thispatcher_class));
    if (!x)
        return nullptr;
    warnUnsupportedAttributes(&x->ob, ac, av);
    x->outlet = outlet_new(x, nullptr);
    return x;
}

t_object *patcherOf(t_thispatcher *x) {
    t_object *patcher = nullptr;
    if (object_obex_lookup(x, gensym("#P"), &patcher) != MAX_ERR_NONE || !patcher)
        object_error(&x->ob, "is in no patcher");
    return patcher;
}

// The box of the scripting name atom `name` holds, or null with the error on the console.
t_object *namedBox(t_thispatcher *x, t_object *patcher, const char *what, const t_atom &name) {
    if (name.a_type != A_SYM) {
        object_error(&x->ob, "script %s: a box is named by a symbol", what);
        return nullptr;
    }
    auto *box = static_cast<t_object *>(object_method(patcher, gensym("getnamed"), name.a_w.w_sym));
    if (!box)
        object_error(&x->ob, "script %s: no box named %s", what, name.a_w.w_sym->s_name);
    return box;
}

// The message of atoms `from`.. as a selector and its arguments: a first number makes it an
// int, float or list, as a patch's message would be.
void sendAtoms(t_object *to, long ac, t_atom *av, bool toBox) {
    if (ac < 1)
        return;
    t_symbol *selector;
    if (av[0].a_type == A_SYM) {
        selector = av[0].a_w.w_sym;
        ++av;
        --ac;
    } else {
        selector = gensym(ac > 1 ? "list" : av[0].a_type == A_LONG ? "int" : "float");
    }
    if (toBox)
        object_method_typed(to, selector, ac, av, nullptr);
    else
        maxhost_send(to, 0, selector, ac, av);
}

void scriptOnBox(t_thispatcher *x, t_object *patcher, t_symbol *what, long ac, t_atom *av) {
    if (ac < 1) {
        object_error(&x->ob, "script %s: needs a box's scripting name", what->s_name);
        return;
    }
    t_object *box = namedBox(x, patcher, what->s_name, av[0]);
    if (!box)
        return;
    const std::string w = what->s_name;
    if (w == "send") {
        sendAtoms(jbox_get_object(box), ac - 1, av + 1, false);
    } else if (w == "sendbox") {
        sendAtoms(box, ac - 1, av + 1, true);
    } else if (w == "hide" || w == "show") {
        jbox_set_hidden(box, w == "hide");
        jpatcher_set_dirty(patcher, 1);
    } else if (w == "size") {
        if (ac < 3) {
            object_error(&x->ob, "script size: needs a width and a height");
            return;
        }
        t_size size{atom_getfloat(av + 1), atom_getfloat(av + 2)};
        jbox_set_patching_size(box, &size);
        jpatcher_set_dirty(patcher, 1);
    } else { // delete
        jpatcher_deleteobj(patcher, reinterpret_cast<t_jbox *>(box));
    }
}

void thispatcher_script(t_thispatcher *x, t_symbol *, long ac, t_atom *av) {
    if (ac < 1 || av[0].a_type != A_SYM) {
        object_error(&x->ob, "script: needs what to do (newobject, connect, delete...)");
        return;
    }
    t_object *patcher = patcherOf(x);
    if (!patcher)
        return;
    t_symbol *what = av[0].a_w.w_sym;
    const std::string w = what->s_name;
    if (w == "newobject" || w == "newdefault" || w == "connect" || w == "disconnect") {
        // The patcher's own scripting messages, which report their errors themselves.
        object_method_typed(patcher, what, ac - 1, av + 1, nullptr);
    } else if (w == "delete" || w == "send" || w == "sendbox" || w == "hide" || w == "show" ||
               w == "size") {
        scriptOnBox(x, patcher, what, ac - 1, av + 1);
    } else {
        object_error(&x->ob, "script: %s is not a scripting message this host knows", what->s_name);
    }
}

void thispatcher_write(t_thispatcher *x, t_symbol *path) {
    if (t_object *patcher = patcherOf(x))
        object_method(patcher, gensym("write"), path);
}

} // namespace

BuiltinClass builtinThispatcher() {
    // Patchers, boxes and patchlines are classes of their own: made with the built-ins, so
    // that their attributes are there before any session counts objects.
    maxhost_patching_init();
    return {
        {{"thispatcher", &thispatcher_class}},
        sizeof(t_thispatcher),
        thispatcher_new,
        nullptr,
        {{"script", thispatcher_script, kGimmeForms}, {"write", thispatcher_write, {A_DEFSYM}}}};
}

} // namespace maxhost_tool
