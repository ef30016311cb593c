// Task pools: a task's workers run its procedure at once, worker 0 on the calling thread and
// each other on a std::thread started for that execute and joined before it returns.
//
// Threads are started per execute rather than kept waiting in a pool: a task returns only when
// its workers are done, so no thread outlives the call, none is left behind by a task freed
// without care, and nothing runs between executes. Starting a thread costs some microseconds,
// which only work far smaller than that would notice.
#include "objects/nobox_class.h"

#include "ext_sysparallel.h"

#include <chrono>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// What a task needs beyond the platform's fields: one execute at a time, and the threads of
// the running one.
struct TaskState {
    std::mutex running;
    std::mutex starting;
    std::vector<std::thread> threads;
    long nextWorker = 0; // the first worker not started yet in this execute
};

struct TaskRecord {
    t_sysparallel_task task;
    TaskState *state;
};

t_class *cached_task_class = nullptr;
t_class *cached_worker_class = nullptr;

void *refusedNewMethod() {
    return nullptr; // made by sysparallel_task_new and sysparallel_worker_new only
}

void workerFreeMethod(t_sysparallel_worker *) {}

void taskFreeMethod(TaskRecord *x) {
    if (x->task.workers) {
        for (long i = 0; i < x->task.maxworkercount; ++i)
            if (x->task.workers[i])
                object_free(x->task.workers[i]);
        delete[] x->task.workers;
    }
    delete x->state;
}

t_class *taskClass() {
    return maxhost::noboxClass(cached_task_class, "sysparallel_task",
                               maxhost::asMethod(refusedNewMethod),
                               maxhost::asMethod(taskFreeMethod), sizeof(TaskRecord));
}

t_class *workerClass() {
    return maxhost::noboxClass(cached_worker_class, "sysparallel_worker",
                               maxhost::asMethod(refusedNewMethod),
                               maxhost::asMethod(workerFreeMethod), sizeof(t_sysparallel_worker));
}

double nowInMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void runWorker(t_sysparallel_worker *w) {
    w->begintime = nowInMilliseconds();
    if (w->workerproc)
        reinterpret_cast<void (*)(t_sysparallel_worker *)>(w->workerproc)(w);
    w->endtime = nowInMilliseconds();
}

// Starts up to count workers not started yet; under the state's lock, since worker 0 may ask
// from its thread while execute reads the list. A thread that cannot be started runs its
// worker here instead: slower, but no work is lost.
void startWorkers(TaskRecord *x, long count) {
    std::vector<t_sysparallel_worker *> inline_workers;
    {
        std::lock_guard<std::mutex> guard(x->state->starting);
        for (; count > 0 && x->state->nextWorker < x->task.workercount; --count) {
            t_sysparallel_worker *w = x->task.workers[x->state->nextWorker++];
            try {
                x->state->threads.emplace_back(runWorker, w);
            } catch (const std::system_error &) {
                inline_workers.push_back(w);
            }
        }
    }
    for (t_sysparallel_worker *w : inline_workers)
        runWorker(w);
}

long clampedWorkers(long n) {
    if (n <= 0)
        n = sysparallel_processorcount();
    const long most = SYSPARALLEL_MAX_WORKERS;
    return n > most ? most : n;
}

} // namespace

extern "C" {

// Nothing to prepare: the threads are started by each execute.
void sysparallel_init(void) {}

long sysparallel_processorcount(void) {
    const unsigned n = std::thread::hardware_concurrency();
    return n ? static_cast<long>(n) : 1;
}

// The C++ library knows logical processors only; they are the count a task's workers share.
long sysparallel_physical_processorcount(void) {
    return sysparallel_processorcount();
}

t_sysparallel_task *sysparallel_task_new(void *data, method workerproc, long maxworkercount) {
    t_class *c = taskClass();
    auto *x = c ? static_cast<TaskRecord *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    const long n = clampedWorkers(maxworkercount);
    x->task.data = data;
    x->task.workerproc = workerproc;
    x->task.workercount = n;
    x->task.maxworkercount = n;
    x->task.priority = SYSPARALLEL_PRIORITY_DEFAULT;
    x->task.benchmark = 0;
    x->task.iteration = 0;
    x->task.begintime = x->task.endtime = 0;
    x->task.cancel = 0;
    x->task.pool = nullptr;
    x->task.flags = 0;
    x->state = new (std::nothrow) TaskState();
    x->task.workers = new (std::nothrow) t_sysparallel_worker *[static_cast<size_t>(n)]();
    if (!x->state || !x->task.workers) {
        object_free(x);
        return nullptr;
    }
    for (long i = 0; i < n; ++i) {
        t_sysparallel_worker *w = sysparallel_worker_new(data, workerproc, &x->task);
        if (!w) {
            object_free(x);
            return nullptr;
        }
        w->id = i;
        x->task.workers[i] = w;
    }
    return &x->task;
}

t_max_err sysparallel_task_workercount(t_sysparallel_task *x, long workercount) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    if (workercount < 1 || workercount > x->maxworkercount) {
        error("sysparallel_task_workercount: %ld workers asked, the task has 1 to %ld", workercount,
              x->maxworkercount);
        return MAX_ERR_GENERIC;
    }
    auto *record = reinterpret_cast<TaskRecord *>(x);
    std::lock_guard<std::mutex> guard(record->state->running);
    x->workercount = workercount;
    return MAX_ERR_NONE;
}

