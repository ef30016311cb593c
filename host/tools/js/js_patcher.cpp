// Patcher: this.patcher, the patcher of the script's box, and max.frontpatcher (the top one).
// Methods: newdefault(LEFT, TOP, CLASS, ARGS...) and newobject(CLASS, ...) make a box and give
// its Maxobj; connect/hiddenconnect(A, OUTLET, B, INLET), disconnect(...), remove(OBJ),
// getnamed(NAME), apply(FN), applydeep(FN); properties count, firstobject, box (the
// subpatcher's box in its parent; null at the top), parentpatcher, name.
// Chosen: a new box is named "obj-N", the first N free; newobject takes the old form
// newobject("newobj", LEFT, TOP, WIDTH, FONT, CLASS, ARGS...) and, for any other class, the
// class made with no arguments (the numbers after it are the box's place and size, which a
// headless host has no use for). A box whose script is running (the caller's own, or one that
// sent the message now being handled) cannot be removed: its code would go on in freed memory.
#include <string>
#include <vector>

#include "js/js_api.h"
#include "js/js_box.h"
#include "js/js_class_names.h"
#include "js/js_instance.h"
#include "js/js_patcher.h"
#include "js/js_values.h"
#include "maxhost/host.h"
#include "patch/box_maker.h"
#include "session/box_directory.h"
#include "session/host_session.h"

namespace maxhost_tool {

namespace {

constexpr const char *kPrefixProperty = MAXHOST_JS_HIDDEN("prefix");

std::string thisPrefix(duk_context *ctx, const char *method) {
    requireThisInstance(ctx, kPatcherClassKey, method);
    duk_push_this(ctx);
    duk_get_prop_string(ctx, -1, kPrefixProperty);
    std::string prefix = duk_safe_to_string(ctx, -1);
    duk_pop_2(ctx);
    return prefix;
}

HostSession &requireSession(duk_context *ctx, const char *method) {
    HostSession *session = currentHostSession();
    if (!session)
        MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Patcher.%s: no patch is running", method);
    return *session;
}

std::string freeBoxName(HostSession &session, const std::string &prefix) {
    for (long n = 1;; ++n) {
        std::string name = prefix + "obj-" + std::to_string(n);
        if (!session.boxes.find(name))
            return name;
    }
}

// Makes CLASS with the atoms; pushes its Maxobj.
duk_ret_t makeBox(duk_context *ctx, const char *method, const std::string &prefix,
                  t_symbol *classname, std::vector<t_atom> args) {
    HostSession &session = requireSession(ctx, method);
    BoxRequest request;
    request.name = freeBoxName(session, prefix);
    request.classname = classname;
    request.args = std::move(args);
    std::string failure;
    try {
        std::vector<std::string> problems;
        makePatchBox(session.boxes, request, problems);
    } catch (const std::exception &e) {
        failure = e.what();
    }
    if (!failure.empty())
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Patcher.%s %s: %s", method, classname->s_name,
                                failure.c_str());
    pushMaxobj(ctx, request.name);
    return 1;
}

duk_ret_t patcherNewdefault(duk_context *ctx) {
    const std::string prefix = thisPrefix(ctx, "newdefault");
    std::vector<t_atom> atoms;
    appendArgumentAtoms(ctx, 2, atoms); // after the place
    if (atoms.empty() || atoms[0].a_type != A_SYM)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR,
                                "Patcher.newdefault needs LEFT, TOP and a class name");
    t_symbol *classname = atoms[0].a_w.w_sym;
    atoms.erase(atoms.begin());
    return makeBox(ctx, "newdefault", prefix, classname, std::move(atoms));
}

duk_ret_t patcherNewobject(duk_context *ctx) {
    const std::string prefix = thisPrefix(ctx, "newobject");
    std::vector<t_atom> atoms;
    appendArgumentAtoms(ctx, 0, atoms);
    if (atoms.empty() || atoms[0].a_type != A_SYM)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR, "Patcher.newobject needs a class");
    std::size_t at = 1;
    t_symbol *classname = atoms[0].a_w.w_sym;
    if (classname == gensym("newobj")) {
        while (at < atoms.size() && at < 5 && atoms[at].a_type != A_SYM)
            ++at;
        if (at >= atoms.size() || atoms[at].a_type != A_SYM)
            return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR,
                                    "Patcher.newobject newobj needs the class after its place");
        classname = atoms[at++].a_w.w_sym;
        return makeBox(ctx, "newobject", prefix, classname,
                       std::vector<t_atom>(atoms.begin() + static_cast<long>(at), atoms.end()));
    }
    return makeBox(ctx, "newobject", prefix, classname, {});
}

