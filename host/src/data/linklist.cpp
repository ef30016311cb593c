// Linked lists of pointers. The items are nodes (t_llelem, linked both ways, as externals that
// walk them expect) kept in an array too: what the interface promises is order and index, and
// the array keeps both cheap. Each call holds the list's lock, unless linklist_readonly says
// the list is only read.
#include "data/container_values.h"
#include "ext_linklist.h"
#include "objects/nobox_class.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <random>
#include <vector>

struct _linklist {
    t_object ob;
    std::vector<t_llelem *> *items;
    long flags;
    std::recursive_mutex *lock;
    bool readonly;
};

namespace {

t_class *cached_class = nullptr;

void *linklistNew() {
    return nullptr;
}

t_llelem *newNode(void *o) {
    auto *p = reinterpret_cast<t_llelem *>(sysmem_newptrclear(sizeof(t_llelem)));
    if (p)
        p->thing = static_cast<t_object *>(o);
    return p;
}

void linklistFree(t_linklist *x) {
    if (x->items) {
        for (t_llelem *p : *x->items) {
            maxhost::releaseHeld(p->thing, x->flags);
            sysmem_freeptr(p);
        }
        delete x->items;
        x->items = nullptr;
    }
    delete x->lock;
    x->lock = nullptr;
}

t_class *linklistClass() {
    return maxhost::noboxClass(cached_class, "linklist", maxhost::asMethod(linklistNew),
                               maxhost::asMethod(linklistFree), sizeof(t_linklist));
}

std::vector<t_llelem *> *itemsOf(t_linklist *x) {
    return maxhost::isInstanceOf(x, cached_class) ? x->items : nullptr;
}

// Held for the length of a call; recursive, since a comparison or a freed item may call the
// list again from the same thread.
class Guard {
public:
    explicit Guard(t_linklist *x) : lock_(itemsOf(x) && !x->readonly ? x->lock : nullptr) {
        if (lock_)
            lock_->lock();
    }
    ~Guard() {
        if (lock_)
            lock_->unlock();
    }
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;

private:
    std::recursive_mutex *lock_;
};

bool inRange(const std::vector<t_llelem *> &v, long index) {
    return index >= 0 && static_cast<size_t>(index) < v.size();
}

// The links of the nodes from..to (clamped), after the array changed there.
void relink(std::vector<t_llelem *> &v, long from, long to) {
    const long n = static_cast<long>(v.size());
    from = std::max(from, 0L);
    to = std::min(to, n - 1);
    for (long i = from; i <= to; ++i) {
        v[static_cast<size_t>(i)]->prev = i > 0 ? v[static_cast<size_t>(i - 1)] : nullptr;
        v[static_cast<size_t>(i)]->next = i + 1 < n ? v[static_cast<size_t>(i + 1)] : nullptr;
    }
}

void relinkAll(std::vector<t_llelem *> &v) {
    relink(v, 0, static_cast<long>(v.size()) - 1);
}

// Puts a node in at index (the end for one out of range); the index, or -1.
long insertNode(std::vector<t_llelem *> &v, t_llelem *p, long index) {
    if (index < 0 || static_cast<size_t>(index) > v.size())
        index = static_cast<long>(v.size());
    try {
        v.insert(v.begin() + index, p);
    } catch (const std::bad_alloc &) {
        return -1;
    }
    relink(v, index - 1, index + 1);
    return index;
}

// Takes the node at index out of the array; the caller frees it.
t_llelem *takeNode(std::vector<t_llelem *> &v, long index) {
    t_llelem *p = v[static_cast<size_t>(index)];
    v.erase(v.begin() + index);
    relink(v, index - 1, index);
    p->next = p->prev = nullptr;
    return p;
}

long removeAt(t_linklist *x, long index, bool release) {
    auto *v = itemsOf(x);
    if (!v || !inRange(*v, index))
        return -1;
    t_llelem *p = takeNode(*v, index);
    void *o = p->thing;
    sysmem_freeptr(p);
    if (release)
        maxhost::releaseHeld(o, x->flags);
    return index;
}

long indexOf(t_linklist *x, void *o) {
    auto *v = itemsOf(x);
    if (!v)
        return -1;
    auto it = std::find_if(v->begin(), v->end(), [o](t_llelem *p) { return p->thing == o; });
    return it == v->end() ? -1 : static_cast<long>(it - v->begin());
}

long nodeIndex(t_linklist *x, const t_llelem *p) {
    auto *v = itemsOf(x);
    if (!v || !p)
        return -1;
    auto it = std::find(v->begin(), v->end(), p);
    return it == v->end() ? -1 : static_cast<long>(it - v->begin());
}

std::vector<void *> things(const std::vector<t_llelem *> &v) {
    std::vector<void *> t;
    t.reserve(v.size());
    for (const t_llelem *p : v)
        t.push_back(p->thing);
    return t;
}

// A new node for o at index; null when it could not be added.
t_llelem *insertThing(t_linklist *x, void *o, long index) {
    auto *v = itemsOf(x);
    t_llelem *p = v ? newNode(o) : nullptr;
    if (!p)
        return nullptr;
    if (insertNode(*v, p, index) < 0) {
        sysmem_freeptr(p);
        return nullptr;
    }
    return p;
}

// Moves o's node next to objptr's (after it, or before): the node, or null when either is
// not in the list.
t_llelem *moveNear(t_linklist *x, void *o, void *objptr, bool after) {
    auto *v = itemsOf(x);
    const long from = indexOf(x, o);
    const long near = indexOf(x, objptr);
    if (!v || from < 0 || near < 0)
        return nullptr;
    if (from == near)
        return (*v)[static_cast<size_t>(from)];
    t_llelem *p = takeNode(*v, from);
    const long at = indexOf(x, objptr) + (after ? 1 : 0);
    insertNode(*v, p, at); // no allocation fails: the array just gave a place back
    return p;
}

} // namespace

