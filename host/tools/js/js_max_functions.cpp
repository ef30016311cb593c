// The global functions of Max's js API: post, cpost, error, outlet, messnamed, arrayfromargs,
// include, setinletassist and setoutletassist.
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "js/js_api.h"
#include "js/js_class_names.h"
#include "js/js_errors.h"
#include "js/js_instance.h"
#include "js/js_script_file.h"
#include "js/js_values.h"
#include "session/named_receivers.h"
#include "text/atom_text.h"

namespace maxhost_tool {

namespace {

// The arguments' texts, separated by spaces, as post() writes them.
std::string joinedText(duk_context *ctx) {
    std::string text;
    const duk_idx_t n = duk_get_top(ctx);
    for (duk_idx_t i = 0; i < n; ++i) {
        if (i > 0)
            text += ' ';
        duk_dup(ctx, i);
        const char *s = duk_safe_to_string(ctx, -1);
        text += s ? s : "";
        duk_pop(ctx);
    }
    return text;
}

duk_ret_t jsPost(duk_context *ctx) {
    JsInstance &js = JsInstance::of(ctx);
    // post() with nothing ends the line.
    js.post(duk_get_top(ctx) == 0 ? std::string("\n") : joinedText(ctx));
    return 0;
}

// The system console of a headless host is its standard error. A line feed ends the text's
// line as it does for post(); every other line feed, carriage return or control byte inside is
// written escaped (consoleText), so that a script's text cannot forge a second report line.
duk_ret_t jsCpost(duk_context *ctx) {
    std::string text = joinedText(ctx);
    const bool ends_line = !text.empty() && text.back() == '\n';
    if (ends_line)
        text.pop_back();
    text = consoleText(text.c_str()) + (ends_line ? "\n" : "");
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    return 0;
}

duk_ret_t jsError(duk_context *ctx) {
    JsInstance &js = JsInstance::of(ctx);
    std::string text = joinedText(ctx);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    js.flushPost();
    object_error(js.box(), "%s", text.c_str());
    return 0;
}

// The atoms of the outlet() calls under way, one vector per depth of calls within calls (an
// outlet whose message comes back into a script that calls outlet() again), kept between
// calls: sending a message allocates nothing once they have grown to size.
class OutletAtoms {
public:
    OutletAtoms() {
        if (depth_ == pool_.size())
            pool_.emplace_back();
        atoms_ = &pool_[depth_++];
        atoms_->clear();
    }
    ~OutletAtoms() { --depth_; }
    OutletAtoms(const OutletAtoms &) = delete;
    OutletAtoms &operator=(const OutletAtoms &) = delete;
    std::vector<t_atom> &atoms() { return *atoms_; }

private:
    static std::deque<std::vector<t_atom>> pool_; // a deque: growing it moves no vector
    static std::size_t depth_;
    std::vector<t_atom> *atoms_;
};

std::deque<std::vector<t_atom>> OutletAtoms::pool_;
std::size_t OutletAtoms::depth_ = 0;

duk_ret_t jsOutlet(duk_context *ctx) {
    JsInstance &js = JsInstance::of(ctx);
    const long n = (duk_require_number(ctx, 0), wholeNumberAt(ctx, 0));
    // One number, the commonest output, goes out with no list of atoms made for it.
    if (duk_get_top(ctx) == 2 && duk_is_number(ctx, 1)) {
        js.sendNumber(n, duk_get_number(ctx, 1));
        return 0;
    }
    OutletAtoms buffer;
    appendArgumentAtoms(ctx, 1, buffer.atoms());
    js.sendOut(n, buffer.atoms());
    return 0;
}

duk_ret_t jsMessnamed(duk_context *ctx) {
    const char *name = duk_require_string(ctx, 0);
    std::vector<t_atom> atoms;
    appendArgumentAtoms(ctx, 1, atoms);
    long ac;
    const t_atom *av;
    t_symbol *s = messageOf(atoms, ac, av);
    receiversDeliver(gensym(name), s, ac, const_cast<t_atom *>(av));
    return 0;
}

// Copies the array-like value at idx into the array at the top, from place `at` on.
void appendArrayLike(duk_context *ctx, duk_idx_t idx, duk_uarridx_t at) {
    const duk_size_t n = duk_is_object(ctx, idx) ? duk_get_length(ctx, idx) : 0;
    for (duk_size_t i = 0; i < n; ++i) {
        duk_get_prop_index(ctx, idx, static_cast<duk_uarridx_t>(i));
        duk_put_prop_index(ctx, -2, at + static_cast<duk_uarridx_t>(i));
    }
}

// arrayfromargs(arguments), or arrayfromargs(messagename, arguments): the selector first.
duk_ret_t jsArrayfromargs(duk_context *ctx) {
    const duk_idx_t n = duk_get_top(ctx);
    duk_push_array(ctx);
    if (n >= 2) {
        duk_dup(ctx, 0);
        duk_put_prop_index(ctx, -2, 0);
        appendArrayLike(ctx, 1, 1);
    } else if (n == 1) {
        appendArrayLike(ctx, 0, 0);
    }
    return 1;
}

// include(FILE): FILE's code run in the script's global scope, found beside the script first.
duk_ret_t jsInclude(duk_context *ctx) {
    JsInstance &js = JsInstance::of(ctx);
    const char *name = duk_require_string(ctx, 0);
    const std::string path = findScriptFile(name, js.path().empty() ? js.from() : js.path());
    if (path.empty())
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "include: can't find file %s", name);
    std::string text, why;
    if (!readScriptText(path, text, why))
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "include: can't read %s: %s", path.c_str(),
                                why.c_str());
    duk_push_string(ctx, path.c_str());
    // Its syntax errors and exceptions name the included file and line, as the script's own.
    duk_compile_lstring_filename(ctx, 0, text.data(), text.size());
    duk_call(ctx, 0);
    return 0;
}

