// A js box's script: its engine, loading and compiling, its ports and its console text.
#include "vortadsp/ShortCount.h"
#include "js/js_instance.h"

#include <algorithm>

#include "js/js_api.h"
#include "js/js_errors.h"
#include "js/js_script_file.h"
#include "js/js_values.h"

namespace maxhost_tool {

namespace {

// Max's js boxes take up to this many inlets and outlets; more is refused with a warning.
constexpr long kMostPorts = 128;
// The deepest a box's calls may nest (a message that comes back into the box while it runs).
constexpr int kMostNestedCalls = 100;

long portCount(duk_context *ctx, const char *name, long fallback, long least, t_object *box) {
    duk_get_global_string(ctx, name);
    long n = fallback;
    if (duk_is_number(ctx, -1))
        n = wholeNumberAt(ctx, -1);
    duk_pop(ctx);
    if (n < least || n > kMostPorts) {
        object_warn(box, "%s = %ld is out of range (%ld to %ld); %s", name, n, least, kMostPorts,
                    n < least ? "the least is taken" : "the most is taken");
        n = std::clamp(n, least, kMostPorts);
    }
    return n;
}

duk_ret_t jsGetInlet(duk_context *ctx) {
    duk_push_int(ctx, static_cast<duk_int_t>(JsInstance::of(ctx).current_inlet));
    return 1;
}

duk_ret_t jsGetMessagename(duk_context *ctx) {
    t_symbol *s = JsInstance::of(ctx).current_selector;
    duk_push_string(ctx, s ? s->s_name : "");
    return 1;
}

// Both are the host's to set: a script's assignment is ignored, as the next message would
// overwrite it anyway.
duk_ret_t jsSetCurrent(duk_context *) {
    return 0;
}

} // namespace

JsInstance::JsInstance(t_object *box, std::string from) : box_(box), from_(std::move(from)) {}

JsInstance::~JsInstance() {
    closeEngine();
}

JsInstance &JsInstance::of(duk_context *ctx) {
    return *static_cast<JsInstance *>(JsEngine::ownerOf(ctx));
}

void JsInstance::load(long ac, const t_atom *av) {
    if (ac > 0 && av[0].a_type == A_SYM) {
        name_ = av[0].a_w.w_sym->s_name;
        long plain = 1;
        while (plain < ac && !(av[plain].a_type == A_SYM && av[plain].a_w.w_sym->s_name[0] == '@'))
            ++plain;
        arguments_.assign(av, av + plain);
        attribute_args_.assign(av + plain, av + ac);
    } else {
        // No file: the numbers of outlets, then of inlets.
        if (ac > 0 && av[0].a_type == A_LONG)
            outlets_ = std::clamp<long>(static_cast<long>(av[0].a_w.w_long), 0, kMostPorts);
        if (ac > 1 && av[1].a_type == A_LONG)
            inlets_ = std::clamp<long>(static_cast<long>(av[1].a_w.w_long), 1, kMostPorts);
        return;
    }
    path_ = findScriptFile(name_, from_);
    if (path_.empty()) {
        object_error(box_, "can't find file %s", name_.c_str());
        return;
    }
    if (!openEngine())
        return;
    runFile();
    if (duk_context *ctx = context()) {
        inlets_ = portCount(ctx, "inlets", 1, 1, box_);
        outlets_ = portCount(ctx, "outlets", 1, 0, box_);
    }
    applyAttributeArguments();
}

// The box's @name VALUE... groups, once the script has declared its attributes.
void JsInstance::applyAttributeArguments() {
    std::size_t i = 0;
    while (i < attribute_args_.size()) {
        const std::string name = attribute_args_[i].a_w.w_sym->s_name + 1;
        std::size_t end = i + 1;
        while (end < attribute_args_.size() && !(attribute_args_[end].a_type == A_SYM &&
                                                 attribute_args_[end].a_w.w_sym->s_name[0] == '@'))
            ++end;
        if (!setAttribute(name, static_cast<long>(end - i - 1), attribute_args_.data() + i + 1))
            object_error(box_, "%s declares no attribute %s", name_.c_str(), name.c_str());
        i = end;
    }
}

bool JsInstance::setAttribute(const std::string &name, long ac, const t_atom *av) {
    const auto it = attributes.find(name);
    duk_context *ctx = context();
    if (it == attributes.end() || !ctx)
        return false;
    if (!it->second.setter.empty()) {
        if (!callIfDefined(it->second.setter.c_str(), ac, av))
            object_error(box_, "the setter %s of attribute %s is no function",
                         it->second.setter.c_str(), name.c_str());
        return true;
    }
    // No setter: the global variable of that name takes the value, an array for several.
    if (ac == 1)
        pushAtom(ctx, av[0]);
    else
        pushAtomArray(ctx, ac, av);
    duk_put_global_string(ctx, name.c_str());
    return true;
}

void JsInstance::compile() {
    if (name_.empty())
        return;
    closeEngine();
    path_ = findScriptFile(name_, from_);
    if (path_.empty()) {
        object_error(box_, "can't find file %s", name_.c_str());
        return;
    }
    if (openEngine())
        runFile();
}

bool JsInstance::openEngine() {
    callables_.fill(nullptr);
    engine_ = std::make_unique<JsEngine>(this);
    duk_context *ctx = engine_->context();
    if (!ctx) {
        object_error(box_, "no memory for a javascript engine");
        engine_.reset();
        return false;
    }
    // What the script reads of its box before its first line runs.
    duk_push_global_object(ctx);
    duk_push_int(ctx, 1);
    duk_put_prop_string(ctx, -2, "inlets");
    duk_push_int(ctx, 1);
    duk_put_prop_string(ctx, -2, "outlets");
    duk_push_int(ctx, 0);
    duk_put_prop_string(ctx, -2, "autowatch");
    // inlet and messagename are read from the message being handled, when the script reads
    // them: a message costs no property writes for them.
    duk_push_string(ctx, "inlet");
    duk_push_c_function(ctx, jsGetInlet, 0);
    duk_push_c_function(ctx, jsSetCurrent, 1);
    duk_def_prop(ctx, -4, DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_SETTER);
    duk_push_string(ctx, "messagename");
    duk_push_c_function(ctx, jsGetMessagename, 0);
    duk_push_c_function(ctx, jsSetCurrent, 1);
    duk_def_prop(ctx, -4, DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_SETTER);
    pushAtomArray(ctx, static_cast<long>(arguments_.size()), arguments_.data());
    duk_put_prop_string(ctx, -2, "jsarguments");
    duk_pop(ctx);
    installScriptApi(ctx, *this);
    return true;
}

void JsInstance::closeEngine() {
    // Each class lets go first: a task's clock must not fire into a heap that is gone.
    auto pending = std::move(on_close_);
    on_close_.clear();
    for (auto &entry : pending)
        entry.second();
    flushPost();
    engine_.reset();
    callables_.fill(nullptr);
}

void JsInstance::onEngineClose(void *key, std::function<void()> fn) {
    on_close_[key] = std::move(fn);
}

void JsInstance::forgetEngineClose(void *key) {
    on_close_.erase(key);
}

void JsInstance::runFile() {
    duk_context *ctx = context();
    std::string text, why;
    if (!readScriptText(path_, text, why)) {
        object_error(box_, "can't read %s: %s", path_.c_str(), why.c_str());
        return;
    }
    JsCallTime time(engine_->deadline());
    ++call_depth_;
    duk_push_string(ctx, path_.c_str());
    if (duk_pcompile_lstring_filename(ctx, 0, text.data(), text.size()) != 0) {
        reportError();
    } else if (duk_pcall(ctx, 0) != 0) {
        reportError();
    }
    duk_pop(ctx);
    --call_depth_;
    if (call_depth_ == 0)
        flushPost();
}

bool JsInstance::protectedCall(duk_idx_t nargs, bool method) {
    duk_context *ctx = context();
    // A loop through the box's outlets back into it would go on until the stack runs out: it
    // is cut here, well before, with a line that says so.
    if (call_depth_ >= kMostNestedCalls) {
        object_error(box_,
                     "calls into the script nested %d deep (a loop through its outlets?);"
                     " this one is dropped",
                     kMostNestedCalls);
        duk_pop_n(ctx, nargs + (method ? 2 : 1));
        duk_push_undefined(ctx);
        return false;
    }
    JsCallTime time(engine_->deadline());
    ++call_depth_;
    const bool ok = (method ? duk_pcall_method(ctx, nargs) : duk_pcall(ctx, nargs)) == 0;
    if (!ok) {
        reportError();
        duk_pop(ctx);
        duk_push_undefined(ctx);
    }
    --call_depth_;
    // Text posted with no line end is printed once the host's call is over, not lost.
    if (call_depth_ == 0)
        flushPost();
    return ok;
}

bool JsInstance::callIfDefined(const char *name, long ac, const t_atom *av) {
    duk_context *ctx = context();
    if (!ctx)
        return false;
    duk_get_global_string(ctx, name);
    if (!duk_is_function(ctx, -1)) {
        duk_pop(ctx);
        return false;
    }
    for (long i = 0; i < ac; ++i)
        pushAtom(ctx, av[i]);
    protectedCall(static_cast<duk_idx_t>(ac));
    duk_pop(ctx);
    return true;
}

void JsInstance::makePorts(long *proxy_inlet_number) {
    for (long i = inlets_ - 1; i >= 1; --i)
        proxy_new(box_, i, proxy_inlet_number);
    // outlet_new puts each new outlet leftmost: the rightmost is made first.
    outlet_ptrs_.assign(static_cast<std::size_t>(outlets_), nullptr);
    for (long i = outlets_ - 1; i >= 0; --i)
        outlet_ptrs_[static_cast<std::size_t>(i)] = outlet_new(box_, nullptr);
}

void *JsInstance::outletAt(long outlet) {
    if (outlet < 0 || outlet >= static_cast<long>(outlet_ptrs_.size())) {
        object_error(box_, "outlet %ld: there is no such outlet (the box has %ld)", outlet,
                     static_cast<long>(outlet_ptrs_.size()));
        return nullptr;
    }
    return outlet_ptrs_[static_cast<std::size_t>(outlet)];
}

void JsInstance::sendNumber(long outlet, double v) {
    void *out = outletAt(outlet);
    if (!out)
        return;
    const t_atom a = numberAtom(v);
    if (a.a_type == A_LONG)
        outlet_int(out, a.a_w.w_long);
    else
        outlet_float(out, a.a_w.w_float);
}

void JsInstance::sendOut(long outlet, const std::vector<t_atom> &atoms) {
    void *out = outletAt(outlet);
    if (!out)
        return;
    long ac;
    const t_atom *av;
    t_symbol *s = messageOf(atoms, ac, av);
    t_atom *args = const_cast<t_atom *>(av);
    static t_symbol *const int_symbol = gensym("int"), *const float_symbol = gensym("float"),
                           *const list = gensym("list");
    if (s == int_symbol)
        outlet_int(out, atom_getlong(av));
    else if (s == float_symbol)
        outlet_float(out, atom_getfloat(av));
    else {
        short count = 0;
        if (!vortadsp::FitsShortCount(ac, count)) {
            object_error(box_, "outlet %ld: %ld values are too many for one message, not sent",
                         outlet, ac);
            return;
        }
        if (s == list)
            outlet_list(out, nullptr, count, args);
        else
            outlet_anything(out, s, count, args);
    }
}

void JsInstance::post(const std::string &text) {
    std::size_t start = 0;
    for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
        pending_post_.append(text, start, nl - start);
        object_post(box_, "%s", pending_post_.c_str());
        pending_post_.clear();
        start = nl + 1;
    }
    pending_post_.append(text, start, std::string::npos);
}

void JsInstance::flushPost() {
    if (pending_post_.empty())
        return;
    object_post(box_, "%s", pending_post_.c_str());
    pending_post_.clear();
}

void JsInstance::reportError() {
    flushPost();
    std::string text = scriptErrorText(context(), path_.empty() ? name_ : path_);
    // The engine's own words for it ("execution timeout") do not say what to change.
    if (engine_ && engine_->deadline().stopped())
        text += " (stopped: the call ran past the time limit of " +
                std::to_string(static_cast<long>(jsTimeLimitMs())) + " ms)";
    object_error(box_, "%s", text.c_str());
}

} // namespace maxhost_tool
