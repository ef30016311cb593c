// Marking and recognising the objects of the host's script classes.
#include "js/js_class_names.h"

#include <cstring>

namespace maxhost_tool {

// Class membership is a string kept on the object under a hidden property; recognising it compares
// the text, not the pointer, and the check on `this` reuses the same test.
void markInstance(duk_context *ctx, duk_idx_t idx, const char *key) {
    // Fixed before the push: a relative -1 would afterwards mean the key string.
    idx = duk_normalize_index(ctx, idx);
    duk_push_string(ctx, key);
    duk_put_prop_string(ctx, idx, kClassKeyProperty);
}

bool isInstanceOf(duk_context *ctx, duk_idx_t idx, const char *key) {
    if (!duk_is_object(ctx, idx))
        return false;
    duk_get_prop_string(ctx, idx, kClassKeyProperty);
    // Null when the property is absent, so an unmarked object yields false.
    const char *mark = duk_get_string(ctx, -1);
    const bool same = mark && std::strcmp(mark, key) == 0;
    duk_pop(ctx);
    return same;
}

void requireThisInstance(duk_context *ctx, const char *key, const char *method) {
    duk_push_this(ctx);
    const bool ok = isInstanceOf(ctx, -1, key);
    duk_pop(ctx);
    if (!ok)
        (void)MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR,
                               "%s.%s called on an object that is not a %s", key, method, key);
}

} // namespace maxhost_tool
