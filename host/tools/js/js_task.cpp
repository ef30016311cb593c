// Task: a function run later, once or repeatedly, on the host's scheduler (so on logical time
// under a script's `wait`): new Task(fn, thisobject, args...), its `interval` (500 ms), and
// schedule(delay), repeat(count, firstdelay), execute(), cancel(), freepeer(); `running`,
// `iterations`, `arguments`, `function`, `object`, `valid`. Inside fn, arguments.callee.task
// is the task.
// Chosen: repeat() with no count (or a negative one) repeats until cancelled; a running task
// is kept alive by the host even when the script drops every reference to it, as a task of
// Max keeps running; a task freed (freepeer) or stopped by its box's deletion no longer fires.
#include <map>
#include <memory>

#include "js/js_api.h"
#include "js/js_class_names.h"
#include "js/js_instance.h"
#include "js/js_values.h"
#include "vortamax/HostMethod.h"

namespace maxhost_tool {

namespace {

constexpr const char *kRecordProperty = MAXHOST_JS_HIDDEN("taskRecord");
constexpr const char *kRegistryProperty = MAXHOST_JS_HIDDEN("taskRegistry");
constexpr const char *kRunningTasksProperty = MAXHOST_JS_HIDDEN("runningTasks");

struct TaskRecord {
    JsInstance *js = nullptr;
    t_clock *clock = nullptr;
    void *object = nullptr; // the Task's heap pointer, held in the stash while it runs
    long remaining = 0;     // firings left; negative: until cancelled
    bool running = false;
};

// The engine's tasks; freed (clocks first) before the engine closes.
struct TaskRegistry {
    std::map<TaskRecord *, std::unique_ptr<TaskRecord>> records;
    ~TaskRegistry() {
        for (auto &entry : records)
            if (entry.second->clock)
                object_free(reinterpret_cast<t_object *>(entry.second->clock));
    }
};

TaskRegistry *registryOf(duk_context *ctx) {
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, kRegistryProperty);
    auto *registry = static_cast<TaskRegistry *>(duk_get_pointer(ctx, -1));
    duk_pop_2(ctx);
    return registry;
}

// The running tasks, by heap pointer, so that no collection takes them while they run.
void keepAlive(duk_context *ctx, TaskRecord &r, bool keep) {
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, kRunningTasksProperty);
    duk_push_pointer(ctx, r.object);
    if (keep)
        duk_push_heapptr(ctx, r.object), duk_put_prop(ctx, -3);
    else
        duk_del_prop(ctx, -2);
    duk_pop_2(ctx);
}

TaskRecord *recordOfThis(duk_context *ctx, const char *method) {
    requireThisInstance(ctx, kTaskClassKey, method);
    duk_push_this(ctx);
    duk_get_prop_string(ctx, -1, kRecordProperty);
    auto *r = static_cast<TaskRecord *>(duk_get_pointer(ctx, -1));
    duk_pop_2(ctx);
    TaskRegistry *registry = registryOf(ctx);
    if (!r || !registry || registry->records.count(r) == 0)
        (void)MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Task.%s: the task has been freed", method);
    return r;
}

double intervalOf(duk_context *ctx, TaskRecord &r) {
    duk_push_heapptr(ctx, r.object);
    duk_get_prop_string(ctx, -1, "interval");
    double ms = duk_is_number(ctx, -1) ? duk_get_number(ctx, -1) : 500.0;
    duk_pop_2(ctx);
    return ms > 0 ? ms : 0;
}

void stop(duk_context *ctx, TaskRecord &r) {
    if (!r.running)
        return;
    r.running = false;
    clock_unset(r.clock);
    keepAlive(ctx, r, false);
}

