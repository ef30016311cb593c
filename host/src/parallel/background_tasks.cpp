// Background tasks: work queued for one background thread, each task followed by its
// completion call there or, when asked, on the main thread through the low-priority queue.
//
// One thread serving the tasks in order: they are for work that must not hold up the main
// thread (reading a file, a slow computation), not for speed, and one thread keeps the order
// they were asked in. A completion for the main thread carries copies of what it calls (in the
// queued call's atoms), so a task's record may go before the main thread runs it; a
// completion whose owner was freed meanwhile is dropped with the owner's queued calls.
#include "ext.h"
#include "ext_backgroundtask.h"
#include "ext_obex.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>
#include "vortadsp/ShortCount.h"

namespace {

enum class TaskState { Queued, Running, Done, Cancelled };

struct TaskRecord {
    t_backgroundtask handle;
    t_object *owner = nullptr;
    long flags = 0;
    // The function form.
    void *args = nullptr;
    method cbtask = nullptr;
    method cbcomplete = nullptr;
    // The method form, its atoms copied when asked.
    t_symbol *taskMethod = nullptr;
    std::vector<t_atom> taskAtoms;
    t_object *completeObject = nullptr;
    t_symbol *completeMethod = nullptr;
    std::vector<t_atom> completeAtoms;

    TaskState state = TaskState::Queued;
    bool completionCancelled = false;
    bool handleGiven = false; // kept after it is done, until joined or its owner's are
};

struct Runner {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<TaskRecord *> queue;
    std::set<TaskRecord *> records;
    std::thread thread;
    bool stopping = false;

    // The thread stops after its task; tasks still queued at exit are dropped.
    ~Runner() {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
        }
        changed.notify_all();
        if (thread.joinable())
            thread.join();
        for (TaskRecord *r : records)
            delete r;
    }
};

Runner &runner() {
    static Runner r;
    return r;
}

bool isFinished(const TaskRecord *r) {
    return r->state == TaskState::Done || r->state == TaskState::Cancelled;
}

void forget(Runner &run, TaskRecord *r) {
    run.records.erase(r);
    delete r;
}

// Called on the main thread from the queue: argv[0] holds the completion, argv[1] its args.
void completeOnMainThread(t_object *, t_symbol *, short argc, t_atom *argv) {
    if (argc < 2)
        return;
    auto complete = reinterpret_cast<void (*)(void *)>(argv[0].a_w.w_obj);
    complete(argv[1].a_w.w_obj);
}

void methodOnMainThread(t_object *ob, t_symbol *s, short argc, t_atom *argv) {
    object_method_typed(ob, s, argc, argv, nullptr);
}

void complete(TaskRecord *r) {
    const bool onMain = r->flags & BACKGROUNDTASK_FLAG_COMPLETE_MAINTHREAD;
    if (r->completeMethod && r->completeObject) {
        // The atoms came in as a short count, so they fit; checked all the same.
        short count = 0;
        if (!vortadsp::FitsShortCount(r->completeAtoms.size(), count))
            error("background task: %zu atoms to its completion, at most 32767 fit; none sent",
                  r->completeAtoms.size());
        if (onMain)
            defer_low(r->completeObject, reinterpret_cast<method>(methodOnMainThread),
                      r->completeMethod, count, r->completeAtoms.data());
        else
            object_method_typed(r->completeObject, r->completeMethod, count,
                                r->completeAtoms.data(), nullptr);
    } else if (r->cbcomplete) {
        if (onMain) {
            t_atom call[2];
            atom_setobj(&call[0], reinterpret_cast<void *>(r->cbcomplete));
            atom_setobj(&call[1], r->args);
            defer_low(r->owner, reinterpret_cast<method>(completeOnMainThread), nullptr, 2, call);
        } else {
            reinterpret_cast<void (*)(void *)>(r->cbcomplete)(r->args);
        }
    }
}

void serve() {
    Runner &run = runner();
    std::unique_lock<std::mutex> guard(run.lock);
    for (;;) {
        run.changed.wait(guard, [&run] { return run.stopping || !run.queue.empty(); });
        if (run.stopping)
            return;
        TaskRecord *r = run.queue.front();
        run.queue.pop_front();
        r->state = TaskState::Running;
        guard.unlock();
        if (r->taskMethod)
            object_method_typed(r->owner, r->taskMethod, static_cast<long>(r->taskAtoms.size()),
                                r->taskAtoms.data(), nullptr);
        else
            reinterpret_cast<void (*)(void *)>(r->cbtask)(r->args);
        guard.lock();
        const bool completing = !r->completionCancelled;
        guard.unlock();
        if (completing)
            complete(r);
        guard.lock();
        r->state = TaskState::Done;
        if (!r->handleGiven)
            forget(run, r);
        run.changed.notify_all();
    }
}

