// What the js and jsui boxes share: the object's struct, its start and free, and the methods
// that pass messages to the script.
#ifndef MAXHOST_TOOL_JS_BOX_H
#define MAXHOST_TOOL_JS_BOX_H

#include <vector>

#include "builtins/builtin_class.h"
#include "ext.h"
#include "jpatcher_api.h"

namespace maxhost_tool {

class JsInstance;

// Both classes share one struct so that they share their methods: it starts with a UI box's
// header, which jsui fills (jbox_new) and js leaves unused.
struct t_jsbox {
    t_jbox box;
    long inlet;                        // proxy_getinlet's
    JsInstance *js;                    // null only when the object could not be started
    bool draws;                        // jsui: a UI box of the host's views, painted by its script
    int painted_width, painted_height; // jsui: the size of its last paint (0 before one)
};

// Makes the box's script and loads it, then its inlets and outlets. False (the object freed)
// when there is no memory for it. jsui passes what asks its views to paint it again.
bool jsboxStart(t_jsbox *x, long ac, const t_atom *av, void (*redraw)(t_object *) = nullptr);
void jsbox_free(t_jsbox *x);
// A jsui box's size in pixels, as its rectangle gives it (at least 1 each way).
void jsuiBoxSize(t_jsbox *x, int &width, int &height);
// Whether x is a js or jsui box whose script is running now.
bool jsBoxIsRunning(t_object *x);
// The methods of both classes; jsui adds its own.
std::vector<BuiltinMethod> jsboxMethods(std::vector<BuiltinMethod> more = {});

} // namespace maxhost_tool

#endif
