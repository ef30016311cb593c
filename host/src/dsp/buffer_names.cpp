// Which buffer~ each name finds, the references that follow names (buffer_ref_new and its
// kin), and the notifications their owners hear. One lock guards the tables, so that a
// perform routine on another thread may look a name up while the main thread binds one; no
// notification is sent with it held, as an owner's notify method may call back in.
#include "dsp/buffer_store.h"

#include "objects/nobox_class.h"
#include "objects/object_model.h"
#include "objects/objects.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct _buffer_ref {
    t_object ob;
    t_object *owner;
    t_symbol *name;
};

namespace maxhost {

namespace {

struct Notice {
    t_object *owner;
    t_symbol *name;
    t_symbol *msg;
    BufferRecord *sender;
};

struct BufferTables {
    std::mutex lock;
    std::unordered_set<const void *> live;
    // Each name's buffer~ objects in the order they took it; the first is the one it finds.
    std::unordered_map<t_symbol *, std::vector<BufferRecord *>> named;
    std::vector<t_buffer_ref *> refs;
};

BufferTables &tables() {
    static auto *t = new BufferTables; // outlives the static destructors of externals
    return *t;
}

t_symbol *symBinding() {
    static t_symbol *s = gensym("globalsymbol_binding");
    return s;
}
t_symbol *symUnbinding() {
    static t_symbol *s = gensym("globalsymbol_unbinding");
    return s;
}

// The notices for every reference to `name`, from `sender`; called with the lock held.
void collectNotices(BufferTables &t, t_symbol *name, t_symbol *msg, BufferRecord *sender,
                    std::vector<Notice> &out) {
    for (t_buffer_ref *r : t.refs)
        if (r->name == name && r->owner)
            out.push_back({r->owner, name, msg, sender});
}

// An owner freed before its reference hears nothing; one with no notify method neither.
void deliver(const std::vector<Notice> &notices) {
    static t_symbol *notify = gensym("notify");
    for (const Notice &n : notices)
        if (isLiveObject(n.owner) && object_getmethod(n.owner, notify))
            object_method(n.owner, notify, n.name, n.msg, n.sender, nullptr);
}

// The older interface finds a buffer~ as its name's s_thing: kept pointing at the buffer~
// the name finds, unless something else of the host's has bound the name.
void updateThing(t_symbol *name, BufferRecord *before, BufferRecord *now) {
    if (!name)
        return;
    if (name->s_thing == reinterpret_cast<t_object *>(before) || !name->s_thing)
        name->s_thing = reinterpret_cast<t_object *>(now);
}

t_class *refClass() {
    static t_class *c = nullptr;
    return maxhost::noboxClass(c, "buffer_ref", nullptr, maxhost::asMethod(+[](t_buffer_ref *r) {
                                   BufferTables &t = tables();
                                   std::lock_guard<std::mutex> hold(t.lock);
                                   t.refs.erase(std::remove(t.refs.begin(), t.refs.end(), r),
                                                t.refs.end());
                               }),
                               sizeof(t_buffer_ref));
}

} // namespace

bool isBuffer(const void *x) {
    if (!x)
        return false;
    BufferTables &t = tables();
    std::lock_guard<std::mutex> hold(t.lock);
    return t.live.count(x) != 0;
}

void addBuffer(BufferRecord *b) {
    BufferTables &t = tables();
    std::lock_guard<std::mutex> hold(t.lock);
    t.live.insert(b);
}

void removeBuffer(BufferRecord *b) {
    bindBuffer(b, nullptr);
    BufferTables &t = tables();
    std::lock_guard<std::mutex> hold(t.lock);
    t.live.erase(b);
}

BufferRecord *bufferNamed(t_symbol *name) {
    if (!name)
        return nullptr;
    BufferTables &t = tables();
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.named.find(name);
    return it == t.named.end() || it->second.empty() ? nullptr : it->second.front();
}

void bindBuffer(BufferRecord *b, t_symbol *name) {
    std::vector<Notice> notices;
    {
        BufferTables &t = tables();
        std::lock_guard<std::mutex> hold(t.lock);
        t_symbol *old = b->b_name;
        if (old == name && name)
            return;
        if (old) {
            auto it = t.named.find(old);
            if (it != t.named.end()) {
                std::vector<BufferRecord *> &list = it->second;
                const bool wasFirst = !list.empty() && list.front() == b;
                list.erase(std::remove(list.begin(), list.end(), b), list.end());
                BufferRecord *next = list.empty() ? nullptr : list.front();
                if (wasFirst) {
                    collectNotices(t, old, symUnbinding(), b, notices);
                    updateThing(old, b, next);
                    if (next)
                        collectNotices(t, old, symBinding(), next, notices);
                }
                if (list.empty())
                    t.named.erase(it);
            }
        }
        b->b_name = name;
        if (name) {
            std::vector<BufferRecord *> &list = t.named[name];
            list.push_back(b);
            if (list.front() == b) {
                updateThing(name, nullptr, b);
                collectNotices(t, name, symBinding(), b, notices);
            }
        }
    }
    deliver(notices);
}

// A buffer~ written every vector is notified after each one: the notices are gathered into
// storage kept from one call to the next, one list per depth of nesting, as a notify method may
// cause another notice (renaming a buffer~, writing one) while the list above it is delivered.
// Per thread, as the tables' lock is not held while the lists are used.
namespace {

struct NoticeLists {
    std::vector<std::unique_ptr<std::vector<Notice>>> byDepth;
    std::size_t depth = 0;
};

// The list for one delivery, cleared; null when memory runs out.
std::vector<Notice> *takeNoticeList(NoticeLists &lists) {
    try {
        if (lists.byDepth.size() <= lists.depth)
            lists.byDepth.push_back(std::make_unique<std::vector<Notice>>());
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    std::vector<Notice> *list = lists.byDepth[lists.depth].get();
    list->clear();
    ++lists.depth;
    return list;
}

} // namespace

void notifyReferers(BufferRecord *b, t_symbol *msg) {
    static thread_local NoticeLists lists;
    std::vector<Notice> *notices = takeNoticeList(lists);
    if (notices) {
        struct Release {
            NoticeLists &lists;
            ~Release() { --lists.depth; }
        } release{lists};
        bool gathered = true;
        {
            BufferTables &t = tables();
            std::lock_guard<std::mutex> hold(t.lock);
            auto it = t.named.find(b->b_name);
            // A buffer~ that its name does not find (a second one of a name) has no referers.
            if (b->b_name && it != t.named.end() && !it->second.empty() &&
                it->second.front() == b) {
                try {
                    collectNotices(t, b->b_name, msg, b, *notices);
                } catch (const std::bad_alloc &) {
                    gathered = false;
                }
            }
        }
        if (!gathered)
            error("buffer~ %s: out of memory: its referers do not hear %s", b->b_name->s_name,
                  msg->s_name);
        deliver(*notices);
    } else {
        error("buffer~: out of memory: its referers do not hear %s", msg->s_name);
    }
    // Objects attached to the buffer~ itself (object_attach_byptr_register) hear it too.
    object_notify(b, msg, nullptr);
}

} // namespace maxhost

using maxhost::BufferRecord;

extern "C" {

// The reference holds no pointer to a buffer~: each call looks its name up, so a buffer~
// freed or replaced since is never followed.
t_buffer_ref *buffer_ref_new(t_object *self, t_symbol *name) {
    t_class *c = maxhost::refClass();
    if (!c)
        return nullptr;
    auto *r = static_cast<t_buffer_ref *>(object_alloc(c));
    if (!r)
        return nullptr;
    r->owner = self;
    r->name = name;
    maxhost::BufferTables &t = maxhost::tables();
    try {
        std::lock_guard<std::mutex> hold(t.lock);
        t.refs.push_back(r);
    } catch (const std::bad_alloc &) {
        r->owner = nullptr;
        object_free(r);
        return nullptr;
    }
    return r;
}

void buffer_ref_set(t_buffer_ref *x, t_symbol *name) {
    if (!maxhost::isInstanceOf(x, maxhost::refClass()))
        return;
    maxhost::BufferTables &t = maxhost::tables();
    std::lock_guard<std::mutex> hold(t.lock);
    x->name = name;
}

t_atom_long buffer_ref_exists(t_buffer_ref *x) {
    return buffer_ref_getobject(x) != nullptr;
}

t_buffer_obj *buffer_ref_getobject(t_buffer_ref *x) {
    if (!maxhost::isInstanceOf(x, maxhost::refClass()))
        return nullptr;
    t_symbol *name;
    {
        maxhost::BufferTables &t = maxhost::tables();
        std::lock_guard<std::mutex> hold(t.lock);
        name = x->name;
    }
    return reinterpret_cast<t_buffer_obj *>(maxhost::bufferNamed(name));
}

t_max_err buffer_ref_notify(t_buffer_ref *x, t_symbol *, t_symbol *, void *, void *) {
    return x ? MAX_ERR_NONE : MAX_ERR_INVALID_PTR;
}

} // extern "C"
