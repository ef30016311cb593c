// Global symbols (ext_globalsymbol.h): binding sets the symbol's s_thing, and the referrers of
// each name, counted per object, hear of binds and unbinds through their notify method.
#include "ext.h"
#include "ext_globalsymbol.h"
#include "ext_obex.h"
#include "objects/objects.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

// Referrers of each name with how many references each holds.
using Referrers = std::map<t_object *, long>;

std::mutex &registryLock() {
    static std::mutex lock;
    return lock;
}

std::map<t_symbol *, Referrers> &registry() {
    static std::map<t_symbol *, Referrers> names;
    return names;
}

// The referrers of NAME still alive, copied so a notify method may reference or dereference
// while the others are told. A referrer freed without dereferencing is dropped here rather
// than called.
std::vector<t_object *> liveReferrers(t_symbol *name) {
    std::lock_guard<std::mutex> hold(registryLock());
    std::vector<t_object *> out;
    auto found = registry().find(name);
    if (found == registry().end())
        return out;
    for (auto it = found->second.begin(); it != found->second.end();) {
        if (maxhost::isLiveObject(it->first)) {
            out.push_back(it->first);
            ++it;
        } else {
            it = found->second.erase(it);
        }
    }
    return out;
}

} // namespace

extern "C" {

void *globalsymbol_reference(t_object *x, C74_CONST char *name, C74_CONST char *classname) {
    if (!name)
        return nullptr;
    t_symbol *s = gensym(name);
    if (x) {
        std::lock_guard<std::mutex> hold(registryLock());
        ++registry()[s][x];
    }
    t_object *bound = s->s_thing;
    if (!bound || !maxhost::isLiveObject(bound))
        return nullptr;
    if (classname && object_classname(bound) != gensym(classname))
        return nullptr;
    return bound;
}

void globalsymbol_dereference(t_object *x, C74_CONST char *name, C74_CONST char *) {
    if (!x || !name)
        return;
    std::lock_guard<std::mutex> hold(registryLock());
    auto found = registry().find(gensym(name));
    if (found == registry().end())
        return;
    auto it = found->second.find(x);
    if (it != found->second.end() && --it->second <= 0)
        found->second.erase(it);
    if (found->second.empty())
        registry().erase(found);
}

t_max_err globalsymbol_bind(t_object *x, C74_CONST char *name, long) {
    if (!x || !name)
        return MAX_ERR_INVALID_PTR;
    t_symbol *s = gensym(name);
    if (s->s_thing && s->s_thing != x && maxhost::isLiveObject(s->s_thing)) {
        // One object per name: taking it over would leave the first bound to nothing it knows.
        error("globalsymbol: \"%s\" is bound to another object already", name);
        return MAX_ERR_GENERIC;
    }
    s->s_thing = x;
    globalsymbol_notify(x, name, gensym("globalsymbol_binding"), nullptr);
    return MAX_ERR_NONE;
}

void globalsymbol_unbind(t_object *x, C74_CONST char *name, long) {
    if (!x || !name)
        return;
    t_symbol *s = gensym(name);
    if (s->s_thing != x)
        return;
    globalsymbol_notify(x, name, gensym("globalsymbol_unbinding"), nullptr);
    s->s_thing = nullptr;
}

void globalsymbol_notify(t_object *x, C74_CONST char *name, t_symbol *msg, void *data) {
    if (!name)
        return;
    t_symbol *s = gensym(name);
    for (t_object *referrer : liveReferrers(s))
        object_method(referrer, gensym("notify"), s, msg, x, data);
}

} // extern "C"
