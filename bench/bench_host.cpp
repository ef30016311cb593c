// Host set-up for the benchmarks and the benchmarks' own classes.
#include "bench_host.h"

#include "maxhost/host.h"
#include "vortamax/HostMethod.h"

#include <cstdio>
#include <initializer_list>

namespace bench {

namespace {

// The t_object header has to stay the first member: the host handles an instance through a
// t_object pointer, and received() casts that pointer back to reach the count.
struct Receiver {
    t_object ob;
    long count;
};

struct PassThrough {
    t_object ob;
    void *outlet;
};

// Both stay null until start_host() has registered the classes, and the two constructors below
// allocate from them, so start_host() must succeed before any object is made.
t_class *receiverClass = nullptr;
t_class *passThroughClass = nullptr;

void receiverCount(Receiver *x, t_symbol *, long, t_atom *) {
    ++x->count;
}

void passThroughSend(PassThrough *x, t_symbol *s, long ac, t_atom *av) {
    // The atom count is narrowed to short, so a message must stay within 32767 atoms.
    outlet_anything(x->outlet, s, static_cast<short>(ac), av);
}

void *receiverNew(t_symbol *, long, t_atom *) {
    return object_alloc(receiverClass);
}

void *passThroughNew(t_symbol *, long, t_atom *) {
    auto *x = static_cast<PassThrough *>(object_alloc(passThroughClass));
    if (x)
        x->outlet = outlet_new(x, nullptr);
    return x;
}

// Both classes take the selectors that the benchmarks send as methods of their own, so the
// floor is the least the host's dispatch does for a message.
t_class *makeClass(const char *name, method make, method handler, long size) {
    t_class *c = class_new(name, make, nullptr, size, nullptr, A_GIMME, 0);
    // A selector without a method of its own, such as "position", arrives through "anything", with
    // the selector passed as the handler's symbol.
    for (const char *selector : {"source", "speaker", "anything"})
        class_addmethod(c, handler, selector, A_GIMME, 0);
    // The namespace must match the CLASS_NOBOX that new_receiver() and new_pass_through() ask for.
    class_register(CLASS_NOBOX, c);
    return c;
}

void console(void *, int level, t_object *, const char *text) {
    if (level >= MAXHOST_ERROR)
        std::fprintf(stderr, "console: %s\n", text);
}

} // namespace

bool start_host() {
    maxhost_set_console_sink(console, nullptr);
    // Emptied first, so that the build's externals folder is the only one searched.
    maxhost_clear_search_paths();
    maxhost_add_search_path(BENCH_EXTERNALS_DIR);
    const char *reason = nullptr;
    if (!maxhost_class_load(gensym("lumo.rename"), &reason)) {
        std::fprintf(stderr, "lumo.rename: %s\n", reason ? reason : "not loaded");
        return false;
    }
    receiverClass = makeClass("bench.receiver", vortamax::HostMethod(receiverNew),
                              vortamax::HostMethod(receiverCount), sizeof(Receiver));
    passThroughClass = makeClass("bench.passthrough", vortamax::HostMethod(passThroughNew),
                                 vortamax::HostMethod(passThroughSend), sizeof(PassThrough));
    return true;
}

RenameBox::RenameBox() {
    dictionary_ = dictionary_new();
    dictionary_appendsym(dictionary_, gensym("maxclass"), gensym("newobj"));
    dictionary_appendstring(dictionary_, gensym("text"), "lumo.rename");
    t_atom a;
    // The box dictionary travels as the single creation argument, while this object keeps the
    // pointer to free it later.
    atom_setobj(&a, dictionary_);
    object_ = static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym("lumo.rename"), 1, &a));
    if (!object_)
        std::fprintf(stderr, "lumo.rename: creation failed\n");
}

RenameBox::~RenameBox() {
    // The object goes before the dictionary it was created from; either may be null after a failed
    // creation.
    if (object_)
        object_free(object_);
    if (dictionary_)
        object_free(dictionary_);
}

t_object *new_receiver() {
    return static_cast<t_object *>(
        object_new_typed(CLASS_NOBOX, gensym("bench.receiver"), 0, nullptr));
}

long received(t_object *receiver) {
    // Valid only for an object from new_receiver(). The count is a running total that is not reset
    // here, so callers compare readings from before and after.
    return reinterpret_cast<Receiver *>(receiver)->count;
}

t_object *new_pass_through() {
    return static_cast<t_object *>(
        object_new_typed(CLASS_NOBOX, gensym("bench.passthrough"), 0, nullptr));
}

void add_rule(t_object *x, long from, long to) {
    // Looked up on the first call only, which keeps the symbol search out of timed loops that add
    // many rules.
    static t_symbol *const rename = gensym("rename");
    t_atom av[2];
    atom_setlong(&av[0], from);
    atom_setlong(&av[1], to);
    maxhost_send(x, 0, rename, 2, av);
}

} // namespace bench