// Runs the task's function once: this = its object, its arguments the task's.
void runOnce(duk_context *ctx, TaskRecord &r) {
    duk_push_heapptr(ctx, r.object);
    duk_get_prop_string(ctx, -1, "iterations");
    const double iterations = duk_get_number_default(ctx, -1, 0) + 1;
    duk_pop(ctx);
    duk_push_number(ctx, iterations);
    duk_put_prop_string(ctx, -2, "iterations");
    duk_get_prop_string(ctx, -1, "function");
    if (!duk_is_function(ctx, -1)) {
        duk_pop_2(ctx);
        return;
    }
    duk_get_prop_string(ctx, -2, "object");
    duk_get_prop_string(ctx, -3, "arguments");
    duk_idx_t n = 0;
    if (duk_is_array(ctx, -1)) {
        const duk_idx_t args = duk_get_top_index(ctx);
        n = static_cast<duk_idx_t>(duk_get_length(ctx, args));
        for (duk_idx_t i = 0; i < n; ++i)
            duk_get_prop_index(ctx, args, static_cast<duk_uarridx_t>(i));
        duk_remove(ctx, args);
    } else {
        duk_pop(ctx);
    }
    r.js->protectedCall(n, true);
    duk_pop_2(ctx);
}

void task_tick(TaskRecord *r) {
    duk_context *ctx = r->js->context();
    // The clock is set again before the call, so a task the function cancels stays cancelled.
    if (r->remaining > 0)
        --r->remaining;
    const bool again = r->remaining != 0;
    if (again)
        clock_fdelay(r->clock, intervalOf(ctx, *r));
    else
        r->running = false;
    const duk_idx_t top = duk_get_top(ctx);
    duk_push_heapptr(ctx, r->object); // held while it runs, even by a task that stops itself
    runOnce(ctx, *r);
    if (!again || !r->running) {
        r->running = false;
        keepAlive(ctx, *r, false);
    }
    duk_set_top(ctx, top);
}

void start(duk_context *ctx, TaskRecord &r, long count, double first_delay) {
    if (!r.running)
        keepAlive(ctx, r, true);
    r.running = true;
    r.remaining = count;
    // Counted again from each start.
    duk_push_heapptr(ctx, r.object);
    duk_push_number(ctx, 0);
    duk_put_prop_string(ctx, -2, "iterations");
    duk_pop(ctx);
    clock_fdelay(r.clock, first_delay > 0 ? first_delay : 0);
}

duk_ret_t taskRepeat(duk_context *ctx) {
    TaskRecord *r = recordOfThis(ctx, "repeat");
    const long count = duk_is_number(ctx, 0) ? wholeNumberAt(ctx, 0) : -1;
    const double first = duk_is_number(ctx, 1) ? duk_get_number(ctx, 1) : 0;
    if (count == 0)
        stop(ctx, *r);
    else
        start(ctx, *r, count < 0 ? -1 : count, first);
    return 0;
}

duk_ret_t taskSchedule(duk_context *ctx) {
    TaskRecord *r = recordOfThis(ctx, "schedule");
    start(ctx, *r, 1, duk_is_number(ctx, 0) ? duk_get_number(ctx, 0) : 0);
    return 0;
}

duk_ret_t taskExecute(duk_context *ctx) {
    TaskRecord *r = recordOfThis(ctx, "execute");
    duk_push_this(ctx);
    runOnce(ctx, *r);
    return 0;
}

duk_ret_t taskCancel(duk_context *ctx) {
    stop(ctx, *recordOfThis(ctx, "cancel"));
    return 0;
}

void forget(duk_context *ctx, TaskRecord *r) {
    stop(ctx, *r);
    if (TaskRegistry *registry = registryOf(ctx)) {
        object_free(reinterpret_cast<t_object *>(r->clock));
        registry->records.erase(r);
    }
}

duk_ret_t taskFreepeer(duk_context *ctx) {
    forget(ctx, recordOfThis(ctx, "freepeer"));
    duk_push_this(ctx);
    duk_push_false(ctx);
    duk_put_prop_string(ctx, -2, "valid");
    return 0;
}

duk_ret_t taskRunning(duk_context *ctx) {
    duk_push_boolean(ctx, recordOfThis(ctx, "running")->running);
    return 1;
}

