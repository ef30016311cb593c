// schedule and its variants: one-shot calls fun(ob, sym, argc, argv) at a logical time, with
// their own copy of the atoms.
#include "time/scheduler_events.h"
#include "time/scheduler_internal.h"

#include <memory>
#include <new>
#include <vector>
#include "vortadsp/ShortCount.h"

namespace {

using TaskFn = void (*)(void *, t_symbol *, short, t_atom *);

class ScheduledCall : public maxhost::TimedEvent {
public:
    ScheduledCall(void *ob, method fun, t_symbol *sym, short argc, const t_atom *argv,
                  bool deferred)
        : TimedEvent(ob), fun_(fun), sym_(sym), deferred_(deferred), hasAtoms_(argv != nullptr) {
        if (argv && argc > 0)
            atoms_.assign(argv, argv + argc);
    }
    void fire() override {
        if (deferred_) {
            maxhost::queueDeferredCall(owner(), fun_, sym_, static_cast<long>(atoms_.size()),
                                       hasAtoms_ ? atoms_.data() : nullptr, false, false);
        } else {
            // The atoms came in as a short count: they fit.
            short n = 0;
            if (vortadsp::FitsShortCount(atoms_.size(), n))
                reinterpret_cast<TaskFn>(fun_)(owner(), sym_, n,
                                               hasAtoms_ ? atoms_.data() : nullptr);
        }
        delete this;
    }
    void ownerFreed() override { delete this; }
    bool ownedByTimeline() const override { return true; }

private:
    method fun_;
    t_symbol *sym_;
    bool deferred_;
    bool hasAtoms_;
    std::vector<t_atom> atoms_;
};

// Memory running out drops the call with a console line, rather than taking the host down.
void scheduleCall(void *ob, method fun, double value, bool relative, t_symbol *sym, short argc,
                  t_atom *argv, bool deferred) {
    if (!fun)
        return;
    if (argc < 0)
        argc = 0;
    ScheduledCall *call = nullptr;
    try {
        call = new ScheduledCall(ob, fun, sym, argc, argv, deferred);
    } catch (const std::bad_alloc &) {
        error("schedule: out of memory, call dropped");
        return;
    }
    if (maxhost::onOtherThread()) {
        // Owned by the op until the main thread takes it, so that dropping the op (ob freed
        // first) deletes the call.
        struct Held {
            ScheduledCall *call = nullptr;
            ~Held() { delete call; }
        };
        std::shared_ptr<Held> held;
        try {
            held = std::make_shared<Held>();
        } catch (const std::bad_alloc &) {
            delete call;
            error("schedule: out of memory, call dropped");
            return;
        }
        held->call = call;
        maxhost::handToMainThread(ob, [held, value, relative] {
            ScheduledCall *c = held->call;
            held->call = nullptr;
            c->setAt(relative ? maxhost::logicalNow() + value : value);
        });
        return;
    }
    call->setAt(relative ? maxhost::logicalNow() + value : value);
}

} // namespace

extern "C" {

void schedule(void *ob, method fun, long when, t_symbol *sym, short argc, t_atom *argv) {
    scheduleCall(ob, fun, static_cast<double>(when), false, sym, argc, argv, false);
}
void schedulef(void *ob, method fun, double when, t_symbol *sym, short argc, t_atom *argv) {
    scheduleCall(ob, fun, when, false, sym, argc, argv, false);
}
void schedule_delay(void *ob, method fun, long delay, t_symbol *sym, short argc, t_atom *argv) {
    scheduleCall(ob, fun, static_cast<double>(delay), true, sym, argc, argv, false);
}
void schedule_fdelay(void *ob, method fun, double delay, t_symbol *sym, short argc, t_atom *argv) {
    scheduleCall(ob, fun, delay, true, sym, argc, argv, false);
}
void schedule_defer(void *ob, method fun, long delay, t_symbol *sym, short argc, t_atom *arv) {
    scheduleCall(ob, fun, static_cast<double>(delay), true, sym, argc, arv, true);
}
void schedule_fdefer(void *ob, method fun, double delay, t_symbol *sym, short argc, t_atom *arv) {
    scheduleCall(ob, fun, delay, true, sym, argc, arv, true);
}

} // extern "C"
