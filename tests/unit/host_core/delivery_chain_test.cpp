// The chain of nested deliveries: long chains run to their end on whatever stack they need,
// loops stop once one box is re-entered too often, and the chain is stopped only once.
#include "host_capture.h"
#include "vortamax/HostMethod.h"

#include <string>
#include <vector>

namespace {

// An int n goes out as n - 1 while n > 0: corded to itself, a loop of n re-entries.
struct Countdown {
    t_object ob;
    void *out;
    long received;
    short mainThreadAtEnd; // what the last box of the chain was told of its thread
};

t_class *countdownClass() {
    static t_class *c = [] {
        t_class *k = class_new("chain.countdown", nullptr, nullptr, sizeof(Countdown), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(+[](Countdown *x, t_atom_long n) {
                            ++x->received;
                            if (n > 0)
                                outlet_int(x->out, n - 1);
                            else
                                x->mainThreadAtEnd = systhread_ismainthread();
                        }),
                        "int", A_LONG, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

Countdown *makeCountdown() {
    auto *x = static_cast<Countdown *>(object_alloc(countdownClass()));
    x->out = outlet_new(x, nullptr);
    return x;
}

class DeliveryChain : public HostCapture {
protected:
    std::vector<Countdown *> boxes;
    // `count` boxes, each corded to the next; the last to the first when `ring`.
    void build(long count, bool ring) {
        for (long i = 0; i < count; ++i)
            boxes.push_back(makeCountdown());
        for (long i = 0; i + 1 < count; ++i) {
            ASSERT_EQ(maxhost_connect(&boxes[i]->ob, 0, &boxes[i + 1]->ob, 0), MAX_ERR_NONE);
        }
        if (ring) {
            ASSERT_EQ(maxhost_connect(&boxes.back()->ob, 0, &boxes[0]->ob, 0), MAX_ERR_NONE);
        }
    }
    void TearDown() override {
        for (Countdown *x : boxes)
            object_free(x);
        HostCapture::TearDown();
    }
    long overflowReports() const {
        long n = 0;
        for (const std::string &t : textsAt(MAXHOST_ERROR))
            n += t.find("stack overflow") == 0;
        return n;
    }
    void send(Countdown *x, long n) {
        t_atom a;
        atom_setlong(&a, n);
        maxhost_send(&x->ob, 0, gensym("int"), 1, &a);
    }
};

TEST_F(DeliveryChain, AChainOfAHundredThousandBoxesRunsToItsEnd) {
    constexpr long kBoxes = 100000;
    build(kBoxes, false);
    send(boxes[0], kBoxes);
    EXPECT_EQ(overflowReports(), 0);
    EXPECT_EQ(boxes.back()->received, 1);
    EXPECT_EQ(static_cast<long>(messages.size()), kBoxes);
}

// Past the first stack the chain goes on elsewhere, but still as the main thread: defer, clocks
// and externals asking where they run must see no difference.
TEST_F(DeliveryChain, AChainDeeperThanOneStackStillRunsAsTheMainThread) {
    constexpr long kBoxes = 100000;
    build(kBoxes, false);
    send(boxes[0], kBoxes - 1); // the last box gets 0
    EXPECT_EQ(boxes.back()->received, 1);
    EXPECT_EQ(boxes.back()->mainThreadAtEnd, 1);
}

// Chains ending on either side of the depths where the chain changes how it notes a delivery
// (measuring the stack from 32, counting re-entries from 64) deliver every message once.
TEST_F(DeliveryChain, ChainsAroundTheDepthBoundsRunToTheirEnd) {
    for (long length : {1L, 30L, 31L, 32L, 33L, 63L, 64L, 65L}) {
        SCOPED_TRACE(length);
        build(length, false);
        send(boxes[0], length - 1);
        EXPECT_EQ(overflowReports(), 0);
        for (Countdown *x : boxes)
            EXPECT_EQ(x->received, 1);
        EXPECT_EQ(static_cast<long>(messages.size()), length - 1);
        for (Countdown *x : boxes)
            object_free(x);
        boxes.clear();
        messages.clear();
    }
}

TEST_F(DeliveryChain, ABoundedLoopBelowTheReentryLimitRuns) {
    build(1, true);
    send(boxes[0], 500);
    EXPECT_EQ(overflowReports(), 0);
    EXPECT_EQ(boxes[0]->received, 501);
}

// One report per stop, and nothing delivered after it until the chain has returned.
TEST_F(DeliveryChain, ALoopStopsAtTheReentryLimitWhateverItsLength) {
    for (long length : {1L, 3L, 200L}) {
        SCOPED_TRACE(length);
        build(length, true);
        send(boxes[0], 10 * 512 * length);
        EXPECT_EQ(overflowReports(), 1);
        EXPECT_NE(lines.back().text.find("a loop"), std::string::npos);
        // The first box is entered once, then 512 more times at most.
        EXPECT_LE(boxes[0]->received, 513);
        EXPECT_GE(boxes[0]->received, 512);
        lines.clear();
        send(boxes[0], 0);
        EXPECT_TRUE(lines.empty());
        for (Countdown *x : boxes)
            object_free(x);
        boxes.clear();
    }
}

} // namespace