// A Task the script no longer holds and that does not run: its clock goes with it.
duk_ret_t taskFinalize(duk_context *ctx) {
    duk_get_prop_string(ctx, 0, kRecordProperty);
    auto *r = static_cast<TaskRecord *>(duk_get_pointer(ctx, -1));
    TaskRegistry *registry = registryOf(ctx);
    if (r && registry && registry->records.count(r)) {
        object_free(reinterpret_cast<t_object *>(r->clock));
        registry->records.erase(r);
    }
    return 0;
}

duk_ret_t taskConstructor(duk_context *ctx) {
    if (!duk_is_constructor_call(ctx))
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR, "Task must be called with new");
    TaskRegistry *registry = registryOf(ctx);
    const duk_idx_t nargs = duk_get_top(ctx);
    duk_push_this(ctx);
    const duk_idx_t self = duk_get_top_index(ctx);
    markInstance(ctx, self, kTaskClassKey);
    auto record = std::make_unique<TaskRecord>();
    record->js = &JsInstance::of(ctx);
    record->object = duk_get_heapptr(ctx, self);
    record->clock = clock_new(record.get(), vortamax::HostMethod(task_tick));
    if (!record->clock)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Task: no clock could be made");
    TaskRecord *r = record.get();
    registry->records.emplace(r, std::move(record));
    duk_push_pointer(ctx, r);
    duk_put_prop_string(ctx, self, kRecordProperty);
    duk_dup(ctx, 0);
    duk_put_prop_string(ctx, self, "function");
    duk_dup(ctx, 1);
    duk_put_prop_string(ctx, self, "object");
    duk_push_array(ctx);
    for (duk_idx_t i = 2; i < nargs; ++i) {
        duk_dup(ctx, i);
        duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(i - 2));
    }
    duk_put_prop_string(ctx, self, "arguments");
    duk_push_number(ctx, 500);
    duk_put_prop_string(ctx, self, "interval");
    duk_push_number(ctx, 0);
    duk_put_prop_string(ctx, self, "iterations");
    duk_push_true(ctx);
    duk_put_prop_string(ctx, self, "valid");
    // arguments.callee.task, as the function finds its task in Max.
    if (duk_is_function(ctx, 0)) {
        duk_dup(ctx, self);
        duk_put_prop_string(ctx, 0, "task");
    }
    duk_push_c_function(ctx, taskFinalize, 1);
    duk_set_finalizer(ctx, self);
    return 0;
}

struct Method {
    const char *name;
    duk_c_function fn;
    duk_idx_t nargs;
};

constexpr Method kMethods[] = {
    {"repeat", taskRepeat, 2}, {"schedule", taskSchedule, 1}, {"execute", taskExecute, 0},
    {"cancel", taskCancel, 0}, {"freepeer", taskFreepeer, 0},
};

} // namespace

void installTaskClass(duk_context *ctx) {
    auto *registry = new TaskRegistry();
    duk_push_global_stash(ctx);
    duk_push_pointer(ctx, registry);
    duk_put_prop_string(ctx, -2, kRegistryProperty);
    duk_push_object(ctx);
    duk_put_prop_string(ctx, -2, kRunningTasksProperty);
    duk_pop(ctx);
    JsInstance &js = JsInstance::of(ctx);
    js.onEngineClose(registry, [ctx, registry]() {
        // The finalizers that run as the engine closes find no registry, and free nothing.
        duk_push_global_stash(ctx);
        duk_push_pointer(ctx, nullptr);
        duk_put_prop_string(ctx, -2, kRegistryProperty);
        duk_pop(ctx);
        delete registry;
    });

    duk_push_c_function(ctx, taskConstructor, DUK_VARARGS);
    duk_push_object(ctx); // the prototype
    for (const Method &m : kMethods) {
        duk_push_c_function(ctx, m.fn, m.nargs);
        duk_put_prop_string(ctx, -2, m.name);
    }
    duk_push_string(ctx, "running");
    duk_push_c_function(ctx, taskRunning, 0);
    duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_SET_CONFIGURABLE);
    duk_put_prop_string(ctx, -2, "prototype");
    duk_put_global_string(ctx, "Task");
}

} // namespace maxhost_tool
