// What an object's "preset" method calls: one line each into the store a preset object has
// bound to "_preset" while it asks (patcher/presets.cpp binds it).
#include "vortadsp/ShortCount.h"
#include "data/binbuf_record.h"
#include "ext.h"
#include "ext_obex.h"

#include <cstdarg>
#include <vector>

namespace {

// The store, or NULL (with a console error) when no preset object is asking: a line written
// then would be lost without a word.
void *presetStore(const char *caller) {
    void *store = gensym("_preset")->s_thing;
    if (!store || !maxhost::isBinbuf(store)) {
        object_error(nullptr, "%s: no preset is being stored, the line is dropped", caller);
        return nullptr;
    }
    return store;
}

void storeLine(t_object *x, const char *selector, t_atom_long value, const char *caller) {
    void *store = presetStore(caller);
    if (!store || !x)
        return;
    t_atom line[4];
    atom_setobj(line, x);
    atom_setsym(line + 1, object_classname(x));
    atom_setsym(line + 2, gensym(selector));
    atom_setlong(line + 3, value);
    binbuf_insert(static_cast<t_binbuf *>(store), nullptr, 4, line);
}

} // namespace

extern "C" {

// The letters of fmt: o an object, s a symbol, l a long, f a float (a double, as C passes it).
// An unknown letter ends the line there, with a console error.
void preset_store(char *fmt, ...) {
    void *store = presetStore("preset_store");
    if (!store || !fmt)
        return;
    std::vector<t_atom> line;
    va_list args;
    va_start(args, fmt);
    for (const char *p = fmt; *p; ++p) {
        t_atom a;
        if (*p == 'o') {
            atom_setobj(&a, va_arg(args, void *));
        } else if (*p == 's') {
            atom_setsym(&a, va_arg(args, t_symbol *));
        } else if (*p == 'l') {
            atom_setlong(&a, static_cast<t_atom_long>(va_arg(args, long)));
        } else if (*p == 'f') {
            atom_setfloat(&a, va_arg(args, double));
        } else {
            object_error(nullptr,
                         "preset_store: unknown letter '%c' in \"%s\", the line ends there", *p,
                         fmt);
            break;
        }
        line.push_back(a);
    }
    va_end(args);
    short count = 0;
    if (!vortadsp::FitsShortCount(line.size(), count)) {
        object_error(nullptr, "preset_store: a line of %ld atoms is too long to store",
                     static_cast<long>(line.size()));
        return;
    }
    binbuf_insert(static_cast<t_binbuf *>(store), nullptr, count, line.data());
}

void preset_set(t_object *obj, t_atom_long val) {
    storeLine(obj, "set", val, "preset_set");
}

void preset_int(t_object *x, t_atom_long n) {
    storeLine(x, "int", n, "preset_int");
}

} // extern "C"
