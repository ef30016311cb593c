// The low-priority queue: qelems and deferred calls, run on the main thread after the event
// that queued them.
#include "time/ring_queue.h"
#include "time/scheduler_internal.h"

#include <exception>
#include <new>
#include <vector>
#include "vortadsp/ShortCount.h"

namespace {

struct Qelem;

struct QueueEntry {
    void *ob = nullptr;
    method fn = nullptr;
    Qelem *qelem = nullptr; // set for a qelem, which runs fn(ob)
    t_symbol *sym = nullptr;
    bool hasAtoms = false;
    bool usurp = false;
    std::vector<t_atom> atoms;
};

struct Qelem {
    void *obj;
    method fn;
    bool queued = false;
};

maxhost::RingQueue<QueueEntry> &queue() {
    static maxhost::RingQueue<QueueEntry> q;
    return q;
}

// More calls than this at one instant is a loop of calls queueing each other (a deferlow into
// itself): the queue stops there, with the rest kept, instead of the host hanging.
constexpr long kMaxRunsPerService = 1000000;

void removeQelem(Qelem *q) {
    if (!q->queued)
        return;
    auto &v = queue();
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v.at(i).qelem == q) {
            v.eraseAt(i);
            break;
        }
    q->queued = false;
}

void queueQelem(Qelem *q, bool front) {
    if (q->queued) {
        if (!front)
            return; // already waiting: it runs once
        removeQelem(q);
    }
    QueueEntry e;
    e.ob = q->obj;
    e.fn = q->fn;
    e.qelem = q;
    try {
        if (front)
            queue().pushFront(std::move(e));
        else
            queue().pushBack(std::move(e));
    } catch (const std::bad_alloc &) {
        error("qelem: out of memory, call to %p dropped", q->obj);
        return;
    }
    q->queued = true;
}

// Runs a qelem call from another thread on the main one. The op targets the qelem, so
// qelem_free drops it.
template <typename Op>
void onMainThread(Qelem *q, Op op) {
    if (maxhost::onOtherThread())
        maxhost::handToMainThread(q, [q, op] { op(q); });
    else
        op(q);
}

using TaskFn = void (*)(void *, t_symbol *, short, t_atom *);

} // namespace

namespace maxhost {

bool lowPriorityQueueEmpty() {
    return queue().empty();
}

void queueDeferredCall(void *ob, method fn, t_symbol *sym, long argc, const t_atom *argv,
                       bool front, bool usurp) {
    if (!fn)
        return;
    if (argc < 0)
        argc = 0;
    try {
        if (usurp)
            for (std::size_t i = 0; i < queue().size(); ++i) {
                QueueEntry &e = queue().at(i);
                if (e.usurp && e.ob == ob && e.fn == fn) {
                    e.sym = sym;
                    e.hasAtoms = argv != nullptr;
                    e.atoms.assign(argv, argv ? argv + argc : argv);
                    return;
                }
            }
        QueueEntry e;
        e.ob = ob;
        e.fn = fn;
        e.sym = sym;
        e.usurp = usurp;
        e.hasAtoms = argv != nullptr;
        if (argv)
            e.atoms.assign(argv, argv + argc);
        if (front)
            queue().pushFront(std::move(e));
        else
            queue().pushBack(std::move(e));
    } catch (const std::bad_alloc &) {
        error("defer: out of memory, call to %p dropped", ob);
    }
}

namespace {
thread_local int queueRuns = 0; // how deep this thread is in runLowPriorityQueue
struct QueueRunScope {
    QueueRunScope() { ++queueRuns; }
    ~QueueRunScope() { --queueRuns; }
};

void runEntry(QueueEntry &e) {
    if (e.qelem) {
        e.qelem->queued = false;
        // The qelem may be freed by its own call: only the entry's copy is used.
        reinterpret_cast<void (*)(void *)>(e.fn)(e.ob);
        return;
    }
    // Queued from a short count (defer) or one checked on the way in: they fit.
    short n = 0;
    if (vortadsp::FitsShortCount(e.atoms.size(), n))
        reinterpret_cast<TaskFn>(e.fn)(e.ob, e.sym, n, e.hasAtoms ? e.atoms.data() : nullptr);
    else
        error("deferred call: %zu atoms, at most 32767 fit; not called", e.atoms.size());
}

} // namespace

bool runningLowPriorityQueue() {
    return queueRuns > 0;
}

bool runLowPriorityQueue() {
    // Served after every event: an empty queue costs no change of thread role.
    if (queue().empty())
        return true;
    ThreadRoleScope main(ThreadRole::Main);
    QueueRunScope running;
    for (long runs = 0; !queue().empty(); ++runs) {
        if (runs == kMaxRunsPerService) {
            error("low-priority queue: %ld calls at one time, each queueing more; %ld left "
                  "waiting",
                  kMaxRunsPerService, static_cast<long>(queue().size()));
            return false;
        }
        QueueEntry e = std::move(queue().front());
        queue().popFront();
        // A C++ exception out of a queued call is reported and stops that call only, as one
        // out of a clock's (scheduler_timeline.cpp): the queue, and the wait, go on.
        try {
            runEntry(e);
        } catch (const std::exception &thrown) {
            object_error(static_cast<t_object *>(e.ob), "a deferred call failed: %s",
                         thrown.what());
        } catch (...) {
            object_error(static_cast<t_object *>(e.ob), "a deferred call failed");
        }
    }
    return true;
}

void forgetQueuedFor(void *x) {
    auto &v = queue();
    for (std::size_t i = 0; i < v.size();) {
        QueueEntry &e = v.at(i);
        if (e.ob == x) {
            if (e.qelem)
                e.qelem->queued = false;
            v.eraseAt(i);
        } else {
            ++i;
        }
    }
}

// A_DEFER and A_USURP behave as defer: at once on the main thread (so the usurping shows only
// for calls from a clock or another thread); the _LOW forms always queue, at the back.
void callDeferredMethod(t_object *x, method fn, short form, t_symbol *s, long ac, t_atom *av) {
    const bool low = form == A_DEFER_LOW || form == A_USURP_LOW;
    const bool usurp = form == A_USURP || form == A_USURP_LOW;
    if (!low && currentThreadRole() == ThreadRole::Main) {
        reinterpret_cast<void (*)(t_object *, t_symbol *, long, t_atom *)>(fn)(x, s, ac, av);
        return;
    }
    // The method takes (x, s, long ac, av) as A_GIMME does; the queue calls with a short
    // count, which the calling convention passes in the same register.
    if (onOtherThread()) {
        std::vector<t_atom> copy(av, av + (ac > 0 ? ac : 0));
        handToMainThread(x, [x, fn, s, copy, low, usurp] {
            queueDeferredCall(x, fn, s, static_cast<long>(copy.size()),
                              const_cast<t_atom *>(copy.data()), !low, usurp);
        });
        return;
    }
    queueDeferredCall(x, fn, s, ac, av, !low, usurp);
}

} // namespace maxhost

