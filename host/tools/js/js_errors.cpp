// Error text from the engine's error objects (fileName, lineNumber and their own text).
#include "js/js_errors.h"
#include "js/js_values.h"

namespace maxhost_tool {

namespace {

// The base name of a path: the console names the script as its box names it.
std::string baseName(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string scriptErrorText(duk_context *ctx, const std::string &fallback_file) {
    std::string file = fallback_file;
    long line = 0;
    if (duk_is_error(ctx, -1)) {
        duk_get_prop_string(ctx, -1, "fileName");
        if (duk_is_string(ctx, -1))
            file = duk_get_string(ctx, -1);
        duk_pop(ctx);
        duk_get_prop_string(ctx, -1, "lineNumber");
        if (duk_is_number(ctx, -1))
            line = wholeNumberAt(ctx, -1);
        duk_pop(ctx);
    }
    duk_dup(ctx, -1);
    // The text of a thrown value that is not an error ("throw 3"), or whose toString throws.
    const char *what = duk_safe_to_string(ctx, -1);
    std::string text = baseName(file);
    if (line > 0)
        text += ":" + std::to_string(line);
    text += ": ";
    text += what ? what : "an error";
    duk_pop(ctx);
    return text;
}

} // namespace maxhost_tool
