// Which function of the script a message into the box calls: a global function named as the
// selector; else bang, msg_int, msg_float, list by the message's kind; else anything. A
// function with the property `local` set to 1 is private: no message calls it.
// Chosen where the pages say little: an int with no msg_int goes to msg_float, a float with no
// msg_float to msg_int (truncated toward zero, as Max's number boxes do), a one-item message of
// either kind with neither to list; when nothing takes it, the console says so.
#include <cmath>

#include "js/js_instance.h"
#include "js/js_values.h"

namespace maxhost_tool {

namespace {

// Whether the value pushed is a function that messages may call; it is popped when not.
// Chosen: a function's `local` is read the first time a message reaches it, not at each
// message: scripts set it as they declare the function, and the lookup of a property a
// function does not have walks two prototypes, which was a third of the time of a message
// into the box. A function found callable is remembered (and held in the stash, so that its
// address cannot be taken by another one).
bool keepIfCallable(duk_context *ctx) {
    if (!duk_is_function(ctx, -1)) {
        duk_pop(ctx);
        return false;
    }
    JsInstance &js = JsInstance::of(ctx);
    void *fn = duk_get_heapptr(ctx, -1);
    if (js.callableKnown(fn))
        return true;
    duk_get_prop_literal(ctx, -1, "local");
    const bool local = duk_is_number(ctx, -1) && duk_get_number(ctx, -1) == 1;
    duk_pop(ctx);
    if (local) {
        duk_pop(ctx);
        return false;
    }
    js.rememberCallable(ctx, fn);
    return true;
}

bool pushCallable(duk_context *ctx, const char *name) {
    duk_get_global_string(ctx, name);
    return keepIfCallable(ctx);
}

// The handlers' names are literals, which the engine keeps interned for the lookup.
#define MAXHOST_PUSH_HANDLER(ctx, name) (duk_get_global_literal(ctx, name), keepIfCallable(ctx))

} // namespace

bool JsInstance::callableKnown(void *fn) const {
    for (void *known : callables_)
        if (known == fn)
            return true;
    return false;
}

void JsInstance::rememberCallable(duk_context *ctx, void *fn) {
    const std::size_t slot = next_callable_++ % callables_.size();
    callables_[slot] = fn;
    // The function at the top, held in the stash's slot of that number.
    duk_push_global_stash(ctx);
    duk_dup(ctx, -2);
    duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(slot));
    duk_pop(ctx);
}

void JsInstance::dispatch(long inlet, t_symbol *s, long ac, const t_atom *av) {
    duk_context *ctx = context();
    if (!ctx) {
        object_error(box_, "no script is loaded; %s ignored", s->s_name);
        return;
    }
    const duk_idx_t top = duk_get_top(ctx);
    // What `inlet` and `messagename` read, back to the outer message's after a message that
    // came back into the box while it ran.
    struct Current {
        JsInstance &js;
        long inlet;
        t_symbol *selector;
        ~Current() {
            js.current_inlet = inlet;
            js.current_selector = selector;
        }
    } outer{*this, current_inlet, current_selector};
    current_inlet = inlet;
    current_selector = s;

    // A declared attribute's message sets it.
    if (!attributes.empty() && setAttribute(s->s_name, ac, av)) {
        duk_set_top(ctx, top);
        return;
    }
    static t_symbol *const int_symbol = gensym("int"), *const float_symbol = gensym("float");
    const char *name = s->s_name;
    const bool is_int = s == int_symbol, is_float = s == float_symbol;
    bool found = !is_int && !is_float && pushCallable(ctx, name);
    bool truncate = false;
    if (!found && is_int)
        found = MAXHOST_PUSH_HANDLER(ctx, "msg_int") || MAXHOST_PUSH_HANDLER(ctx, "msg_float");
    if (!found && is_float) {
        found = MAXHOST_PUSH_HANDLER(ctx, "msg_float");
        if (!found && MAXHOST_PUSH_HANDLER(ctx, "msg_int"))
            found = truncate = true;
    }
    if (!found && (is_int || is_float))
        found = MAXHOST_PUSH_HANDLER(ctx, "list");
    // anything() reads the selector from messagename, as in Max.
    if (!found)
        found = MAXHOST_PUSH_HANDLER(ctx, "anything");
    if (!found) {
        object_error(box_, "no function %s", name);
        duk_set_top(ctx, top);
        return;
    }
    for (long i = 0; i < ac; ++i) {
        if (truncate && i == 0)
            duk_push_number(ctx, std::trunc(atom_getfloat(&av[0])));
        else
            pushAtom(ctx, av[i]);
    }
    protectedCall(static_cast<duk_idx_t>(ac));
    duk_set_top(ctx, top);
}

} // namespace maxhost_tool