t_max_err sysparallel_task_execute(t_sysparallel_task *x) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    auto *record = reinterpret_cast<TaskRecord *>(x);
    // A second execute of the same task (from another thread) waits for the first.
    std::lock_guard<std::mutex> guard(record->state->running);
    __atomic_store_n(&x->cancel, 0L, __ATOMIC_RELAXED);
    x->begintime = nowInMilliseconds();
    {
        std::lock_guard<std::mutex> starting(record->state->starting);
        record->state->nextWorker = 1; // worker 0 is this thread's
    }
    if (!(x->flags & SYSPARALLEL_TASK_FLAG_WORKERTRIGGERS))
        startWorkers(record, x->workercount - 1);
    runWorker(x->workers[0]);
    // Worker 0 may have started more while running: join until none is left.
    for (;;) {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> starting(record->state->starting);
            threads.swap(record->state->threads);
        }
        if (threads.empty())
            break;
        for (std::thread &t : threads)
            t.join();
    }
    x->endtime = nowInMilliseconds();
    ++x->iteration;
    return MAX_ERR_NONE;
}

void sysparallel_task_signalworkers(t_sysparallel_task *x, long count) {
    if (x && count > 0)
        startWorkers(reinterpret_cast<TaskRecord *>(x), count);
}

t_max_err sysparallel_task_cancel(t_sysparallel_task *x) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    __atomic_store_n(&x->cancel, 1L, __ATOMIC_RELAXED);
    return MAX_ERR_NONE;
}

// Waits for an execute still running elsewhere: its workers read the task.
void sysparallel_task_free(t_sysparallel_task *x) {
    if (!x)
        return;
    auto *record = reinterpret_cast<TaskRecord *>(x);
    if (record->state) {
        record->state->running.lock();
        record->state->running.unlock();
    }
    object_free(x);
}

void sysparallel_task_benchprint(t_sysparallel_task *x) {
    if (!x)
        return;
    post("sysparallel task: %ld workers, %ld runs, the last %.3f ms", x->workercount, x->iteration,
         x->endtime - x->begintime);
    for (long i = 0; i < x->workercount; ++i)
        post("  worker %ld: %.3f ms", i, x->workers[i]->endtime - x->workers[i]->begintime);
}

void sysparallel_task_data(t_sysparallel_task *x, void *data) {
    if (!x)
        return;
    x->data = data;
    for (long i = 0; i < x->maxworkercount; ++i)
        x->workers[i]->data = data;
}

void sysparallel_task_workerproc(t_sysparallel_task *x, method workerproc) {
    if (!x)
        return;
    x->workerproc = workerproc;
    for (long i = 0; i < x->maxworkercount; ++i)
        x->workers[i]->workerproc = workerproc;
}

t_sysparallel_worker *sysparallel_worker_new(void *data, method workerproc,
                                             t_sysparallel_task *task) {
    t_class *c = workerClass();
    auto *w = c ? static_cast<t_sysparallel_worker *>(object_alloc(c)) : nullptr;
    if (!w)
        return nullptr;
    w->data = data;
    w->workerproc = workerproc;
    w->task = task;
    w->id = 0;
    w->begintime = w->endtime = 0;
    return w;
}

t_max_err sysparallel_worker_execute(t_sysparallel_worker *x) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    runWorker(x);
    return MAX_ERR_NONE;
}

void sysparallel_worker_free(t_sysparallel_worker *x) {
    if (x)
        object_free(x);
}

} // extern "C"
