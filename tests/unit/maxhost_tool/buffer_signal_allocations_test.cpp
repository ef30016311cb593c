// The buffer~ readers and writers allocate nothing per vector once audio runs: index~, wave~,
// play~, groove~ read, poke~ and record~ write (marking the buffer~ dirty every vector) while
// every operator new and host block of the process is counted: first the vectors alone, then
// with the scheduler between them, which delivers "buffer_modified" to every reader through
// the low-priority queue after each vector that wrote.
#include "builtins/builtin_classes.h"
#include "ext.h"
#include "ext_buffer.h"
#include "ext_obex.h"
#include "counted_allocations.h"
#include "maxhost/host.h"
#include "vortamax/HostMethod.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using counted_allocations::AllocationsSince;
using counted_allocations::BoxGraph;

// A box of the class with the buffer~ name and then the numbers as its arguments.
t_object *makeBufferBox(const char *classname, std::vector<double> numbers = {}) {
    std::vector<t_atom> atoms(numbers.size() + 1);
    atom_setsym(&atoms[0], gensym("allocations"));
    for (std::size_t i = 0; i < numbers.size(); ++i)
        atom_setfloat(&atoms[i + 1], numbers[i]);
    return static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym(classname),
                                                    static_cast<long>(atoms.size()), atoms.data()));
}

t_object *makeBox(const char *classname, double number) {
    t_atom a;
    atom_setfloat(&a, number);
    return static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym(classname), 1, &a));
}

void sendNumbers(t_object *x, const char *selector, std::vector<double> numbers) {
    std::vector<t_atom> atoms(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        atom_setfloat(&atoms[i], numbers[i]);
    maxhost_send(x, 0, gensym(selector), static_cast<long>(atoms.size()), atoms.data());
}

// An owner of a reference to the buffer~ that counts the "buffer_modified" notices it hears:
// with it the count of the scheduled vectors shows the notices were delivered.
struct Listener {
    t_object ob;
    long modified;
};

t_max_err listener_notify(Listener *x, t_symbol *, t_symbol *msg, void *, void *) {
    if (msg == gensym("buffer_modified"))
        ++x->modified;
    return MAX_ERR_NONE;
}

Listener *makeListener() {
    static t_class *c = nullptr;
    if (!c) {
        c = class_new("allocations_listener", nullptr, nullptr, sizeof(Listener), nullptr, 0);
        class_addmethod(c, vortamax::HostMethod(listener_notify), "notify", A_CANT, 0);
        class_register(CLASS_NOBOX, c);
    }
    auto *x = static_cast<Listener *>(object_alloc(c));
    x->modified = 0;
    return x;
}

TEST(BufferSignalAllocations, NonePerVectorOnceAudioRuns) {
    maxhost_tool::registerBuiltinClasses();
    BoxGraph graph;
    t_object *buffer = graph.add(makeBufferBox("buffer~"));
    sendNumbers(buffer, "sizeinsamps", {4410, 2});
    t_object *ramp = graph.add(makeBox("phasor~", 3));
    t_object *speed = graph.add(makeBox("sig~", 1.5));
    t_object *index = graph.add(makeBufferBox("index~", {2}));
    t_object *wave = graph.add(makeBufferBox("wave~", {0, 0, 2}));
    t_object *play = graph.add(makeBufferBox("play~", {2}));
    t_object *groove = graph.add(makeBufferBox("groove~", {2}));
    t_object *poke = graph.add(makeBufferBox("poke~"));
    t_object *record = graph.add(makeBufferBox("record~", {2}));
    t_object *dac = graph.add(makeBox("dac~", 1));
    maxhost_connect(ramp, 0, index, 0);
    maxhost_connect(ramp, 0, wave, 0);
    maxhost_connect(speed, 0, groove, 0);
    maxhost_connect(ramp, 0, poke, 0);
    maxhost_connect(ramp, 0, poke, 1);
    maxhost_connect(wave, 0, record, 0);
    maxhost_connect(wave, 1, record, 1);
    for (t_object *reader : {index, wave, play, groove, record})
        maxhost_connect(reader, 0, dac, 0);
    maxhost_connect(play, 2, dac, 0);
    maxhost_connect(groove, 2, dac, 0);
    t_atom on;
    atom_setlong(&on, 1);
    object_attr_setvalueof(play, gensym("loop"), 1, &on);
    object_attr_setvalueof(groove, gensym("loop"), 1, &on);
    object_attr_setvalueof(record, gensym("loop"), 1, &on);
    sendNumbers(play, "start", {});
    Listener *listener = makeListener();
    t_buffer_ref *heard = buffer_ref_new(&listener->ob, gensym("allocations"));
    maxhost_send(record, 0, gensym("int"), 1, &on);

    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_run_vectors(1), MAX_ERR_NONE); // the chain is compiled by now
    const AllocationsSince counted;
    ASSERT_EQ(maxhost_dsp_run_vectors(1000), MAX_ERR_NONE);
    EXPECT_TRUE(counted.none());
    // The writers ran: poke~ left samples of the ramp in the buffer~ (at frame 0).
    auto *written = static_cast<t_buffer_obj *>(gensym("allocations")->s_thing);
    ASSERT_NE(written, nullptr);
    const float *samples = buffer_locksamples(written);
    ASSERT_NE(samples, nullptr);
    bool some = false;
    for (long i = 0; i < 4410 * 2; ++i)
        some = some || samples[i] != 0;
    buffer_unlocksamples(written);
    EXPECT_TRUE(some);
    // Logical time catches up with the vectors run above (about 1452 ms), then every notice has
    // been delivered once.
    ASSERT_EQ(maxhost_advance(1500), MAX_ERR_NONE);
    listener->modified = 0;
    const AllocationsSince scheduledCounted;
    ASSERT_EQ(maxhost_advance(1000), MAX_ERR_NONE);
    EXPECT_TRUE(scheduledCounted.none());
    // 1000 ms are about 689 vectors of 64 at 44.1 kHz; a notice after each one that wrote.
    EXPECT_GE(listener->modified, 600);
    maxhost_dsp_stop();
    object_free(heard);
    object_free(&listener->ob);
}

} // namespace
