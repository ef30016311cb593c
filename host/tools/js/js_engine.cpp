// The engine's heap: its allocator (each block carries its size so the total is known), the
// fatal handler, and what a script must not reach taken out of its global object.
#include "js/js_engine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace maxhost_tool {

namespace {

// Each block starts with its size, padded so the engine's part stays aligned for any type.
struct alignas(std::max_align_t) BlockHeader {
    std::size_t size;
};

BlockHeader *headerOf(void *ptr) {
    return static_cast<BlockHeader *>(ptr) - 1;
}

} // namespace

JsEngine::JsEngine(void *owner) : owner_(owner) {
    context_ = duk_create_heap(allocate, reallocate, release, this, fatal);
}

JsEngine::~JsEngine() {
    if (context_)
        duk_destroy_heap(context_);
}

void *JsEngine::ownerOf(duk_context *ctx) {
    duk_memory_functions functions;
    duk_get_memory_functions(ctx, &functions);
    return static_cast<JsEngine *>(functions.udata)->owner_;
}

void *JsEngine::allocate(void *udata, duk_size_t size) {
    auto *engine = static_cast<JsEngine *>(udata);
    if (size == 0)
        return nullptr;
    if (size > kMemoryCap - engine->in_use_)
        return nullptr; // the engine raises its own "alloc failed" RangeError
    auto *header = static_cast<BlockHeader *>(std::malloc(sizeof(BlockHeader) + size));
    if (!header)
        return nullptr;
    header->size = size;
    engine->in_use_ += size;
    return header + 1;
}

void *JsEngine::reallocate(void *udata, void *ptr, duk_size_t size) {
    auto *engine = static_cast<JsEngine *>(udata);
    if (!ptr)
        return allocate(udata, size);
    if (size == 0) {
        release(udata, ptr);
        return nullptr;
    }
    BlockHeader *old = headerOf(ptr);
    const std::size_t old_size = old->size;
    if (size > old_size && size - old_size > kMemoryCap - engine->in_use_)
        return nullptr;
    auto *header = static_cast<BlockHeader *>(std::realloc(old, sizeof(BlockHeader) + size));
    if (!header)
        return nullptr; // the old block stays the engine's, as realloc leaves it
    header->size = size;
    engine->in_use_ = engine->in_use_ - old_size + size;
    return header + 1;
}

void JsEngine::release(void *udata, void *ptr) {
    if (!ptr)
        return;
    BlockHeader *header = headerOf(ptr);
    static_cast<JsEngine *>(udata)->in_use_ -= header->size;
    std::free(header);
}

// Reached only when the engine cannot go on (an error outside every protected call, which the
// host never makes, or its own broken state): it may not return, so the host stops with the
// reason rather than running on a heap in an unknown state.
void JsEngine::fatal(void *, const char *message) {
    std::fprintf(stderr, "bug: javascript engine: %s\n", message ? message : "fatal error");
    std::abort();
}

} // namespace maxhost_tool
