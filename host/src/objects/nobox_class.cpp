// Lazily made internal classes for the host's data objects.
#include "objects/nobox_class.h"
#include "objects/object_model.h"
#include "objects/objects.h"

#include <map>
#include <string>

namespace maxhost {

// The caller keeps `cache`, one variable per class: once it is set, the other arguments are
// ignored.
t_class *noboxClass(t_class *&cache, const char *name, method mnew, method mfree, long size) {
    if (cache)
        return cache;
    t_class *c = class_new(name, mnew, mfree, size, nullptr, 0, 0);
    if (!c)
        return nullptr;
    class_register(CLASS_NOBOX, c);
    cache = c;
    return c;
}

namespace {
std::map<std::string, NoboxMaker> &noboxMakers() {
    static std::map<std::string, NoboxMaker> makers;
    return makers;
}
} // namespace

void addNoboxMaker(const char *name, NoboxMaker maker) {
    // A second maker under the same name replaces the first.
    noboxMakers()[name] = maker;
}

t_class *noboxClassMadeFor(t_symbol *classname) {
    if (!classname)
        return nullptr;
    auto found = noboxMakers().find(classname->s_name);
    // The maker runs at every call, so it has to keep its class itself, as noboxClass does through
    // `cache`.
    return found == noboxMakers().end() ? nullptr : found->second();
}

bool isInstanceOf(const void *x, const t_class *c) {
    // Liveness is tested before object_class is asked about x; a null c, a class not made yet,
    // matches nothing.
    return c && maxhost::isLiveObject(x) && object_class(const_cast<void *>(x)) == c;
}

} // namespace maxhost
