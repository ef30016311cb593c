// What a script's global object holds beyond the language: the functions and classes of Max's
// js API, each set up by its own file.
#ifndef MAXHOST_TOOL_JS_API_H
#define MAXHOST_TOOL_JS_API_H

#include "duktape.h"

namespace maxhost_tool {

class JsInstance;

// Everything below, on a new engine before the script runs.
void installScriptApi(duk_context *ctx, JsInstance &instance);

// js_max_functions.cpp: post, cpost, error, outlet, messnamed, arrayfromargs, include,
// setinletassist, setoutletassist.
void installMaxFunctions(duk_context *ctx);
// js_task.cpp: Task on the host's scheduler.
void installTaskClass(duk_context *ctx);
// js_dict.cpp: Dict on the host's named dictionaries.
void installDictClass(duk_context *ctx);
// js_global.cpp: Global, properties shared by every box's script.
void installGlobalClass(duk_context *ctx);
// js_buffer.cpp: Buffer on buffer~.
void installBufferClass(duk_context *ctx);
// js_sqlite.cpp: SQLite and SQLResult on the host's database interface.
void installSqliteClasses(duk_context *ctx);
// js_file.cpp, js_folder.cpp: File and Folder.
void installFileClass(duk_context *ctx);
void installFolderClass(duk_context *ctx);
// js_patcher.cpp: this.patcher, this.box, Patcher and Maxobj.
void installPatcherApi(duk_context *ctx);
// js_mgraphics.cpp: jsui's mgraphics (for a box with a canvas), and whether its init() ran.
void installMgraphics(duk_context *ctx);
// js_mgraphics_patterns.cpp: its gradients, once mgraphics is there.
void installMgraphicsPatterns(duk_context *ctx);
bool mgraphicsInitialised(duk_context *ctx);

} // namespace maxhost_tool

#endif
