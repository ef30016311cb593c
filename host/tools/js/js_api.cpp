// The script API set up on a new engine, class by class.
#include "js/js_api.h"

namespace maxhost_tool {

void installScriptApi(duk_context *ctx, JsInstance &) {
    installMaxFunctions(ctx);
    installTaskClass(ctx);
    installDictClass(ctx);
    installGlobalClass(ctx);
    installFileClass(ctx);
    installFolderClass(ctx);
    installPatcherApi(ctx);
}

} // namespace maxhost_tool
