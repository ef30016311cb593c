// open, click: patch files and what a user does with a locked patch.
#include "script/commands.h"

#include "builtins/builtin_classes.h"
#include "patch/patch_open.h"
#include "text/atom_text.h"

namespace maxhost_tool {

void commandOpen(Command &c) {
    c.expect(1, 1, "open PATH");
    // What is wrong in the file has been reported line by line, naming the file; the line
    // itself has run.
    openPatch(c.session, c.arg(0).text);
}

void commandClick(Command &c) {
    c.expect(1, 1, "click NAME");
    t_object *x = c.box(0);
    if (!object_getmethod(x, clickSelector()))
        throw ScriptError("a click on " + formatSymbol(c.arg(0).text.c_str()) + " does nothing");
    object_method(x, clickSelector());
}

} // namespace maxhost_tool