duk_ret_t cord(duk_context *ctx, const char *method, bool make) {
    thisPrefix(ctx, method);
    t_object *a = requireBox(ctx, 0, method);
    const long outlet = (duk_require_number(ctx, 1), wholeNumberAt(ctx, 1));
    t_object *b = requireBox(ctx, 2, method);
    const long inlet = (duk_require_number(ctx, 3), wholeNumberAt(ctx, 3));
    if (outlet < 0 || outlet >= maxhost_outlet_count(a) || inlet < 0 ||
        inlet >= maxhost_inlet_count(b))
        return MAXHOST_JS_THROW(ctx, DUK_ERR_RANGE_ERROR,
                                "Patcher.%s: outlet %ld or inlet %ld is not there", method, outlet,
                                inlet);
    const t_max_err err =
        make ? maxhost_connect(a, outlet, b, inlet) : maxhost_disconnect(a, outlet, b, inlet);
    // A cord made twice is there once; one taken away that is not there is no harm.
    if (err != MAX_ERR_NONE && err != MAX_ERR_DUPLICATE && make)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Patcher.%s: the cord was refused", method);
    return 0;
}

duk_ret_t patcherConnect(duk_context *ctx) {
    return cord(ctx, "connect", true);
}
duk_ret_t patcherDisconnect(duk_context *ctx) {
    return cord(ctx, "disconnect", false);
}

duk_ret_t patcherRemove(duk_context *ctx) {
    thisPrefix(ctx, "remove");
    HostSession &session = requireSession(ctx, "remove");
    t_object *x = requireBox(ctx, 0, "remove");
    if (jsBoxIsRunning(x))
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR,
                                "Patcher.remove: the box's script is running; not removed");
    const std::string name = boxNameOf(x);
    session.presets.forgetObject(x, name);
    session.boxes.free(name);
    return 0;
}

duk_ret_t patcherGetnamed(duk_context *ctx) {
    const std::string prefix = thisPrefix(ctx, "getnamed");
    const std::string wanted = duk_safe_to_string(ctx, 0);
    // The box's scripting name first (a varname given since), then its name in the session.
    for (const std::string &name : patcherBoxNames(prefix))
        if (boxVarname(directoryFind(name)) == wanted) {
            pushMaxobj(ctx, name);
            return 1;
        }
    if (!directoryFind(prefix + wanted)) {
        duk_push_null(ctx);
        return 1;
    }
    pushMaxobj(ctx, prefix + wanted);
    return 1;
}

// apply(FN) calls FN(obj) for each box; applydeep also for those of subpatchers. A call that
// answers false stops the walk.
duk_ret_t applyTo(duk_context *ctx, const char *method, bool deep) {
    const std::string prefix = thisPrefix(ctx, method);
    std::vector<std::string> names;
    for (t_object *x : directoryObjects()) {
        const std::string name = boxNameOf(x);
        if (name.compare(0, prefix.size(), prefix) == 0 &&
            (deep || name.find('/', prefix.size()) == std::string::npos))
            names.push_back(name);
    }
    for (const std::string &name : names) {
        if (!directoryFind(name))
            continue; // deleted by an earlier call
        duk_dup(ctx, 0);
        pushMaxobj(ctx, name);
        duk_call(ctx, 1);
        const bool stop = duk_is_boolean(ctx, -1) && !duk_get_boolean(ctx, -1);
        duk_pop(ctx);
        if (stop)
            break;
    }
    return 0;
}

duk_ret_t patcherApply(duk_context *ctx) {
    return applyTo(ctx, "apply", false);
}
duk_ret_t patcherApplydeep(duk_context *ctx) {
    return applyTo(ctx, "applydeep", true);
}

duk_ret_t patcherCount(duk_context *ctx) {
    duk_push_number(ctx, static_cast<double>(patcherBoxNames(thisPrefix(ctx, "count")).size()));
    return 1;
}

duk_ret_t patcherFirstobject(duk_context *ctx) {
    const std::vector<std::string> names = patcherBoxNames(thisPrefix(ctx, "firstobject"));
    if (names.empty())
        return 0;
    pushMaxobj(ctx, names.front());
    return 1;
}

