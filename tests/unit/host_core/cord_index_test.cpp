// Patch cords in numbers: one outlet into many inlets, many outlets into one, cords removed
// while a delivery walks them, and either end freed first.
#include "host_capture.h"
#include "vortamax/HostMethod.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Counts what it receives and notes it in `deliveries`; the first to receive after the test
// has set an action runs it, once.
struct Sink {
    t_object ob;
    void *out;
    long received;
};

std::vector<Sink *> deliveries;
void (*onFirstMessage)(Sink *) = nullptr;

t_class *sinkClass() {
    static t_class *c = [] {
        t_class *k = class_new("cords.sink", nullptr, nullptr, sizeof(Sink), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(+[](Sink *x, t_symbol *, long, t_atom *) {
                            ++x->received;
                            deliveries.push_back(x);
                            if (onFirstMessage) {
                                void (*action)(Sink *) = onFirstMessage;
                                onFirstMessage = nullptr;
                                action(x);
                            }
                        }),
                        "anything", A_GIMME, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

Sink *makeSink() {
    auto *x = static_cast<Sink *>(object_alloc(sinkClass()));
    x->out = outlet_new(x, nullptr);
    return x;
}

class CordIndex : public HostCapture {
protected:
    long before = 0;
    void SetUp() override {
        HostCapture::SetUp();
        before = maxhost_live_object_count();
    }
    void TearDown() override {
        onFirstMessage = nullptr;
        EXPECT_EQ(maxhost_live_object_count(), before);
        HostCapture::TearDown();
    }
    static std::vector<Sink *> sinks(long n) {
        std::vector<Sink *> v;
        for (long i = 0; i < n; ++i)
            v.push_back(makeSink());
        return v;
    }
    // The sinks a bang out of `from` reached, in the order it reached them.
    static std::vector<Sink *> bang(Sink *from) {
        deliveries.clear();
        outlet_bang(from->out);
        return deliveries;
    }
};

TEST_F(CordIndex, AFanOutKeepsItsOrderThroughRemovalsAndAddsAgain) {
    Sink *a = makeSink();
    std::vector<Sink *> to = sinks(1000);
    for (Sink *x : to)
        ASSERT_EQ(maxhost_connect(&a->ob, 0, &x->ob, 0), MAX_ERR_NONE);
    for (Sink *x : to)
        EXPECT_EQ(maxhost_connect(&a->ob, 0, &x->ob, 0), MAX_ERR_DUPLICATE);
    // Every even one goes: the holes are squeezed out on the way, the order stays.
    for (std::size_t i = 0; i < to.size(); i += 2)
        ASSERT_EQ(maxhost_disconnect(&a->ob, 0, &to[i]->ob, 0), MAX_ERR_NONE);
    EXPECT_EQ(maxhost_disconnect(&a->ob, 0, &to[0]->ob, 0), MAX_ERR_GENERIC);
    ASSERT_EQ(maxhost_connect(&a->ob, 0, &to[0]->ob, 0), MAX_ERR_NONE); // now the last
    std::vector<Sink *> expected;
    for (std::size_t i = 1; i < to.size(); i += 2)
        expected.push_back(to[i]);
    expected.push_back(to[0]);
    EXPECT_EQ(bang(a), expected);
    for (Sink *x : to)
        object_free(x); // the destinations first
    EXPECT_TRUE(bang(a).empty());
    object_free(a);
}

TEST_F(CordIndex, AFanInSurvivesFreeingEitherEndInAnyOrder) {
    Sink *dst = makeSink();
    std::vector<Sink *> from = sinks(1000);
    for (Sink *x : from)
        ASSERT_EQ(maxhost_connect(&x->ob, 0, &dst->ob, 0), MAX_ERR_NONE);
    // Sources go from both ends and the middle, so the incoming list moves its entries about.
    for (std::size_t i = 0; i < 500; i += 2) {
        object_free(from[i]);
        from[i] = nullptr;
        object_free(from[999 - i]);
        from[999 - i] = nullptr;
    }
    for (Sink *x : from) {
        if (x) {
            EXPECT_EQ(bang(x), std::vector<Sink *>{dst});
        }
    }
    object_free(dst); // then the destination, with its remaining cords
    for (Sink *x : from)
        if (x) {
            EXPECT_TRUE(bang(x).empty());
            object_free(x);
        }
}

// A receiver that removes a later cord of the outlet delivering to it, or frees a later
// destination: the later one is not reached, the walk goes on, and the outlet works after.
TEST_F(CordIndex, CordsRemovedDuringADeliveryAreSkipped) {
    static Sink *source, *last;
    source = makeSink();
    std::vector<Sink *> to = sinks(3);
    last = to[2];
    for (Sink *x : to)
        ASSERT_EQ(maxhost_connect(&source->ob, 0, &x->ob, 0), MAX_ERR_NONE);

    onFirstMessage = [](Sink *) { maxhost_disconnect(&source->ob, 0, &last->ob, 0); };
    EXPECT_EQ(bang(source), (std::vector<Sink *>{to[0], to[1]}));
    ASSERT_EQ(maxhost_connect(&source->ob, 0, &last->ob, 0), MAX_ERR_NONE);
    EXPECT_EQ(bang(source), to);

    onFirstMessage = [](Sink *) { object_free(last); };
    EXPECT_EQ(bang(source), (std::vector<Sink *>{to[0], to[1]}));
    EXPECT_EQ(bang(source), (std::vector<Sink *>{to[0], to[1]}));
    object_free(to[0]);
    object_free(to[1]);
    object_free(source);
}

// Cords made and removed at random among many boxes, against a plain list per outlet: each
// outlet reaches its destinations in the order their cords were made, a cord made twice is
// refused, one not there cannot be removed, and the boxes freed in random order take theirs.
TEST_F(CordIndex, RandomCordsAgreeWithAPlainListPerOutlet) {
    const std::vector<Sink *> boxes = sinks(40);
    std::vector<std::vector<t_object *>> expected(boxes.size());
    std::mt19937 random(11);
    for (int step = 0; step < 6000; ++step) {
        const std::size_t from = random() % boxes.size(), to = random() % boxes.size();
        t_object *src = &boxes[from]->ob, *dst = &boxes[to]->ob;
        auto &list = expected[from];
        const auto there = std::find(list.begin(), list.end(), dst);
        if (random() % 2) {
            EXPECT_EQ(maxhost_connect(src, 0, dst, 0),
                      there == list.end() ? MAX_ERR_NONE : MAX_ERR_DUPLICATE);
            if (there == list.end())
                list.push_back(dst);
        } else {
            EXPECT_EQ(maxhost_disconnect(src, 0, dst, 0) == MAX_ERR_NONE, there != list.end());
            if (there != list.end())
                list.erase(there);
        }
        if (step % 500 == 0) {
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                std::vector<t_object *> reached(boxes.size() + 1);
                const long n = maxhost_outlet_targets(&boxes[i]->ob, 0, reached.data(),
                                                      static_cast<long>(reached.size()));
                reached.resize(static_cast<std::size_t>(n));
                ASSERT_EQ(reached, expected[i]) << "outlet of box " << i << " at step " << step;
            }
        }
    }
    std::vector<Sink *> order = boxes;
    std::shuffle(order.begin(), order.end(), random);
    for (Sink *x : order)
        object_free(x);
}

} // namespace
