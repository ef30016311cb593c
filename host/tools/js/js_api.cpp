// The script API set up on a new engine, class by class.
#include "js/js_api.h"

#include "js/js_instance.h"

namespace maxhost_tool {

void installScriptApi(duk_context *ctx, JsInstance &instance) {
    installMaxFunctions(ctx);
    installTaskClass(ctx);
    installDictClass(ctx);
    installGlobalClass(ctx);
    installBufferClass(ctx);
    installSqliteClasses(ctx);
    installFileClass(ctx);
    installFolderClass(ctx);
    installPatcherApi(ctx);
    if (instance.draws) {
        installMgraphics(ctx);
        installMgraphicsPatterns(ctx);
    }
}

} // namespace maxhost_tool
