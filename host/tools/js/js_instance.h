// What a js or jsui box runs: its script file, compiled and run in an engine of its own, the
// box's inlets and outlets as the script declared them, and the calls into the script's
// handlers for the messages the box receives.
#ifndef MAXHOST_TOOL_JS_INSTANCE_H
#define MAXHOST_TOOL_JS_INSTANCE_H

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "duktape.h"
#include "ext.h"
#include "jgraphics.h"
#include "js/js_engine.h"

namespace maxhost_tool {

class JsInstance {
public:
    // `box` is the object of the js or jsui box; `from` the patch file it is in (empty for a
    // box a script makes), beside which its files are looked for first.
    JsInstance(t_object *box, std::string from);
    ~JsInstance();
    JsInstance(const JsInstance &) = delete;
    JsInstance &operator=(const JsInstance &) = delete;

    // The instance whose engine ctx is.
    static JsInstance &of(duk_context *ctx);

    // Reads the box's arguments (FILE ARGS..., or the counts of outlets and inlets with no
    // file), then finds, compiles and runs the file. Errors go to the console; the box stays.
    void load(long ac, const t_atom *av);
    // Compiles and runs the file again in a new engine, as the "compile" message does; the
    // inlets and outlets stay as the box was made.
    void compile();

    // The counts the script declared (or the arguments gave) when the box was made.
    long inletCount() const { return inlets_; }
    long outletCount() const { return outlets_; }
    // Outlet i's pointer; the box makes them once the script has run (makePorts).
    void makePorts(long *proxy_inlet_number);
    // outlet(n, ...): the atoms as Max sends them (an int, a float, a list or a message).
    void sendOut(long outlet, const std::vector<t_atom> &atoms);
    // outlet(n, v) of one number: an int when it is whole, else a float.
    void sendNumber(long outlet, double v);

    // A message into the box at inlet: the function of its name, or the handler for its kind.
    void dispatch(long inlet, t_symbol *s, long ac, const t_atom *av);
    // The few functions messages reached last, found callable (not `local`): js_dispatch.cpp.
    bool callableKnown(void *fn) const;
    void rememberCallable(duk_context *ctx, void *fn); // the function is at the top
    // Calls the global function `name` with the atoms when the script defines it; false when
    // it does not. Errors go to the console (still true: it was called).
    bool callIfDefined(const char *name, long ac, const t_atom *av);
    // Calls a function pushed with its `nargs` arguments after it, as duk_pcall takes them,
    // under the time limit; the result is left in their place (undefined after an error,
    // which goes to the console). False after an error. With `method`, a `this` value is
    // pushed between the function and its arguments (duk_pcall_method's order).
    bool protectedCall(duk_idx_t nargs, bool method = false);

    t_object *box() const { return box_; }
    // Whether a call into the script is under way (its box must not be freed then).
    bool running() const { return call_depth_ > 0; }
    duk_context *context() const { return engine_ ? engine_->context() : nullptr; }
    JsEngine *engine() const { return engine_.get(); }
    const std::string &path() const { return path_; }
    const std::string &from() const { return from_; }
    const std::string &fileName() const { return name_; }

    // The console text of post(): kept until a line ends, as the console prints whole lines.
    void post(const std::string &text);
    void flushPost();
    // An error of the script at the top of the stack, on the console (left on the stack).
    void reportError();

    // The message being handled: what the script's `inlet` and `messagename` read.
    long current_inlet = 0;
    t_symbol *current_selector = nullptr;

    // jsui's: whether the script has mgraphics, the context it draws on while its paint()
    // runs (the view's, else null), and what redraw() asks to paint the box again.
    bool draws = false;
    t_jgraphics *graphics = nullptr;
    void (*redraw)(t_object *box) = nullptr;

    // The attributes the script declared (declareattribute): by name, the names of its
    // getter and setter functions (empty: the global variable of the attribute's name).
    struct DeclaredAttribute {
        std::string getter, setter;
    };
    std::map<std::string, DeclaredAttribute> attributes;
    // Sets a declared attribute, as the message of its name or the box's @name does; false
    // when the script declared no attribute of that name.
    bool setAttribute(const std::string &name, long ac, const t_atom *av);

    // Assistance texts set by setinletassist and setoutletassist.
    std::map<long, std::string> inlet_assist, outlet_assist;

    // Called before the engine goes (recompiled or freed): the classes' native records (tasks)
    // let go of what they hold in it.
    void onEngineClose(void *key, std::function<void()> fn);
    void forgetEngineClose(void *key);

private:
    // Outlet n's pointer; null (and said on the console) when the box has no such outlet.
    void *outletAt(long outlet);
    bool openEngine();
    void closeEngine();
    void runFile();
    void applyAttributeArguments();
    // The name of the function the message goes to, or null.
    const char *handlerFor(t_symbol *s, long ac, const t_atom *av, bool &as_list);

    t_object *box_;
    std::string from_;
    std::string name_;                   // as the box names it
    std::string path_;                   // as found; empty when not found
    std::vector<t_atom> arguments_;      // jsarguments: the file and the arguments before any @name
    std::vector<t_atom> attribute_args_; // the box's @name VALUE... groups
    long inlets_ = 1, outlets_ = 1;
    std::vector<void *> outlet_ptrs_; // leftmost first
    std::unique_ptr<JsEngine> engine_;
    std::string pending_post_;
    int call_depth_ = 0;
    std::array<void *, 4> callables_{}; // the engine's heap pointers; cleared with the engine
    std::size_t next_callable_ = 0;
    std::map<void *, std::function<void()>> on_close_;
};

} // namespace maxhost_tool

#endif
