// What Max lets any thread call, called from 8 threads at once: gensym (one symbol per text,
// whichever threads ask), the console (every line arrives whole, each thread's in its order),
// and the calls that hand work to the main thread (clocks, qelems, defer, schedule), which all
// run there at its next pass. Run under ThreadSanitizer by the tsan preset.
#include "maxhost/host.h"

#include "ext.h"
#include "ext_obex.h"
#include "vortamax/HostMethod.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Eight threads hammer one kind of host call at a time, and the test thread checks the outcome
// once onEightThreads has joined them. While the threads run, they write only to a slot picked by
// their own index, to a list behind a mutex or to atomics. The joins order those writes before the
// checks, which can then read plain vectors without locking.
constexpr int kThreads = 8;

struct Counter {
    // The header stays first, so that a pointer to the struct is also a valid t_object pointer.
    t_object ob;
};

t_class *counterClass() {
    // The static initialiser runs on the first call only, so the class is registered once however
    // many tests ask for it.
    static t_class *c = [] {
        t_class *k = class_new("threads_counter", nullptr, nullptr, sizeof(Counter), nullptr, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

// Starts kThreads threads running body(index) at once, and waits for them all.
template <typename Body>
void onEightThreads(Body body) {
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            // Each thread counts itself in and spins until all 8 have, so no body can finish
            // before the last thread exists. Without this, short bodies might never overlap.
            ready.fetch_add(1);
            while (ready.load() < kThreads) {
            }
            body(i);
        });
    for (std::thread &t : threads)
        t.join();
}

TEST(Threads, GensymGivesOneSymbolPerTextWhicheverThreadsAsk) {
    constexpr int kTexts = 2000;
    // Sized before the threads start: each one grows only its own inner vector, and the outer one
    // never reallocates.
    std::vector<std::vector<t_symbol *>> shared(kThreads);
    std::vector<int> wrong(kThreads, 0);
    onEightThreads([&](int t) {
        for (int i = 0; i < kTexts; ++i) {
            const std::string common = "threads shared " + std::to_string(i);
            const std::string own = "threads own " + std::to_string(t) + " " + std::to_string(i);
            shared[t].push_back(gensym(common.c_str()));
            t_symbol *mine = gensym(own.c_str());
            // Adds 1 if a second lookup gives another pointer, or if the symbol's text differs
            // from what was asked.
            wrong[t] += mine != gensym(own.c_str()) || own != mine->s_name;
        }
    });
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(wrong[t], 0);
        // Compares pointers, not texts: entry i of every thread must be the same symbol.
        EXPECT_EQ(shared[t], shared[0]);
    }
    EXPECT_STREQ(shared[0][17]->s_name, "threads shared 17");
}

struct Lines {
    std::mutex lock;
    std::vector<std::string> texts;
};

void keepLine(void *ctx, int, t_object *, const char *text) {
    auto *lines = static_cast<Lines *>(ctx);
    // Posting threads may get here together, and push_back needs them one at a time.
    std::lock_guard<std::mutex> hold(lines->lock);
    lines->texts.push_back(text);
}

TEST(Threads, ConsoleLinesFromEightThreadsArriveWholeInTheirOrder) {
    constexpr int kLines = 500;
    Lines lines;
    maxhost_set_console_sink(keepLine, &lines);
    auto *x = static_cast<Counter *>(object_alloc(counterClass()));
    onEightThreads([&](int t) {
        for (int i = 0; i < kLines; ++i) {
            // The four calls share one numbering, so the order check also covers a post followed
            // by an object_error.
            switch (i % 4) {
            case 0: post("thread %d line %d", t, i); break;
            case 1: object_post(&x->ob, "thread %d line %d", t, i); break;
            case 2: object_warn(&x->ob, "thread %d line %d", t, i); break;
            default: object_error(&x->ob, "thread %d line %d", t, i); break;
            }
        }
    });
    // Removed before the checks, since a failed ASSERT returns at once and destroys lines.
    maxhost_set_console_sink(nullptr, nullptr);
    object_free(x);
    ASSERT_EQ(lines.texts.size(), std::size_t(kThreads * kLines));
    std::vector<int> next(kThreads, 0);
    for (const std::string &text : lines.texts) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(text.c_str(), "thread %d line %d", &t, &i), 2) << text;
        ASSERT_TRUE(t >= 0 && t < kThreads) << text;
        // next[t] is the number due from thread t. Threads may interleave: 0/0, 3/0, 0/1 passes,
        // but 3/1 before 3/0 fails.
        EXPECT_EQ(i, next[t]++) << text;
    }
}

// At file scope because the callbacks are plain function pointers and cannot capture locals.
std::atomic<int> clockRuns{0}, qelemRuns{0}, deferRuns{0}, scheduleRuns{0};
std::atomic<int> offMain{0};
const std::thread::id mainThread = std::this_thread::get_id();

// Clocks and scheduled calls run in the scheduler's role, qelems and deferred calls in the
// main thread's, but all on the thread that lets time pass.
void noteMain() {
    if (std::this_thread::get_id() != mainThread)
        offMain.fetch_add(1);
}

TEST(Threads, ClocksQelemsDefersAndSchedulesFromEightThreadsRunOnTheMainThread) {
    auto *x = static_cast<Counter *>(object_alloc(counterClass()));
    std::vector<t_clock *> clocks;
    std::vector<t_qelem *> qelems;
    for (int t = 0; t < kThreads; ++t) {
        clocks.push_back(static_cast<t_clock *>(clock_new(x, vortamax::HostMethod(+[](Counter *) {
                                                              noteMain();
                                                              clockRuns.fetch_add(1);
                                                          }))));
        qelems.push_back(static_cast<t_qelem *>(qelem_new(x, vortamax::HostMethod(+[](Counter *) {
                                                              noteMain();
                                                              qelemRuns.fetch_add(1);
                                                          }))));
    }
    const method deferred = vortamax::HostMethod(+[](Counter *, t_symbol *, short, t_atom *) {
        noteMain();
        deferRuns.fetch_add(1);
    });
    const method scheduled = vortamax::HostMethod(+[](Counter *, t_symbol *, short, t_atom *) {
        noteMain();
        scheduleRuns.fetch_add(1);
    });
    constexpr int kCalls = 100;
    onEightThreads([&](int t) {
        // One set per clock and qelem gives 8 runs of each, while the loop below gives 8 * 100 =
        // 800 deferred and 800 scheduled calls.
        clock_fdelay(clocks[t], 1);
        qelem_set(qelems[t]);
        for (int i = 0; i < kCalls; ++i) {
            t_atom a;
            atom_setlong(&a, i);
            defer_low(x, deferred, gensym("call"), 1, &a);
            schedule_delay(x, scheduled, 2, gensym("call"), 1, &a);
        }
    });
    // 5 ms passes both the 1 ms clocks and the 2 ms schedules, so one call must run everything.
    EXPECT_EQ(maxhost_advance(5), MAX_ERR_NONE);
    EXPECT_EQ(clockRuns.load(), kThreads);
    EXPECT_EQ(qelemRuns.load(), kThreads);
    EXPECT_EQ(deferRuns.load(), kThreads * kCalls);
    EXPECT_EQ(scheduleRuns.load(), kThreads * kCalls);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        clock_free(reinterpret_cast<t_object *>(clocks[t]));
        qelem_free(qelems[t]);
    }
    object_free(x);
}

} // namespace
