// open, click: patch files and what a user does with a locked patch.
#include "script/commands.h"

#include "builtins/builtin_classes.h"
#include "patch/patch_open.h"
#include "text/atom_text.h"

namespace maxhost_tool {

void command_open(Command &c) {
    c.expect(1, 1, "open PATH");
    // What is wrong in the file has been reported line by line, naming the file; the line
    // itself has run.
    open_patch(c.session, c.arg(0).text);
}

void command_click(Command &c) {
    c.expect(1, 1, "click NAME");
    t_object *x = c.box(0);
    if (!object_getmethod(x, click_selector()))
        throw ScriptError("a click on " + format_symbol(c.arg(0).text.c_str()) + " does nothing");
    object_method(x, click_selector());
}

} // namespace maxhost_tool
