// Linked lists of pointers (an array inside: what the interface promises is order and index,
// and an array keeps both cheaply).
#include "data/container_values.h"
#include "objects/nobox_class.h"

#include <algorithm>
#include <new>
#include <random>
#include <vector>

struct _linklist {
    t_object ob;
    std::vector<void *> *items;
    long flags;
};

namespace {

t_class *cached_class = nullptr;

void *linklistNew() {
    return nullptr;
}

void linklistFree(t_linklist *x) {
    if (!x->items)
        return;
    for (void *o : *x->items)
        maxhost::releaseHeld(o, x->flags);
    delete x->items;
    x->items = nullptr;
}

t_class *linklistClass() {
    return maxhost::noboxClass(cached_class, "linklist", maxhost::asMethod(linklistNew),
                               maxhost::asMethod(linklistFree), sizeof(t_linklist));
}

std::vector<void *> *itemsOf(t_linklist *x) {
    return maxhost::isInstanceOf(x, cached_class) ? x->items : nullptr;
}

bool inRange(const std::vector<void *> &v, long index) {
    return index >= 0 && static_cast<size_t>(index) < v.size();
}

long removeAt(t_linklist *x, long index, bool release) {
    auto *v = itemsOf(x);
    if (!v || !inRange(*v, index))
        return -1;
    void *o = (*v)[static_cast<size_t>(index)];
    v->erase(v->begin() + index);
    if (release)
        maxhost::releaseHeld(o, x->flags);
    return index;
}

long indexOf(t_linklist *x, void *o) {
    auto *v = itemsOf(x);
    if (!v)
        return -1;
    auto it = std::find(v->begin(), v->end(), o);
    return it == v->end() ? -1 : static_cast<long>(it - v->begin());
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
    x->items = new (std::nothrow) std::vector<void *>;
    if (!x->items) {
        object_free(x);
        return nullptr;
    }
    return x;
}

void linklist_chuck(t_linklist *x) {
    if (auto *v = itemsOf(x))
        v->clear();
    object_free(x);
}

t_atom_long linklist_getsize(t_linklist *x) {
    auto *v = itemsOf(x);
    return v ? static_cast<t_atom_long>(v->size()) : 0;
}

void *linklist_getindex(t_linklist *x, long index) {
    auto *v = itemsOf(x);
    return v && inRange(*v, index) ? (*v)[static_cast<size_t>(index)] : nullptr;
}

t_atom_long linklist_insertindex(t_linklist *x, void *o, long index) {
    auto *v = itemsOf(x);
    if (!v)
        return -1;
    if (index < 0 || static_cast<size_t>(index) > v->size())
        index = static_cast<long>(v->size());
    try {
        v->insert(v->begin() + index, o);
    } catch (const std::bad_alloc &) {
        return -1;
    }
    return index;
}

t_atom_long linklist_append(t_linklist *x, void *o) {
    return linklist_insertindex(x, o, -1);
}

long linklist_insert_sorted(t_linklist *x, void *o, long cmpfn(void *, void *)) {
    auto *v = itemsOf(x);
    if (!v || !cmpfn)
        return -1;
    long i = 0;
    while (static_cast<size_t>(i) < v->size() && cmpfn((*v)[static_cast<size_t>(i)], o) <= 0)
        ++i;
    return static_cast<long>(linklist_insertindex(x, o, i));
}

t_atom_long linklist_deleteindex(t_linklist *x, long index) {
    return removeAt(x, index, true);
}
long linklist_chuckindex(t_linklist *x, long index) {
    return removeAt(x, index, false);
}
long linklist_deleteobject(t_linklist *x, void *o) {
    return removeAt(x, indexOf(x, o), true);
}
long linklist_chuckobject(t_linklist *x, void *o) {
    return removeAt(x, indexOf(x, o), false);
}

void linklist_clear(t_linklist *x) {
    auto *v = itemsOf(x);
    if (!v)
        return;
    std::vector<void *> gone;
    gone.swap(*v); // what a freed item does to the list meets an empty one
    for (void *o : gone)
        maxhost::releaseHeld(o, x->flags);
}

t_atom_long linklist_makearray(t_linklist *x, void **a, long max) {
    auto *v = itemsOf(x);
    if (!v || !a || max <= 0)
        return 0;
    const long n = std::min(max, static_cast<long>(v->size()));
    std::copy(v->begin(), v->begin() + n, a);
    return n;
}

void linklist_reverse(t_linklist *x) {
    if (auto *v = itemsOf(x))
        std::reverse(v->begin(), v->end());
}

void linklist_rotate(t_linklist *x, long i) {
    auto *v = itemsOf(x);
    if (!v || v->empty())
        return;
    const long n = static_cast<long>(v->size());
    const long shift = ((i % n) + n) % n;
    std::rotate(v->begin(), v->begin() + shift, v->end());
}

void linklist_swap(t_linklist *x, long a, long b) {
    auto *v = itemsOf(x);
    if (v && inRange(*v, a) && inRange(*v, b))
        std::swap((*v)[static_cast<size_t>(a)], (*v)[static_cast<size_t>(b)]);
}

t_atom_long linklist_findfirst(t_linklist *x, void **o, long cmpfn(void *, void *), void *cmpdata) {
    if (o)
        *o = nullptr;
    auto *v = itemsOf(x);
    if (!v || !cmpfn)
        return -1;
    for (size_t i = 0; i < v->size(); ++i)
        if (cmpfn((*v)[i], cmpdata)) {
            if (o)
                *o = (*v)[i];
            return static_cast<t_atom_long>(i);
        }
    return -1;
}

void linklist_sort(t_linklist *x, long cmpfn(void *, void *)) {
    auto *v = itemsOf(x);
    if (!v || !cmpfn)
        return;
    std::stable_sort(v->begin(), v->end(), [cmpfn](void *a, void *b) { return cmpfn(a, b) != 0; });
}

// On a copy: fun may change the list.
void linklist_funall(t_linklist *x, method fun, void *arg) {
    auto *v = itemsOf(x);
    if (!v || !fun)
        return;
    const std::vector<void *> items = *v;
    for (void *o : items)
        reinterpret_cast<void (*)(void *, void *)>(fun)(o, arg);
}

t_atom_long linklist_funall_break(t_linklist *x, method fun, void *arg) {
    auto *v = itemsOf(x);
    if (!v || !fun)
        return 0;
    const std::vector<void *> items = *v;
    for (void *o : items)
        if (const long r = reinterpret_cast<long (*)(void *, void *)>(fun)(o, arg))
            return r;
    return 0;
}

void linklist_methodall_imp(void *x, void *sym, void *p1, void *p2, void *p3, void *p4, void *p5,
                            void *p6, void *p7, void *p8) {
    auto *v = itemsOf(static_cast<t_linklist *>(x));
    if (!v || !sym)
        return;
    const std::vector<void *> items = *v;
    for (void *o : items)
        object_method_imp(o, sym, p1, p2, p3, p4, p5, p6, p7, p8);
}

void linklist_flags(t_linklist *x, long flags) {
    if (itemsOf(x))
        x->flags = flags;
}

t_atom_long linklist_getflags(t_linklist *x) {
    return itemsOf(x) ? x->flags : 0;
}

t_atom_long linklist_objptr2index(t_linklist *x, void *p) {
    const long i = indexOf(x, p);
    return i < 0 ? static_cast<t_atom_long>(MAX_ERR_GENERIC) : i;
}

// The answer list only points at the items: it is made OBJ_FLAG_REF so that freeing it leaves
// them to the list that owns them. No match gives no list (*out stays NULL), so the caller
// frees only what it was given.
void linklist_findall(t_linklist *x, t_linklist **out, long cmpfn(void *, void *), void *cmpdata) {
    auto *v = itemsOf(x);
    if (!out || !v || !cmpfn)
        return;
    const std::vector<void *> items = *v; // cmpfn may change the list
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
    void *o = nullptr;
    auto *v = itemsOf(x);
    if (v && fun && inRange(*v, i)) {
        o = (*v)[static_cast<size_t>(i)];
        reinterpret_cast<void (*)(void *, void *)>(fun)(o, arg);
    }
    return nullptr;
}

// The replaced item is the caller's again: it is not freed, whatever the flags say, since
// the caller named it and may still use it.
void *linklist_substitute(t_linklist *x, void *p, void *newp) {
    const long i = indexOf(x, p);
    if (i >= 0)
        (*x->items)[static_cast<size_t>(i)] = newp;
    return nullptr;
}

// Walking: an item not in the list, or the end, gives NULL.
void *linklist_next(t_linklist *x, void *p, void **next) {
    if (!next)
        return nullptr;
    const long i = indexOf(x, p);
    *next = i >= 0 ? linklist_getindex(x, i + 1) : nullptr;
    return nullptr;
}

void *linklist_prev(t_linklist *x, void *p, void **prev) {
    if (!prev)
        return nullptr;
    const long i = indexOf(x, p);
    *prev = i > 0 ? linklist_getindex(x, i - 1) : nullptr;
    return nullptr;
}

void *linklist_last(t_linklist *x, void **item) {
    if (!item)
        return nullptr;
    auto *v = itemsOf(x);
    *item = v && !v->empty() ? v->back() : nullptr;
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
    auto *v = itemsOf(x);
    if (!v)
        return;
    static std::mt19937 engine{std::random_device{}()};
    std::shuffle(v->begin(), v->end(), engine);
}

} // extern "C"
