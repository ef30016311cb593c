// What the js and jsui boxes share: the object's struct, its start and free, and the methods
// that pass messages to the script.
#ifndef MAXHOST_TOOL_JS_BOX_H
#define MAXHOST_TOOL_JS_BOX_H

#include <vector>

#include "builtins/builtin_class.h"
#include "ext.h"

namespace maxhost_tool {

class JsInstance;
class JsuiCanvas;

struct t_jsbox {
    t_object ob;
    long inlet;     // proxy_getinlet's
    JsInstance *js; // null only when the object could not be started
    JsuiCanvas *ui; // jsui's drawing; null for js
};

// Makes the box's script and loads it, then its inlets and outlets. False (the object freed)
// when there is no memory for it.
bool jsboxStart(t_jsbox *x, long ac, t_atom *av);
void jsbox_free(t_jsbox *x);
// Whether x is a js or jsui box whose script is running now.
bool jsBoxIsRunning(t_object *x);
// The methods of both classes; jsui adds its own.
std::vector<BuiltinMethod> jsboxMethods(std::vector<BuiltinMethod> more = {});

} // namespace maxhost_tool

#endif
