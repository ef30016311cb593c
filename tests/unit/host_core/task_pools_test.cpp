// Task pools: every worker runs once per execute on threads of its own, execute waits for all
// of them, a first worker can start the others, and cancel reaches the workers.
#include "ext.h"
#include "ext_sysparallel.h"
#include "maxhost/host.h"
#include "vortamax/HostMethod.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace {

using vortamax::HostMethod;

// What the workers of one task share: a sum each adds its slice to, and who ran.
struct Shared {
    std::atomic<long> sum{0};
    std::atomic<long> runs{0};
    std::mutex lock;
    std::set<std::thread::id> threads;
    std::set<long> ids;
    long slices = 0;
};

void sumSlice(t_sysparallel_worker *w) {
    auto *s = static_cast<Shared *>(w->data);
    long part = 0;
    // Worker i adds the numbers i, i + n, i + 2n, ... below 1000.
    for (long v = w->id; v < 1000; v += w->task->workercount)
        part += v;
    s->sum += part;
    ++s->runs;
    std::lock_guard<std::mutex> guard(s->lock);
    s->threads.insert(std::this_thread::get_id());
    s->ids.insert(w->id);
}

// With worker triggers, worker 0 starts the rest itself.
void triggerThenSum(t_sysparallel_worker *w) {
    if (w->id == 0)
        sysparallel_task_signalworkers(w->task, w->task->workercount - 1);
    sumSlice(w);
}

void waitForCancel(t_sysparallel_worker *w) {
    auto *s = static_cast<Shared *>(w->data);
    if (w->id == 0) {
        sysparallel_task_cancel(w->task);
        ++s->runs;
        return;
    }
    while (!__atomic_load_n(&w->task->cancel, __ATOMIC_RELAXED))
        std::this_thread::yield();
    ++s->runs;
}

TEST(TaskPools, EveryWorkerRunsOncePerExecuteOnItsOwnThread) {
    const long before = maxhost_live_object_count();
    Shared s;
    t_sysparallel_task *task = sysparallel_task_new(&s, HostMethod(sumSlice), 4);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->maxworkercount, 4);
    for (int run = 0; run < 3; ++run)
        ASSERT_EQ(sysparallel_task_execute(task), MAX_ERR_NONE);
    EXPECT_EQ(s.sum, 3 * 499500);
    EXPECT_EQ(s.runs, 12);
    EXPECT_EQ(s.ids, (std::set<long>{0, 1, 2, 3}));
    EXPECT_GE(s.threads.size(), 4u) << "each worker on a thread of its own";
    EXPECT_EQ(s.threads.count(std::this_thread::get_id()), 1u) << "worker 0 is the caller's";

    // Fewer workers: the slices still cover everything once.
    s.sum = 0;
    s.runs = 0;
    ASSERT_EQ(sysparallel_task_workercount(task, 2), MAX_ERR_NONE);
    sysparallel_task_execute(task);
    EXPECT_EQ(s.sum, 499500);
    EXPECT_EQ(s.runs, 2);
    EXPECT_EQ(sysparallel_task_workercount(task, 5), MAX_ERR_GENERIC);
    EXPECT_EQ(sysparallel_task_workercount(task, 0), MAX_ERR_GENERIC);
    sysparallel_task_free(task);
    EXPECT_EQ(maxhost_live_object_count(), before) << "the task and its workers are freed";
}

TEST(TaskPools, AFirstWorkerStartsTheOthers) {
    Shared s;
    t_sysparallel_task *task = sysparallel_task_new(&s, HostMethod(sumSlice), 3);
    task->flags = SYSPARALLEL_TASK_FLAG_WORKERTRIGGERS;
    sysparallel_task_workerproc(task, HostMethod(triggerThenSum));
    sysparallel_task_execute(task);
    EXPECT_EQ(s.sum, 499500);
    EXPECT_EQ(s.runs, 3);
    // The data can change between executes.
    Shared other;
    sysparallel_task_data(task, &other);
    sysparallel_task_execute(task);
    EXPECT_EQ(other.runs, 3);
    EXPECT_EQ(s.runs, 3);
    sysparallel_task_free(task);
}

TEST(TaskPools, CancelReachesRunningWorkersAndClearsOnTheNextExecute) {
    Shared s;
    t_sysparallel_task *task = sysparallel_task_new(&s, HostMethod(waitForCancel), 3);
    sysparallel_task_execute(task); // would never return if the others missed the cancel
    EXPECT_EQ(s.runs, 3);
    sysparallel_task_workerproc(task, HostMethod(sumSlice));
    s.runs = 0;
    sysparallel_task_execute(task);
    EXPECT_EQ(task->cancel, 0);
    EXPECT_EQ(s.runs, 3);
    sysparallel_task_free(task);
}

TEST(TaskPools, DefaultsAndALoneWorker) {
    EXPECT_GE(sysparallel_processorcount(), 1);
    EXPECT_GE(sysparallel_physical_processorcount(), 1);
    sysparallel_init();
    t_sysparallel_task *task = sysparallel_task_new(nullptr, nullptr, 0);
    EXPECT_EQ(task->maxworkercount,
              std::min<long>(sysparallel_processorcount(), SYSPARALLEL_MAX_WORKERS));
    EXPECT_EQ(sysparallel_task_execute(task), MAX_ERR_NONE) << "no procedure runs nothing";
    sysparallel_task_free(task);

    Shared s;
    t_sysparallel_worker *w = sysparallel_worker_new(&s, HostMethod(sumSlice), nullptr);
    t_sysparallel_task fake{};
    fake.workercount = 1;
    w->task = &fake;
    sysparallel_worker_execute(w);
    EXPECT_EQ(s.sum, 499500);
    sysparallel_worker_free(w);
}

} // namespace
