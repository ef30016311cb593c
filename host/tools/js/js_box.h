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
// when there is no memory for it. jsui passes its canvas (taken over) and what redraws it.
bool jsboxStart(t_jsbox *x, long ac, const t_atom *av, JsuiCanvas *canvas = nullptr,
                void (*redraw)(t_object *) = nullptr);
void jsbox_free(t_jsbox *x);
// A jsui box's size in pixels: its patching_rect's, else its canvas's.
void jsuiBoxSize(t_jsbox *x, int &width, int &height);
// jsui's canvas of x, painted first if it has not been yet; null when x is no jsui box.
JsuiCanvas *jsuiCanvasOf(t_object *x);
// Whether x is a js or jsui box whose script is running now.
bool jsBoxIsRunning(t_object *x);
// The methods of both classes; jsui adds its own.
std::vector<BuiltinMethod> jsboxMethods(std::vector<BuiltinMethod> more = {});

} // namespace maxhost_tool

#endif