namespace {

void *deferCall(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv, bool atOnceOnMain,
                bool front) {
    if (!fn)
        return nullptr;
    if (atOnceOnMain && maxhost::currentThreadRole() == maxhost::ThreadRole::Main) {
        reinterpret_cast<TaskFn>(fn)(ob, sym, argc, argv);
        return nullptr;
    }
    if (maxhost::onOtherThread()) {
        std::vector<t_atom> copy;
        const bool hasAtoms = argv != nullptr;
        try {
            if (argv && argc > 0)
                copy.assign(argv, argv + argc);
            maxhost::handToMainThread(ob, [ob, fn, sym, copy, hasAtoms, front] {
                maxhost::queueDeferredCall(ob, fn, sym, static_cast<long>(copy.size()),
                                           hasAtoms ? copy.data() : nullptr, front, false);
            });
        } catch (const std::bad_alloc &) {
            error("defer: out of memory, call to %p dropped", ob);
        }
        return nullptr;
    }
    maxhost::queueDeferredCall(ob, fn, sym, argc, argv, front, false);
    return nullptr;
}

} // namespace

extern "C" {

void *defer(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv) {
    return deferCall(ob, fn, sym, argc, argv, true, true);
}
void *defer_medium(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv) {
    return deferCall(ob, fn, sym, argc, argv, true, false);
}
void *defer_low(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv) {
    return deferCall(ob, fn, sym, argc, argv, false, false);
}
void *defer_front(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv) {
    return deferCall(ob, fn, sym, argc, argv, false, true);
}

// NULL when memory runs out or fn is missing.
void *qelem_new(void *obj, method fn) {
    if (!fn)
        return nullptr;
    return new (std::nothrow) Qelem{obj, fn};
}

void qelem_set(t_qelem *x) {
    if (x)
        onMainThread(static_cast<Qelem *>(x), [](Qelem *q) { queueQelem(q, false); });
}

void qelem_front(t_qelem *x) {
    if (x)
        onMainThread(static_cast<Qelem *>(x), [](Qelem *q) { queueQelem(q, true); });
}

void qelem_unset(t_qelem *x) {
    if (x)
        onMainThread(static_cast<Qelem *>(x), [](Qelem *q) { removeQelem(q); });
}

void qelem_free(t_qelem *x) {
    if (!x)
        return;
    auto *q = static_cast<Qelem *>(x);
    maxhost::dropHandedOver(q);
    removeQelem(q);
    delete q;
}

} // extern "C"
