// One JavaScript engine (a Duktape heap) with its own global object, as each js or jsui box
// has: a box's script never sees another's variables (Global is the shared store). The engine
// counts the memory it holds, refuses more than a cap, and keeps the deadline of the call
// running in it.
#ifndef MAXHOST_TOOL_JS_ENGINE_H
#define MAXHOST_TOOL_JS_ENGINE_H

#include <cstddef>

#include "duktape.h"
#include "js/js_time_limit.h"

namespace maxhost_tool {

class JsEngine {
public:
    // `owner` is what the script's native functions find again with ownerOf (the box).
    explicit JsEngine(void *owner);
    ~JsEngine();
    JsEngine(const JsEngine &) = delete;
    JsEngine &operator=(const JsEngine &) = delete;

    // Null when the heap could not be made (no memory).
    duk_context *context() const { return context_; }
    JsDeadline &deadline() { return deadline_; }
    const JsDeadline &deadline() const { return deadline_; }
    std::size_t bytesInUse() const { return in_use_; }

    // The owner given to the engine of ctx.
    static void *ownerOf(duk_context *ctx);

    // The most one engine may hold: a script that fills memory meets a RangeError rather than
    // taking the host down.
    static constexpr std::size_t kMemoryCap = std::size_t{512} << 20;

private:
    static void *allocate(void *udata, duk_size_t size);
    static void *reallocate(void *udata, void *ptr, duk_size_t size);
    static void release(void *udata, void *ptr);
    static void fatal(void *udata, const char *message);

    void *owner_;
    std::size_t in_use_ = 0;
    JsDeadline deadline_;
    duk_context *context_ = nullptr;
};

} // namespace maxhost_tool

#endif