// "sub/" is the patcher of the box "sub", whose own patcher is "".
std::string boxOfPrefix(const std::string &prefix) {
    return prefix.empty() ? "" : prefix.substr(0, prefix.size() - 1);
}

duk_ret_t patcherBox(duk_context *ctx) {
    const std::string box = boxOfPrefix(thisPrefix(ctx, "box"));
    if (box.empty() || !directoryFind(box)) {
        duk_push_null(ctx);
        return 1;
    }
    pushMaxobj(ctx, box);
    return 1;
}

duk_ret_t patcherParentpatcher(duk_context *ctx) {
    const std::string box = boxOfPrefix(thisPrefix(ctx, "parentpatcher"));
    if (box.empty()) {
        duk_push_null(ctx);
        return 1;
    }
    const std::size_t slash = box.rfind('/');
    pushPatcher(ctx, slash == std::string::npos ? "" : box.substr(0, slash + 1));
    return 1;
}

duk_ret_t patcherName(duk_context *ctx) {
    const std::string box = boxOfPrefix(thisPrefix(ctx, "name"));
    const std::size_t slash = box.rfind('/');
    duk_push_string(ctx, slash == std::string::npos ? box.c_str() : box.c_str() + slash + 1);
    return 1;
}

struct Method {
    const char *name;
    duk_c_function fn;
    duk_idx_t nargs;
};

constexpr Method kMethods[] = {
    {"newdefault", patcherNewdefault, DUK_VARARGS},
    {"newobject", patcherNewobject, DUK_VARARGS},
    {"connect", patcherConnect, 4},
    {"hiddenconnect", patcherConnect, 4},
    {"disconnect", patcherDisconnect, 4},
    {"remove", patcherRemove, 1},
    {"getnamed", patcherGetnamed, 1},
    {"apply", patcherApply, 1},
    {"applydeep", patcherApplydeep, 1},
};

constexpr Method kGetters[] = {
    {"count", patcherCount, 0}, {"firstobject", patcherFirstobject, 0},
    {"box", patcherBox, 0},     {"parentpatcher", patcherParentpatcher, 0},
    {"name", patcherName, 0},
};

void pushGetter(duk_context *ctx, const char *name, duk_c_function fn, duk_idx_t target) {
    duk_push_string(ctx, name);
    duk_push_c_function(ctx, fn, 0);
    duk_def_prop(ctx, target, DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_SET_CONFIGURABLE);
}

duk_ret_t maxFrontpatcher(duk_context *ctx) {
    pushPatcher(ctx, "");
    return 1;
}

duk_ret_t jsThisPatcher(duk_context *ctx) {
    pushPatcher(ctx, patcherPrefix(JsInstance::of(ctx).box()));
    return 1;
}

duk_ret_t jsThisBox(duk_context *ctx) {
    pushMaxobj(ctx, boxNameOf(JsInstance::of(ctx).box()));
    return 1;
}

} // namespace

void pushPatcher(duk_context *ctx, const std::string &prefix) {
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, MAXHOST_JS_HIDDEN("patcherPrototype"));
    duk_push_object(ctx);
    duk_dup(ctx, -2);
    duk_set_prototype(ctx, -2);
    markInstance(ctx, -1, kPatcherClassKey);
    duk_push_string(ctx, prefix.c_str());
    duk_put_prop_string(ctx, -2, kPrefixProperty);
    duk_remove(ctx, -2);
    duk_remove(ctx, -2);
}

void installPatcherApi(duk_context *ctx) {
    duk_push_global_stash(ctx);
    duk_push_object(ctx);
    const duk_idx_t proto = duk_get_top_index(ctx);
    for (const Method &m : kMethods) {
        duk_push_c_function(ctx, m.fn, m.nargs);
        duk_put_prop_string(ctx, proto, m.name);
    }
    for (const Method &g : kGetters)
        pushGetter(ctx, g.name, g.fn, proto);
    duk_put_prop_string(ctx, -2, MAXHOST_JS_HIDDEN("patcherPrototype"));
    duk_pop(ctx);

    duk_push_global_object(ctx);
    const duk_idx_t global = duk_get_top_index(ctx);
    pushGetter(ctx, "patcher", jsThisPatcher, global);
    pushGetter(ctx, "box", jsThisBox, global);
    duk_push_object(ctx);
    pushGetter(ctx, "frontpatcher", maxFrontpatcher, duk_get_top_index(ctx));
    duk_put_prop_string(ctx, global, "max");
    duk_pop(ctx);
}

} // namespace maxhost_tool