extern "C" {

t_linklist *linklist_new(void) {
    t_class *c = linklistClass();
    if (!c)
        return nullptr;
    auto *x = static_cast<t_linklist *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->items = new (std::nothrow) std::vector<t_llelem *>;
    x->lock = new (std::nothrow) std::recursive_mutex;
    x->readonly = false;
    if (!x->items || !x->lock) {
        object_free(x);
        return nullptr;
    }
    return x;
}

void linklist_chuck(t_linklist *x) {
    if (auto *v = itemsOf(x)) {
        Guard g(x);
        for (t_llelem *p : *v)
            sysmem_freeptr(p);
        v->clear();
    }
    object_free(x);
}

t_atom_long linklist_getsize(t_linklist *x) {
    Guard g(x);
    auto *v = itemsOf(x);
    return v ? static_cast<t_atom_long>(v->size()) : 0;
}

void *linklist_getindex(t_linklist *x, long index) {
    Guard g(x);
    auto *v = itemsOf(x);
    return v && inRange(*v, index) ? (*v)[static_cast<size_t>(index)]->thing : nullptr;
}

t_atom_long linklist_insertindex(t_linklist *x, void *o, long index) {
    Guard g(x);
    t_llelem *p = insertThing(x, o, index);
    return p ? nodeIndex(x, p) : -1;
}

t_atom_long linklist_append(t_linklist *x, void *o) {
    return linklist_insertindex(x, o, -1);
}

long linklist_insert_sorted(t_linklist *x, void *o, long cmpfn(void *, void *)) {
    Guard g(x);
    auto *v = itemsOf(x);
    if (!v || !cmpfn)
        return -1;
    long i = 0;
    while (static_cast<size_t>(i) < v->size() && cmpfn((*v)[static_cast<size_t>(i)]->thing, o) <= 0)
        ++i;
    return static_cast<long>(linklist_insertindex(x, o, i));
}

t_atom_long linklist_deleteindex(t_linklist *x, long index) {
    Guard g(x);
    return removeAt(x, index, true);
}
long linklist_chuckindex(t_linklist *x, long index) {
    Guard g(x);
    return removeAt(x, index, false);
}
long linklist_deleteobject(t_linklist *x, void *o) {
    Guard g(x);
    return removeAt(x, indexOf(x, o), true);
}
long linklist_chuckobject(t_linklist *x, void *o) {
    Guard g(x);
    return removeAt(x, indexOf(x, o), false);
}

void linklist_clear(t_linklist *x) {
    Guard g(x);
    auto *v = itemsOf(x);
    if (!v)
        return;
    std::vector<t_llelem *> gone;
    gone.swap(*v); // what a freed item does to the list meets an empty one
    for (t_llelem *p : gone) {
        maxhost::releaseHeld(p->thing, x->flags);
        sysmem_freeptr(p);
    }
}

t_atom_long linklist_makearray(t_linklist *x, void **a, long max) {
    Guard g(x);
    auto *v = itemsOf(x);
    if (!v || !a || max <= 0)
        return 0;
    const long n = std::min(max, static_cast<long>(v->size()));
    for (long i = 0; i < n; ++i)
        a[i] = (*v)[static_cast<size_t>(i)]->thing;
    return n;
}

void linklist_reverse(t_linklist *x) {
    Guard g(x);
    if (auto *v = itemsOf(x)) {
        std::reverse(v->begin(), v->end());
        relinkAll(*v);
    }
}

void linklist_rotate(t_linklist *x, long i) {
    Guard g(x);
    auto *v = itemsOf(x);
    if (!v || v->empty())
        return;
    const long n = static_cast<long>(v->size());
    const long shift = ((i % n) + n) % n;
    std::rotate(v->begin(), v->begin() + shift, v->end());
    relinkAll(*v);
}

void linklist_swap(t_linklist *x, long a, long b) {
    Guard g(x);
    auto *v = itemsOf(x);
    if (v && inRange(*v, a) && inRange(*v, b)) {
        std::swap((*v)[static_cast<size_t>(a)], (*v)[static_cast<size_t>(b)]);
        relinkAll(*v);
    }
}

t_atom_long linklist_findfirst(t_linklist *x, void **o, long cmpfn(void *, void *), void *cmpdata) {
    if (o)
        *o = nullptr;
    Guard g(x);
    auto *v = itemsOf(x);
    if (!v || !cmpfn)
        return -1;
    const std::vector<void *> items = things(*v); // cmpfn may change the list
    for (size_t i = 0; i < items.size(); ++i)
        if (cmpfn(items[i], cmpdata)) {
            if (o)
                *o = items[i];
            return static_cast<t_atom_long>(i);
        }
    return -1;
}

void linklist_sort(t_linklist *x, long cmpfn(void *, void *)) {
    Guard g(x);
    auto *v = itemsOf(x);
    if (!v || !cmpfn)
        return;
    std::stable_sort(v->begin(), v->end(),
                     [cmpfn](t_llelem *a, t_llelem *b) { return cmpfn(a->thing, b->thing) != 0; });
    relinkAll(*v);
}

// On a copy, taken under the lock and walked without it: fun may change the list, or wait on
// a thread that does.
void linklist_funall(t_linklist *x, method fun, void *arg) {
    std::vector<void *> items;
    {
        Guard g(x);
        auto *v = itemsOf(x);
        if (!v || !fun)
            return;
        items = things(*v);
    }
    for (void *o : items)
        reinterpret_cast<void (*)(void *, void *)>(fun)(o, arg);
}

t_atom_long linklist_funall_break(t_linklist *x, method fun, void *arg) {
    std::vector<void *> items;
    {
        Guard g(x);
        auto *v = itemsOf(x);
        if (!v || !fun)
            return 0;
        items = things(*v);
    }
    for (void *o : items)
        if (const long r = reinterpret_cast<long (*)(void *, void *)>(fun)(o, arg))
            return r;
    return 0;
}

void linklist_methodall_imp(void *x, void *sym, void *p1, void *p2, void *p3, void *p4, void *p5,
                            void *p6, void *p7, void *p8) {
    auto *list = static_cast<t_linklist *>(x);
    std::vector<void *> items;
    {
        Guard g(list);
        auto *v = itemsOf(list);
        if (!v || !sym)
            return;
        items = things(*v);
    }
    for (void *o : items)
        object_method_imp(o, sym, p1, p2, p3, p4, p5, p6, p7, p8);
}

void linklist_flags(t_linklist *x, long flags) {
    Guard g(x);
    if (itemsOf(x))
        x->flags = flags;
}

t_atom_long linklist_getflags(t_linklist *x) {
    Guard g(x);
    return itemsOf(x) ? x->flags : 0;
}

// Without the lock the list is the caller's to keep to one thread at a time.
void linklist_readonly(t_linklist *x, long readonly) {
    if (!itemsOf(x))
        return;
    std::lock_guard<std::recursive_mutex> hold(*x->lock); // no call is half done when it changes
    x->readonly = readonly != 0;
}

t_atom_long linklist_objptr2index(t_linklist *x, void *p) {
    Guard g(x);
    const long i = indexOf(x, p);
    return i < 0 ? static_cast<t_atom_long>(MAX_ERR_GENERIC) : i;
}

// The answer list only points at the items: it is made OBJ_FLAG_REF so that freeing it leaves
// them to the list that owns them. No match gives no list (*out stays NULL), so the caller
// frees only what it was given.
void linklist_findall(t_linklist *x, t_linklist **out, long cmpfn(void *, void *), void *cmpdata) {
    std::vector<void *> items;
    {
        Guard g(x);
        auto *v = itemsOf(x);
        if (!out || !v || !cmpfn)
            return;
        items = things(*v); // cmpfn may change the list
    }
    for (void *o : items) {
        if (!cmpfn(o, cmpdata))
            continue;
        if (!*out) {
            *out = linklist_new();
            if (!*out)
                return;
            linklist_flags(*out, OBJ_FLAG_REF);
        }
        linklist_append(*out, o);
    }
}

// Answers NULL, as the other walking calls do; an index outside the list calls nothing.
void *linklist_funindex(t_linklist *x, long i, method fun, void *arg) {
    void *o = linklist_getindex(x, i);
    if (o && fun)
        reinterpret_cast<void (*)(void *, void *)>(fun)(o, arg);
    return nullptr;
}

// The replaced item is the caller's again: it is not freed, whatever the flags say, since
// the caller named it and may still use it.
void *linklist_substitute(t_linklist *x, void *p, void *newp) {
    Guard g(x);
    const long i = indexOf(x, p);
    if (i >= 0)
        (*x->items)[static_cast<size_t>(i)]->thing = static_cast<t_object *>(newp);
    return nullptr;
}

// Walking: an item not in the list, or the end, gives NULL.
void *linklist_next(t_linklist *x, void *p, void **next) {
    if (!next)
        return nullptr;
    Guard g(x);
    const long i = indexOf(x, p);
    *next = i >= 0 ? linklist_getindex(x, i + 1) : nullptr;
    return nullptr;
}

void *linklist_prev(t_linklist *x, void *p, void **prev) {
    if (!prev)
        return nullptr;
    Guard g(x);
    const long i = indexOf(x, p);
    *prev = i > 0 ? linklist_getindex(x, i - 1) : nullptr;
    return nullptr;
}

void *linklist_last(t_linklist *x, void **item) {
    if (!item)
        return nullptr;
    Guard g(x);
    auto *v = itemsOf(x);
    *item = v && !v->empty() ? v->back()->thing : nullptr;
    return nullptr;
}

long linklist_match(void *a, void *b) {
    return a == b ? 1 : 0;
}

// Sends the message to one item and answers what its method answers; an index outside the
// list sends nothing and answers NULL.
void *linklist_methodindex_imp(void *x, void *i, void *s, void *p1, void *p2, void *p3, void *p4,
                               void *p5, void *p6, void *p7) {
    void *o = linklist_getindex(static_cast<t_linklist *>(x),
                                static_cast<long>(reinterpret_cast<t_ptr_int>(i)));
    if (!o || !s)
        return nullptr;
    return object_method_imp(o, s, p1, p2, p3, p4, p5, p6, p7, nullptr);
}

// Seeded once per process from the system: a shuffle needs no repeatable order here.
void linklist_shuffle(t_linklist *x) {
    Guard g(x);
    auto *v = itemsOf(x);
    if (!v)
        return;
    static std::mt19937 engine{std::random_device{}()};
    std::shuffle(v->begin(), v->end(), engine);
    relinkAll(*v);
}

// The nodes. A node is the list's while it is in it: the pointer calls find it there first,
// so a node of another list, or a freed one, is refused rather than followed.

t_llelem *linklist_index2ptr(t_linklist *x, long index) {
    Guard g(x);
    auto *v = itemsOf(x);
    return v && inRange(*v, index) ? (*v)[static_cast<size_t>(index)] : nullptr;
}

long linklist_ptr2index(t_linklist *x, t_llelem *p) {
    Guard g(x);
    return nodeIndex(x, p);
}

t_llelem *linklist_insertafterobjptr(t_linklist *x, void *o, void *objptr) {
    Guard g(x);
    const long at = indexOf(x, objptr);
    return at < 0 ? nullptr : insertThing(x, o, at + 1);
}

t_llelem *linklist_insertbeforeobjptr(t_linklist *x, void *o, void *objptr) {
    Guard g(x);
    const long at = indexOf(x, objptr);
    return at < 0 ? nullptr : insertThing(x, o, at);
}

t_llelem *linklist_moveafterobjptr(t_linklist *x, void *o, void *objptr) {
    Guard g(x);
    return moveNear(x, o, objptr, true);
}

t_llelem *linklist_movebeforeobjptr(t_linklist *x, void *o, void *objptr) {
    Guard g(x);
    return moveNear(x, o, objptr, false);
}

// Before the node p; a null p is the end of the list.
t_llelem *linklist_insertptr(t_linklist *x, void *o, t_llelem *p) {
    Guard g(x);
    const long at = p ? nodeIndex(x, p) : static_cast<long>(linklist_getsize(x));
    return at < 0 ? nullptr : insertThing(x, o, at);
}

long linklist_deleteptr(t_linklist *x, t_llelem *p) {
    Guard g(x);
    return removeAt(x, nodeIndex(x, p), true);
}

long linklist_chuckptr(t_linklist *x, t_llelem *p) {
    Guard g(x);
    return removeAt(x, nodeIndex(x, p), false);
}

// A node made by linklistelem_new goes into the list, which owns it from then on; one already
// in the list is refused (it would be in twice, and freed twice).
long linklist_insertnodeindex(t_linklist *x, t_llelem *p, long index) {
    Guard g(x);
    auto *v = itemsOf(x);
    if (!v || !p || nodeIndex(x, p) >= 0)
        return -1;
    return insertNode(*v, p, index);
}

// p1 goes in before p2 (as linklist_insertptr puts an item before a node); a null p2 is the end.
t_llelem *linklist_insertnodeptr(t_linklist *x, t_llelem *p1, t_llelem *p2) {
    Guard g(x);
    const long at = p2 ? nodeIndex(x, p2) : static_cast<long>(linklist_getsize(x));
    if (at < 0)
        return nullptr;
    return linklist_insertnodeindex(x, p1, at) < 0 ? nullptr : p1;
}

long linklist_appendnode(t_linklist *x, t_llelem *p) {
    return linklist_insertnodeindex(x, p, -1);
}

t_llelem *linklistelem_new(void) {
    return newNode(nullptr);
}

// Frees the node and what it holds, as the list's flags say. A node still in the list is taken
// out first, so the list never keeps a freed node.
void linklistelem_free(t_linklist *x, t_llelem *elem) {
    if (!elem)
        return;
    Guard g(x);
    auto *v = itemsOf(x);
    const long at = nodeIndex(x, elem);
    if (v && at >= 0)
        takeNode(*v, at);
    maxhost::releaseHeld(elem->thing, v ? x->flags : static_cast<long>(OBJ_FLAG_REF));
    sysmem_freeptr(elem);
}

} // extern "C"
