// Background tasks: work done off the calling thread, completions there or on the main
// thread's queue, cancel before a task starts, and waiting by task and by owner.
#include "ext.h"
#include "ext_backgroundtask.h"
#include "ext_obex.h"
#include "maxhost/host.h"
#include "vortamax/HostMethod.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using vortamax::HostMethod;

// The two thread ids are plain fields written under `lock`. The tests read them only after a join,
// or after the queue has run, when the writing task is done with them.
struct Work {
    std::atomic<int> done{0};
    std::atomic<int> completed{0};
    std::thread::id ranOn;
    std::thread::id completedOn;
    // A gate the first task waits at, so that the ones after it are still queued.
    std::mutex lock;
    std::condition_variable opened;
    bool open = true;
};

// Takes a copy of nothing: the id is noted in the caller's Work, and `done` goes up only past the
// gate, so a task still held there has not counted.
void doWork(Work *w) {
    {
        std::unique_lock<std::mutex> guard(w->lock);
        // The predicate is checked before sleeping, so a gate that is already open, the default,
        // is passed at once, and a spurious wakeup goes back to waiting.
        w->opened.wait(guard, [w] { return w->open; });
        w->ranOn = std::this_thread::get_id();
    }
    ++w->done;
}

void noteCompletion(Work *w) {
    std::lock_guard<std::mutex> guard(w->lock);
    w->completedOn = std::this_thread::get_id();
    ++w->completed;
}

void openGate(Work &w) {
    // The flag changes under the mutex the waiter tests it under, so the notification cannot fall
    // between its check and its sleep.
    std::lock_guard<std::mutex> guard(w.lock);
    w.open = true;
    w.opened.notify_all();
}

TEST(BackgroundTasks, WorkRunsOffTheCallerAndCompletesThere) {
    Work w;
    t_backgroundtask *task = nullptr;
    ASSERT_EQ(backgroundtask_execute(nullptr, &w, HostMethod(doWork), HostMethod(noteCompletion),
                                     &task, 0),
              MAX_ERR_NONE);
    ASSERT_NE(task, nullptr);
    // Without a flag the join covers the completion too, which is why `completed` can be read
    // straight after it.
    EXPECT_EQ(backgroundtask_join(task), MAX_ERR_NONE);
    EXPECT_EQ(w.done, 1);
    EXPECT_EQ(w.completed, 1);
    EXPECT_NE(w.ranOn, std::this_thread::get_id());
    EXPECT_EQ(w.completedOn, w.ranOn);
    // Neither work nor completion is given, so there is nothing to run and the call is refused.
    EXPECT_EQ(backgroundtask_execute(nullptr, &w, nullptr, nullptr, nullptr, 0),
              MAX_ERR_INVALID_PTR);
}

TEST(BackgroundTasks, AMainThreadCompletionWaitsForTheQueue) {
    Work w;
    t_object *owner = static_cast<t_object *>(object_new(gensym("nobox"), gensym("atomarray")));
    t_backgroundtask *task = nullptr;
    backgroundtask_execute(owner, &w, HostMethod(doWork), HostMethod(noteCompletion), &task,
                           BACKGROUNDTASK_FLAG_COMPLETE_MAINTHREAD);
    // With the main-thread flag the join waits for the work only: `done` is 1 while the completion
    // still sits in the queue.
    backgroundtask_join(task);
    EXPECT_EQ(w.done, 1);
    EXPECT_EQ(w.completed, 0) << "not before the main thread runs its queue";
    maxhost_run_queued();
    EXPECT_EQ(w.completed, 1);
    EXPECT_EQ(w.completedOn, std::this_thread::get_id());

    // A completion whose owner is gone is dropped with it.
    backgroundtask_execute(owner, &w, HostMethod(doWork), HostMethod(noteCompletion), nullptr,
                           BACKGROUNDTASK_FLAG_COMPLETE_MAINTHREAD);
    // No handle was asked for, so the owner is the only way to wait for this task.
    backgroundtask_join_object(owner);
    EXPECT_EQ(w.done, 2);
    object_free(owner);
    maxhost_run_queued();
    // Still 1, from the first round, although the work has by now run twice.
    EXPECT_EQ(w.completed, 1);
}

// A first task held at a gate keeps the ones behind it queued.
TEST(BackgroundTasks, CancelAndPurgeDropTasksNotStarted) {
    Work first;
    Work later;
    // Closed before the first task is queued; otherwise that task could finish and let the later
    // ones start before they are cancelled.
    first.open = false;
    int tags[2] = {0, 0};
    auto *holder = reinterpret_cast<t_object *>(&tags[0]); // owners are only compared
    auto *purged = reinterpret_cast<t_object *>(&tags[1]);
    t_backgroundtask *blocking = nullptr;
    t_backgroundtask *cancelled = nullptr;
    backgroundtask_execute(holder, &first, HostMethod(doWork), nullptr, &blocking, 0);
    // The gate of `later` is open, so any of its three tasks that did start would raise
    // `later.done` above 0.
    backgroundtask_execute(holder, &later, HostMethod(doWork), nullptr, &cancelled, 0);
    backgroundtask_execute(purged, &later, HostMethod(doWork), nullptr, nullptr, 0);
    backgroundtask_execute(purged, &later, HostMethod(doWork), nullptr, nullptr, 0);
    EXPECT_EQ(backgroundtask_cancel(cancelled), MAX_ERR_NONE);
    // The gate is still closed here, so this join must return without waiting for the task ahead.
    EXPECT_EQ(backgroundtask_join(cancelled), MAX_ERR_NONE) << "a cancelled task is finished";
    backgroundtask_purge_object(purged); // none of its tasks runs: nothing to wait for
    // Must come before the join on `holder`, which would otherwise wait forever for the held task.
    openGate(first);
    backgroundtask_join_object(holder);
    EXPECT_EQ(first.done, 1);
    EXPECT_EQ(later.done, 0);
    // The owner's handles went with its join.
    EXPECT_EQ(backgroundtask_join(blocking), MAX_ERR_INVALID_PTR);
}

struct Receiver {
    t_object ob;
    long sum;
};

t_class *receiver_class = nullptr;

void receiver_add(Receiver *x, t_symbol *, long ac, t_atom *av) {
    for (long i = 0; i < ac; ++i)
        x->sum += static_cast<long>(atom_getlong(av + i));
}

TEST(BackgroundTasks, TheMethodFormCallsMethodsByName) {
    if (!receiver_class) {
        receiver_class =
            class_new("bgtask.receiver", nullptr, nullptr, sizeof(Receiver), nullptr, 0);
        class_addmethod(receiver_class, HostMethod(receiver_add), "add", A_GIMME, 0);
        class_register(gensym("nobox"), receiver_class);
    }
    auto *x = static_cast<Receiver *>(object_alloc(receiver_class));
    x->sum = 0;
    t_atom work[2];
    atom_setlong(&work[0], 2);
    atom_setlong(&work[1], 3);
    t_atom done[1];
    atom_setlong(&done[0], 100);
    // The work adds 2 and 3, giving 5 after the join; the completion adds 100 once the queue runs,
    // giving 105.
    backgroundtask_execute_method(&x->ob, gensym("add"), 2, work, &x->ob, gensym("add"), 1, done,
                                  nullptr, BACKGROUNDTASK_FLAG_COMPLETE_MAINTHREAD);
    backgroundtask_join_object(&x->ob);
    EXPECT_EQ(x->sum, 5);
    maxhost_run_queued();
    EXPECT_EQ(x->sum, 105);
    object_free(x);
}

} // namespace
