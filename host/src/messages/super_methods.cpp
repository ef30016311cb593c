// Calling the method a superclass has for a message (object_super_method) and the method of the
// class whose method is running (object_this_method). A thread keeps the classes whose methods
// it is running through object_super_method, so a superclass's method that calls
// object_super_method in turn reaches its own superclass, not itself again.
#include "objects/object_model.h"
#include "time/scheduler_internal.h"

#include <vector>

namespace {

using Gimme = void *(*)(t_object *, t_symbol *, long, t_atom *);
using Cant = void *(*)(void *, void *, void *, void *, void *, void *, void *, void *, void *);

thread_local std::vector<t_class *> runningClasses;

// The class whose method runs now for x: the last one object_super_method entered, else x's.
t_class *currentClass(t_object *x) {
    return runningClasses.empty() ? maxhost::classOf(x) : runningClasses.back();
}

// As object_method calls: A_GIMME methods get (s, ac, av) from the first two pointers, deferred
// ones go through the queue, the others get the pointers as they are.
void *callFrom(t_class *c, t_object *x, t_symbol *s, void *p1, void *p2, void *p3, void *p4,
               void *p5, void *p6, void *p7, void *p8) {
    const maxhost::MethodEntry *m = c && c->c_data ? c->c_data->methods.find(s) : nullptr;
    if (!m)
        return nullptr;
    if (m->deferred()) {
        // The count travels in the pointer p1: through t_ptr_int, a long being narrower than a
        // pointer on Windows.
        maxhost::callDeferredMethod(x, m->fn, m->forms()[0], s,
                                    static_cast<long>(reinterpret_cast<t_ptr_int>(p1)),
                                    static_cast<t_atom *>(p2));
        return nullptr;
    }
    if (m->gimme())
        return reinterpret_cast<Gimme>(m->fn)(
            x, s, static_cast<long>(reinterpret_cast<t_ptr_int>(p1)), static_cast<t_atom *>(p2));
    return reinterpret_cast<Cant>(m->fn)(x, p1, p2, p3, p4, p5, p6, p7, p8);
}

// Pops the class again however the call ends.
struct Entered {
    explicit Entered(t_class *c) { runningClasses.push_back(c); }
    ~Entered() { runningClasses.pop_back(); }
    Entered(const Entered &) = delete;
    Entered &operator=(const Entered &) = delete;
};

} // namespace

extern "C" {

// NULL when the class running has no superclass, or the superclass no method of that name.
void *object_super_method_imp(void *x, void *s, void *p1, void *p2, void *p3, void *p4, void *p5,
                              void *p6, void *p7, void *p8) {
    auto *o = static_cast<t_object *>(x);
    auto *sym = static_cast<t_symbol *>(s);
    if (!o || !maxhost::classOf(o) || !sym)
        return nullptr;
    t_class *running = currentClass(o);
    t_class *super = running ? running->c_superclass : nullptr;
    if (!super)
        return nullptr;
    Entered entered(super);
    return callFrom(super, o, sym, p1, p2, p3, p4, p5, p6, p7, p8);
}

void *object_this_method_imp(void *x, void *s, void *p1, void *p2, void *p3, void *p4, void *p5,
                             void *p6, void *p7, void *p8) {
    auto *o = static_cast<t_object *>(x);
    auto *sym = static_cast<t_symbol *>(s);
    if (!o || !maxhost::classOf(o) || !sym)
        return nullptr;
    return callFrom(currentClass(o), o, sym, p1, p2, p3, p4, p5, p6, p7, p8);
}

} // extern "C"
