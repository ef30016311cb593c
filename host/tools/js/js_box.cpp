// The methods the js and jsui boxes share: every message to the script, compile, loadbang,
// assistance, and pattr's getvalueof and setvalueof.
#include "js/js_box.h"

#include <cstring>
#include <new>

#include "builtins/builtin_classes.h"
#include "js/js_instance.h"
#include "js/js_values.h"
#include "maxhost/host.h"
#include "patch/patch_being_opened.h"

namespace maxhost_tool {

// Starts and frees the object behind js and jsui, and passes its messages to the JsInstance it
// owns. The start creates the instance, loads the script and then makes the ports; jsbox_free
// gives the script a last call before deleting the instance. In between, jsboxAnything hands
// messages to the script's dispatch, while loadbang, compile, assist and the two value methods
// have handlers of their own. The handlers use x->js without a null test, so they rely on a start
// that succeeded.
bool jsboxStart(t_jsbox *x, long ac, const t_atom *av, void (*redraw)(t_object *)) {
    // jsbox_free tests this pointer, so it has to be null already if the allocation below throws.
    x->js = nullptr;
    try {
        x->js = new JsInstance(&x->box.b_ob, patchBeingOpened());
        // Set before load(): installScriptApi reads draws to decide whether the script gets
        // mgraphics.
        x->js->draws = x->draws;
        x->js->redraw = redraw;
        x->js->load(ac, av);
    } catch (const std::bad_alloc &) {
        object_error(&x->box.b_ob, "no memory for the script");
        object_free(x);
        return false;
    }
    x->js->makePorts(&x->inlet);
    return true;
}

bool jsBoxIsRunning(t_object *x) {
    // The class is checked before the cast below, because only these two classes have a t_jsbox
    // behind the object.
    t_symbol *c = object_classname(x);
    if (c != gensym("js") && c != gensym("jsui"))
        return false;
    const auto *box = reinterpret_cast<t_jsbox *>(x);
    return box->js && box->js->running();
}

void jsbox_free(t_jsbox *x) {
    // notifydeleted runs in the script's engine, so it has to come before the delete.
    if (x->js)
        x->js->callIfDefined("notifydeleted", 0, nullptr);
    delete x->js;
    x->js = nullptr;
    // Only jsui fills the UI box header, so js has nothing there to free.
    if (x->draws)
        jbox_free(&x->box);
}

namespace {

void jsboxAnything(t_jsbox *x, t_symbol *s, long ac, t_atom *av) {
    x->js->dispatch(proxy_getinlet(&x->box.b_ob), s, ac, av);
}

void jsboxLoadbang(t_jsbox *x) {
    x->js->callIfDefined("loadbang", 0, nullptr);
}

void jsboxCompile(t_jsbox *x) {
    // A script that asks for its own compile would go on in the engine compiling frees.
    if (x->js->running()) {
        object_error(&x->box.b_ob, "compile: the script is running; not compiled");
        return;
    }
    x->js->compile();
}

// The texts are looked up by port number. A port without one leaves s as it was, and a long text
// is cut to fit 512 bytes with its terminator.
void jsboxAssist(t_jsbox *x, void *, long m, long a, char *s) {
    const auto &texts = m == ASSIST_INLET ? x->js->inlet_assist : x->js->outlet_assist;
    const auto it = texts.find(a);
    if (it != texts.end())
        std::snprintf(s, 512, "%s", it->second.c_str());
}

// pattr asks the script's getvalueof() for the box's value.
t_max_err jsboxGetvalueof(t_jsbox *x, long *ac, t_atom **av) {
    duk_context *ctx = x->js->context();
    // Stays empty when there is no engine or no getvalueof function, and pattr is then handed zero
    // atoms.
    std::vector<t_atom> atoms;
    if (ctx) {
        duk_get_global_string(ctx, "getvalueof");
        if (duk_is_function(ctx, -1)) {
            x->js->protectedCall(0);
            appendAtoms(ctx, -1, atoms);
        }
        duk_pop(ctx);
    }
    return maxhost_hand_out_atoms(atoms.data(), static_cast<long>(atoms.size()), ac, av);
}

// Reports success whatever the script does with the value, since the call's outcome is not looked
// at.
t_max_err jsboxSetvalueof(t_jsbox *x, long ac, t_atom *av) {
    x->js->callIfDefined("setvalueof", ac, av);
    return MAX_ERR_NONE;
}

// Called by the host, never by a patch.
constexpr e_max_atomtypes kCantForms[] = {A_CANT};

} // namespace

std::vector<BuiltinMethod> jsboxMethods(std::vector<BuiltinMethod> more) {
    more.emplace_back("loadbang", jsboxLoadbang);
    more.emplace_back("compile", jsboxCompile);
    more.emplace_back("assist", jsboxAssist, kCantForms);
    more.emplace_back("getvalueof", jsboxGetvalueof, kCantForms);
    more.emplace_back("setvalueof", jsboxSetvalueof, kCantForms);
    return openMethods(jsboxAnything, std::move(more));
}

} // namespace maxhost_tool
