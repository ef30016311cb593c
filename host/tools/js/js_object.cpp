// "js", Max's js object: `js FILE [ARGS...]` runs the script FILE (found beside the patch,
// then on the search path, with or without ".js"); each message it receives calls the
// script's function of that name, or its handler for the message's kind (js_dispatch.cpp).
// "compile" runs the file again in a new engine; "loadbang" calls the script's loadbang();
// pattr's getvalueof and setvalueof call the script's functions of those names. When the box
// is deleted, the script's notifydeleted() runs first.
// Chosen: a file that is not there, a syntax error or an exception leaves the box in place
// with its default inlet and outlet (or what the script declared before the error), the
// reason on the console. Left out (README): the editor messages (open, wclose), autowatch
// reloading (accepted; "compile" reloads), embedmessage and save.
#include "builtins/builtin_classes.h"
#include "js/js_box.h"

namespace maxhost_tool {

namespace {

t_class *js_class = nullptr;

void *js_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_jsbox *>(object_alloc(js_class));
    if (!x)
        return nullptr;
    return jsboxStart(x, ac, av) ? x : nullptr;
}

} // namespace

BuiltinClass builtinJs() {
    return {{{"js", &js_class}}, sizeof(t_jsbox), js_new, jsbox_free, jsboxMethods()};
}

} // namespace maxhost_tool
