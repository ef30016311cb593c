// How the host marks the objects its script classes make (Dict, Task, File...), so that a
// native method can tell one of its own from any other object a script passes it.
#ifndef MAXHOST_TOOL_JS_CLASS_NAMES_H
#define MAXHOST_TOOL_JS_CLASS_NAMES_H

#include "duktape.h"

namespace maxhost_tool {

// Hidden property names: a script cannot read, write or list them.
#define MAXHOST_JS_HIDDEN(name) DUK_HIDDEN_SYMBOL(name)
constexpr const char *kClassKeyProperty = MAXHOST_JS_HIDDEN("class");
constexpr const char *kDictClassKey = "Dict";
constexpr const char *kTaskClassKey = "Task";
constexpr const char *kFileClassKey = "File";
constexpr const char *kFolderClassKey = "Folder";
constexpr const char *kMaxobjClassKey = "Maxobj";
constexpr const char *kPatcherClassKey = "Patcher";

// Throws an error of the engine's kind `code` (DUK_ERR_TYPE_ERROR...) from a native function.
// It names no file and line of ours: the console shows where in the script the call was made.
#define MAXHOST_JS_THROW(ctx, code, ...)                                                           \
    (duk_error_raw((ctx), (code), nullptr, 0, __VA_ARGS__), static_cast<duk_ret_t>(0))

// Marks the object at idx as made by the class `key` (one of the constants above).
void markInstance(duk_context *ctx, duk_idx_t idx, const char *key);
// Whether the value at idx is an object so marked.
bool isInstanceOf(duk_context *ctx, duk_idx_t idx, const char *key);
// `this` of the running native method when it is an object of class `key`; else throws a
// TypeError naming the method.
void requireThisInstance(duk_context *ctx, const char *key, const char *method);

} // namespace maxhost_tool

#endif
