// Subclasses (class_subclass): a class that starts with its superclass's methods, attributes,
// constructor and free function, and replaces any of them with its own; and
// class_super_construct, which runs the superclass's constructor on a record of the subclass's
// size.
#include "objects/subclasses.h"
#include "objects/object_model.h"
#include "objects/objects.h"

#include <map>
#include <mutex>
#include <new>
#include <set>

namespace {

struct Inherited {
    std::set<t_symbol *> methods;
    std::set<t_symbol *> attributes;
};

// Classes live until the process ends, and so does what they inherited.
std::map<t_class *, Inherited> &inherited() {
    static auto *all = new std::map<t_class *, Inherited>;
    return *all;
}

std::mutex &inheritedLock() {
    static auto *m = new std::mutex;
    return *m;
}

// The subclass class_super_construct is building on this thread, until its first object_alloc.
thread_local t_class *building = nullptr;

bool isAncestor(const t_class *ancestor, const t_class *c) {
    for (const t_class *k = c ? c->c_superclass : nullptr; k; k = k->c_superclass)
        if (k == ancestor)
            return true;
    return false;
}

using Constructor = void *(*)(void *, void *, void *, void *, void *, void *, void *, void *,
                              void *);

} // namespace

namespace maxhost {

bool inheritedMethod(t_class *c, t_symbol *s) {
    std::lock_guard<std::mutex> hold(inheritedLock());
    auto it = inherited().find(c);
    return it != inherited().end() && it->second.methods.count(s);
}
bool inheritedAttribute(t_class *c, t_symbol *s) {
    std::lock_guard<std::mutex> hold(inheritedLock());
    auto it = inherited().find(c);
    return it != inherited().end() && it->second.attributes.count(s);
}
void noteOwnMethod(t_class *c, t_symbol *s) {
    std::lock_guard<std::mutex> hold(inheritedLock());
    auto it = inherited().find(c);
    if (it != inherited().end())
        it->second.methods.erase(s);
}
void noteOwnAttribute(t_class *c, t_symbol *s) {
    std::lock_guard<std::mutex> hold(inheritedLock());
    auto it = inherited().find(c);
    if (it != inherited().end())
        it->second.attributes.erase(s);
}

t_class *classToAllocate(t_class *c) {
    if (building && (building == c || isAncestor(c, building))) {
        t_class *sub = building;
        building = nullptr;
        return sub;
    }
    return c;
}

} // namespace maxhost

extern "C" {

// The subclass gets what it has none of yet: each method and attribute of the superclass
// (the same attribute objects), its constructor with its argument forms, its free function. A
// method or attribute the subclass adds afterwards takes the inherited one's place. A record
// smaller than the superclass's is made as large.
t_max_err class_subclass(t_class *superclass, t_class *subclass) {
    if (!superclass || !subclass || !superclass->c_data || !subclass->c_data ||
        superclass == subclass || isAncestor(subclass, superclass))
        return MAX_ERR_INVALID_PTR;
    maxhost_class_data *sup = superclass->c_data;
    maxhost_class_data *sub = subclass->c_data;
    subclass->c_superclass = superclass;
    if (!sub->newfn) {
        sub->newfn = sup->newfn;
        sub->newforms = sup->newforms;
    }
    if (!sub->freefn) {
        sub->freefn = sup->freefn;
        subclass->c_freefun = sup->freefn;
    }
    if (sub->size < sup->size) {
        sub->size = sup->size;
        subclass->c_size = superclass->c_size;
    }
    try {
        std::lock_guard<std::mutex> hold(inheritedLock());
        Inherited &mine = inherited()[subclass];
        t_max_err err = MAX_ERR_NONE;
        sup->methods.forEach([&](const maxhost::MethodEntry &entry) {
            if (err != MAX_ERR_NONE || sub->methods.count(entry.key))
                return;
            sub->methods.emplace(entry.key, entry.fn, entry.forms());
            mine.methods.insert(entry.key);
        });
        for (std::size_t i = 0; i < sup->attributes.order.size(); ++i) {
            t_symbol *name = sup->attributes.names[i];
            if (sub->attributes.place(name) != maxhost::AttributeList::npos)
                continue;
            sub->attributes.add(name, sup->attributes.order[i]);
            mine.attributes.insert(name);
        }
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    maxhost::forgetAnythingAliases(subclass);
    return MAX_ERR_NONE;
}

// Runs the superclass's constructor with the arguments as they are (pointer-sized, as
// object_new passes them); its object_alloc makes a record of the subclass c. NULL, with a
// message, for a class with no superclass or one whose superclass has no constructor.
t_object *class_super_construct_imp(void *c, void *p1, void *p2, void *p3, void *p4, void *p5,
                                    void *p6, void *p7, void *p8, void *p9) {
    auto *sub = static_cast<t_class *>(c);
    t_class *sup = sub ? sub->c_superclass : nullptr;
    if (!sup || !sup->c_data || !sup->c_data->newfn) {
        object_error(nullptr, "class_super_construct: %s has no superclass constructor",
                     sub && sub->c_sym ? sub->c_sym->s_name : "a class");
        return nullptr;
    }
    t_class *outer = building;
    building = sub;
    void *x = reinterpret_cast<Constructor>(sup->c_data->newfn)(p1, p2, p3, p4, p5, p6, p7, p8, p9);
    building = outer;
    return static_cast<t_object *>(x);
}

} // extern "C"
