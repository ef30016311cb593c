// jstimelimit: how long one call into a js or jsui box's script may run before it is stopped.
#include "script/commands.h"

#include <cmath>

#include "js/js_time_limit.h"

namespace maxhost_tool {

void commandJstimelimit(Command &c) {
    c.expect(1, 1, "jstimelimit MS");
    const t_atom a = c.atom(0);
    const bool number = a.a_type == A_LONG || a.a_type == A_FLOAT;
    const double ms = a.a_type == A_LONG ? static_cast<double>(a.a_w.w_long) : a.a_w.w_float;
    if (!number || !std::isfinite(ms) || ms < 0)
        throw ScriptError("jstimelimit needs a time in milliseconds from 0 (0: none), not " +
                          c.arg(0).text);
    setJsTimeLimitMs(ms);
}

} // namespace maxhost_tool
