// Quit tasks: functions an external installs to be called when the host ends, before its code
// is unloaded.
#include "objects/quit_tasks.h"

#include "ext.h"

#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace {

struct QuitTask {
    method fn;
    void *arg;
};

std::mutex &taskLock() {
    static std::mutex *m = new std::mutex; // never destroyed: tasks may be installed at exit
    return *m;
}

std::vector<QuitTask> &tasks() {
    static std::vector<QuitTask> *t = new std::vector<QuitTask>;
    return *t;
}

} // namespace

namespace maxhost {

void runQuitTasks() {
    std::vector<QuitTask> due;
    {
        std::lock_guard<std::mutex> hold(taskLock());
        due.swap(tasks());
    }
    for (auto it = due.rbegin(); it != due.rend(); ++it)
        reinterpret_cast<void (*)(void *)>(it->fn)(it->arg);
}

} // namespace maxhost

extern "C" {

void quittask_install(method m, void *a) {
    if (!m)
        return;
    try {
        std::lock_guard<std::mutex> hold(taskLock());
        tasks().push_back({m, a});
    } catch (const std::bad_alloc &) {
        error("quittask_install: out of memory, the task will not be called at the end");
    }
}

// Every task of that function, whatever its argument.
void quittask_remove(method m) {
    std::lock_guard<std::mutex> hold(taskLock());
    auto &t = tasks();
    for (auto it = t.begin(); it != t.end();)
        it = it->fn == m ? t.erase(it) : it + 1;
}

// Only the task of that function with that argument.
void quittask_remove2(method m, void *a) {
    std::lock_guard<std::mutex> hold(taskLock());
    auto &t = tasks();
    for (auto it = t.begin(); it != t.end();)
        it = it->fn == m && it->arg == a ? t.erase(it) : it + 1;
}

} // extern "C"