duk_ret_t setAssist(duk_context *ctx, std::map<long, std::string> &texts) {
    const long n = (duk_require_number(ctx, 0), wholeNumberAt(ctx, 0));
    duk_dup(ctx, 1);
    const char *s = duk_safe_to_string(ctx, -1);
    texts[n] = s ? s : "";
    return 0;
}

duk_ret_t jsSetinletassist(duk_context *ctx) {
    return setAssist(ctx, JsInstance::of(ctx).inlet_assist);
}

duk_ret_t jsSetoutletassist(duk_context *ctx) {
    return setAssist(ctx, JsInstance::of(ctx).outlet_assist);
}

// declareattribute(NAME[, GETTER[, SETTER[, EMBED]]]): GETTER and SETTER name functions of
// the script; EMBED (saving the value with the patch) is accepted, the host saving no patches.
duk_ret_t jsDeclareattribute(duk_context *ctx) {
    JsInstance &js = JsInstance::of(ctx);
    const std::string name = duk_require_string(ctx, 0);
    JsInstance::DeclaredAttribute a;
    if (duk_is_string(ctx, 1))
        a.getter = duk_get_string(ctx, 1);
    if (duk_is_string(ctx, 2))
        a.setter = duk_get_string(ctx, 2);
    js.attributes[name] = a;
    return 0;
}

struct GlobalFunction {
    const char *name;
    duk_c_function fn;
    duk_idx_t nargs;
};

constexpr GlobalFunction kFunctions[] = {
    {"post", jsPost, DUK_VARARGS},
    {"cpost", jsCpost, DUK_VARARGS},
    {"error", jsError, DUK_VARARGS},
    {"outlet", jsOutlet, DUK_VARARGS},
    {"messnamed", jsMessnamed, DUK_VARARGS},
    {"arrayfromargs", jsArrayfromargs, DUK_VARARGS},
    {"include", jsInclude, 1},
    {"setinletassist", jsSetinletassist, 2},
    {"setoutletassist", jsSetoutletassist, 2},
    {"declareattribute", jsDeclareattribute, DUK_VARARGS},
};

} // namespace

void installMaxFunctions(duk_context *ctx) {
    duk_push_global_object(ctx);
    for (const GlobalFunction &f : kFunctions) {
        duk_push_c_function(ctx, f.fn, f.nargs);
        duk_put_prop_string(ctx, -2, f.name);
    }
    duk_pop(ctx);
}

} // namespace maxhost_tool
