// Building outgoing messages and sending them on an outlet.
#include "host_capture.h"

#include "vortamax/MaxMessage.h"

namespace {

// Fills MaxMessage objects, sends them on an outlet of a small host object and compares what the
// capture fixture recorded with the expected atoms. The fixture creates the object, its outlet and
// the selector before each test, and frees the object afterwards. The tests cover empty messages,
// the order of appended atoms, sending twice and clearing after a send. The object header comes
// first in the struct so that its address is also the object's address.
struct Owner {
    t_object header;
    void *outlet;
};

class MaxMessageTest : public HostCapture {
protected:
    void SetUp() override {
        // Installs the sinks that fill the messages list; without this call the sends would leave
        // no record. TearDown goes in reverse, freeing the object before the sinks are removed.
        HostCapture::SetUp();
        static t_class *c = class_new("vortamax_core.owner", nullptr, nullptr, (long)sizeof(Owner),
                                      nullptr, A_GIMME, 0);
        owner = static_cast<Owner *>(object_alloc(c));
        ASSERT_NE(owner, nullptr);
        owner->outlet = outlet_new(owner, nullptr);
        selector = gensym("source");
    }
    void TearDown() override {
        object_free(owner);
        HostCapture::TearDown();
    }

    void expectSent(const CapturedMessage &m, const std::vector<t_atom> &atoms) {
        EXPECT_EQ(m.owner, &owner->header);
        EXPECT_EQ(m.outlet, 0);
        EXPECT_EQ(m.selector, "source");
        ASSERT_EQ(m.atoms.size(), atoms.size());
        for (size_t i = 0; i < atoms.size(); ++i) {
            // The type decides which union member is compared below, so it has to match first. A
            // failed ASSERT leaves only this helper, and the calling test goes on.
            ASSERT_EQ(m.atoms[i].a_type, atoms[i].a_type) << "atom " << i;
            switch (atoms[i].a_type) {
            case A_LONG: EXPECT_EQ(m.atoms[i].a_w.w_long, atoms[i].a_w.w_long); break;
            case A_FLOAT: EXPECT_EQ(m.atoms[i].a_w.w_float, atoms[i].a_w.w_float); break;
            default: EXPECT_EQ(m.atoms[i].a_w.w_sym, atoms[i].a_w.w_sym); break;
            }
        }
    }

    Owner *owner = nullptr;
    t_symbol *selector = nullptr;
};

std::vector<t_atom> sampleAtoms() {
    std::vector<t_atom> atoms(3);
    atom_setsym(&atoms[0], gensym("xyz"));
    atom_setfloat(&atoms[1], 0.5);
    atom_setlong(&atoms[2], -4);
    return atoms;
}

TEST_F(MaxMessageTest, EmptyMessageSendsNothing) {
    for (bool clearAfter : {false, true}) {
        vortamax::MaxMessage message(0);
        message.OutletAnything(owner->outlet, selector, clearAfter);
    }
    // Reserved room is not content: space for 16 atoms with none appended still sends nothing.
    vortamax::MaxMessage reserved(16);
    reserved.OutletAnything(owner->outlet, selector, false);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MaxMessageTest, AppendsIntegersAndCopiesOfAtomsInOrder) {
    std::vector<t_atom> atoms = sampleAtoms();
    vortamax::MaxMessage message(4);
    message.Append(7L);
    message.Append(atoms.data(), (unsigned int)atoms.size());
    // A count of zero adds nothing, even with a valid pointer, so the message stays at 1 + 3 = 4
    // atoms.
    message.Append(atoms.data(), 0);
    message.OutletAnything(owner->outlet, selector, false);

    std::vector<t_atom> expected(1);
    atom_setlong(&expected[0], 7);
    expected.insert(expected.end(), atoms.begin(), atoms.end());
    ASSERT_EQ(messages.size(), 1u);
    expectSent(messages[0], expected);
}

TEST_F(MaxMessageTest, KeptMessageCanBeSentAgain) {
    std::vector<t_atom> atoms = sampleAtoms();
    vortamax::MaxMessage message(3);
    message.Append(atoms.data(), 3);
    message.OutletAnything(owner->outlet, selector, false);
    message.OutletAnything(owner->outlet, selector, false);
    ASSERT_EQ(messages.size(), 2u);
    expectSent(messages[0], atoms);
    expectSent(messages[1], atoms);
}

TEST_F(MaxMessageTest, ClearedMessageSendsNothingUntilRefilled) {
    std::vector<t_atom> atoms = sampleAtoms();
    vortamax::MaxMessage message(3);
    message.Append(atoms.data(), 3);
    message.OutletAnything(owner->outlet, selector, true);
    // The send before this one emptied the message, so this one emits nothing. Together with the
    // later send of 9, two messages are recorded from three calls.
    message.OutletAnything(owner->outlet, selector, true);
    EXPECT_EQ(message.Count(), 0u);
    message.Append(9L);
    message.OutletAnything(owner->outlet, selector, true);

    std::vector<t_atom> nine(1);
    atom_setlong(&nine[0], 9);
    ASSERT_EQ(messages.size(), 2u);
    expectSent(messages[0], atoms);
    expectSent(messages[1], nine);
}

} // namespace
