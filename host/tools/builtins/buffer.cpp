// "buffer~", Max's named sample memory: `buffer~ NAME [FILE] [DURATION_MS] [CHANNELS]`, with
// read, replace, write (writewave, writeaiff, writeflac), sizeinsamps, size, clear, set,
// samptype, dirty and normalize, each its own method. The object and its samples are
// libmaxhost's (maxhost/buffer_object.h), where the buffer functions of every external find
// them; this file registers the class. Not done: the window and its messages (bang, open,
// wclose), crop, fill, apply, setsize, the dither attribute, and formats
// other than 16/24/32-bit integers and 32-bit floats; an "@name" argument is warned about.
#include "builtins/builtin_classes.h"
#include "maxhost/buffer_object.h"

namespace maxhost_tool {

namespace {

t_class *buffer_class = nullptr;

void *buffer_new(t_symbol *, long ac, t_atom *av) {
    t_object *x = static_cast<t_object *>(object_alloc(buffer_class));
    if (!x)
        return nullptr;
    if (maxhost_buffer_setup(x, plainArgumentCount(ac, av), av) != MAX_ERR_NONE) {
        object_free(x);
        return nullptr;
    }
    warnUnsupportedAttributes(x, ac, av);
    return x;
}

} // namespace

BuiltinClass builtinBuffer() {
    BuiltinClass b{{{"buffer~", &buffer_class}},
                   static_cast<std::size_t>(maxhost_buffer_object_size()),
                   buffer_new,
                   maxhost_buffer_free,
                   {{"read", maxhost_buffer_read, {A_GIMME}},
                    {"replace", maxhost_buffer_replace, {A_GIMME}},
                    {"write", maxhost_buffer_write, {A_GIMME}},
                    {"writewave", maxhost_buffer_write, {A_GIMME}},
                    {"writeaiff", maxhost_buffer_write, {A_GIMME}},
                    {"writeflac", maxhost_buffer_write, {A_GIMME}},
                    {"sizeinsamps", maxhost_buffer_sizeinsamps, {A_GIMME}},
                    {"size", maxhost_buffer_size, {A_GIMME}},
                    {"clear", maxhost_buffer_clear, {A_GIMME}},
                    {"set", maxhost_buffer_set, {A_GIMME}},
                    {"samptype", maxhost_buffer_samptype, {A_GIMME}},
                    {"dirty", maxhost_buffer_dirty, {A_GIMME}},
                    {"normalize", maxhost_buffer_normalize, {A_GIMME}}}};
    b.add_attributes = maxhost_buffer_add_attributes;
    return b;
}

} // namespace maxhost_tool