long enqueue(TaskRecord *r, t_backgroundtask **task) {
    Runner &run = runner();
    std::lock_guard<std::mutex> guard(run.lock);
    r->handle.opaque = r;
    r->handleGiven = task != nullptr;
    if (!run.thread.joinable()) {
        try {
            run.thread = std::thread(serve);
        } catch (const std::system_error &) {
            error("backgroundtask: no thread could be started; the task is not run");
            delete r;
            return MAX_ERR_GENERIC;
        }
    }
    run.records.insert(r);
    run.queue.push_back(r);
    if (task)
        *task = &r->handle;
    run.changed.notify_all();
    return MAX_ERR_NONE;
}

// The record of a handle still valid, or null. Found by the handle's address, never by
// reading it: a handle let go points into freed memory.
TaskRecord *recordOf(Runner &run, t_backgroundtask *task) {
    if (!task)
        return nullptr;
    auto found = std::find_if(run.records.begin(), run.records.end(),
                              [task](TaskRecord *r) { return &r->handle == task; });
    return found != run.records.end() ? *found : nullptr;
}

bool onRunnerThread(Runner &run) {
    return run.thread.joinable() && run.thread.get_id() == std::this_thread::get_id();
}

} // namespace

extern "C" {

long backgroundtask_execute(t_object *owner, void *args, method cbtask, method cbcomplete,
                            t_backgroundtask **task, long flags) {
    if (!cbtask)
        return MAX_ERR_INVALID_PTR;
    auto *r = new TaskRecord();
    r->owner = owner;
    r->args = args;
    r->cbtask = cbtask;
    r->cbcomplete = cbcomplete;
    r->flags = flags;
    return enqueue(r, task);
}

long backgroundtask_execute_method(t_object *obtask, t_symbol *mtask, long actask, t_atom *avtask,
                                   t_object *obcomp, t_symbol *mcomp, long accomp, t_atom *avcomp,
                                   t_backgroundtask **task, long flags) {
    if (!obtask || !mtask || (actask > 0 && !avtask) || (accomp > 0 && !avcomp))
        return MAX_ERR_INVALID_PTR;
    auto *r = new TaskRecord();
    r->owner = obtask;
    r->flags = flags;
    r->taskMethod = mtask;
    if (actask > 0)
        r->taskAtoms.assign(avtask, avtask + actask);
    r->completeObject = obcomp;
    r->completeMethod = mcomp;
    if (accomp > 0)
        r->completeAtoms.assign(avcomp, avcomp + accomp);
    return enqueue(r, task);
}

void backgroundtask_purge_object(t_object *owner) {
    Runner &run = runner();
    {
        std::lock_guard<std::mutex> guard(run.lock);
        for (auto it = run.queue.begin(); it != run.queue.end();) {
            if ((*it)->owner == owner) {
                (*it)->state = TaskState::Cancelled;
                it = run.queue.erase(it);
            } else {
                ++it;
            }
        }
    }
    backgroundtask_join_object(owner);
}

// From a task of the background thread itself it cannot wait (its own tasks would never
// run): it says so and returns.
void backgroundtask_join_object(t_object *owner) {
    Runner &run = runner();
    std::unique_lock<std::mutex> guard(run.lock);
    if (onRunnerThread(run)) {
        error("backgroundtask_join_object: called from a background task; not waiting");
        return;
    }
    auto pending = [&run, owner] {
        return std::any_of(run.records.begin(), run.records.end(),
                           [owner](TaskRecord *r) { return r->owner == owner && !isFinished(r); });
    };
    run.changed.wait(guard, [&] { return !pending(); });
    std::vector<TaskRecord *> finished;
    for (TaskRecord *r : run.records)
        if (r->owner == owner)
            finished.push_back(r);
    for (TaskRecord *r : finished)
        forget(run, r);
}

long backgroundtask_cancel(t_backgroundtask *task) {
    Runner &run = runner();
    std::lock_guard<std::mutex> guard(run.lock);
    TaskRecord *r = recordOf(run, task);
    if (!r)
        return MAX_ERR_INVALID_PTR;
    if (r->state == TaskState::Queued) {
        run.queue.erase(std::remove(run.queue.begin(), run.queue.end(), r), run.queue.end());
        r->state = TaskState::Cancelled;
        run.changed.notify_all();
    } else if (r->state == TaskState::Running) {
        r->completionCancelled = true;
    }
    return MAX_ERR_NONE;
}

// Waits for the task's work (a completion sent to the main thread may come after), then lets
// the handle go.
long backgroundtask_join(t_backgroundtask *task) {
    Runner &run = runner();
    std::unique_lock<std::mutex> guard(run.lock);
    TaskRecord *r = recordOf(run, task);
    if (!r)
        return MAX_ERR_INVALID_PTR;
    if (onRunnerThread(run)) {
        error("backgroundtask_join: called from a background task; not waiting");
        return MAX_ERR_GENERIC;
    }
    run.changed.wait(guard, [r] { return isFinished(r); });
    forget(run, r);
    return MAX_ERR_NONE;
}

} // extern "C"
