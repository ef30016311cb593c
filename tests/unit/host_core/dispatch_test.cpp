#include "host_capture.h"
#include "test_atoms.h"

#include "ext_obex.h"
#include "vortamax/HostMethod.h"

#include <cstddef>

namespace {

struct Probe {
    t_object ob;
    void *outlet;
    t_atom_long level;  // plain attribute
    t_atom_long secret; // hidden from the user's get
    t_atom_long fixed;  // not settable by the user
    t_symbol *mode;
    std::vector<std::string> *calls;
};

t_class *probeClass = nullptr;
std::vector<std::string> calls;

void *probeNew(t_symbol *, long, t_atom *) {
    auto *x = static_cast<Probe *>(object_alloc(probeClass));
    x->calls = &calls;
    object_obex_store(x, gensym("dumpout"), static_cast<t_object *>(outlet_new(x, nullptr)));
    return x;
}
void probeBang(Probe *x) {
    x->calls->push_back("bang");
}
void probeInt(Probe *x, t_atom_long n) {
    x->calls->push_back("int " + std::to_string(n));
}
void probeGimme(Probe *x, t_symbol *s, long ac, t_atom *) {
    x->calls->push_back(std::string("gimme ") + s->s_name + " " + std::to_string(ac));
}
void probeAnything(Probe *x, t_symbol *s, long, t_atom *) {
    x->calls->push_back(std::string("anything ") + s->s_name);
}
void probeNamed(Probe *x, t_symbol *name) {
    x->calls->push_back(std::string("named ") + name->s_name);
}
void *probeCant(Probe *x, void *a, void *b) {
    x->calls->push_back("cant");
    return reinterpret_cast<void *>(reinterpret_cast<long>(a) + reinterpret_cast<long>(b));
}

void makeProbeClass(bool withAnything) {
    probeClass = class_new(withAnything ? "probe.any" : "probe", vortamax::HostMethod(probeNew),
                           nullptr, sizeof(Probe), nullptr, A_GIMME, 0);
    class_addmethod(probeClass, vortamax::HostMethod(probeBang), "bang", 0);
    class_addmethod(probeClass, vortamax::HostMethod(probeInt), "int", A_LONG, 0);
    class_addmethod(probeClass, vortamax::HostMethod(probeGimme), "level", A_GIMME,
                    0); // shadows the attribute
    class_addmethod(probeClass, vortamax::HostMethod(probeCant), "private", A_CANT, 0);
    class_addmethod(probeClass, vortamax::HostMethod(probeNamed), "named", A_SYM, 0);
    if (withAnything)
        class_addmethod(probeClass, vortamax::HostMethod(probeAnything), "anything", A_GIMME, 0);
    class_addattr(probeClass, attr_offset_new("level", gensym("long"), 0, nullptr, nullptr,
                                              offsetof(Probe, level)));
    class_addattr(probeClass, attr_offset_new("secret", gensym("long"), ATTR_GET_OPAQUE_USER,
                                              nullptr, nullptr, offsetof(Probe, secret)));
    class_addattr(probeClass, attr_offset_new("fixed", gensym("long"), ATTR_SET_OPAQUE_USER,
                                              nullptr, nullptr, offsetof(Probe, fixed)));
    class_addattr(probeClass, attr_offset_new("mode", gensym("symbol"), 0, nullptr, nullptr,
                                              offsetof(Probe, mode)));
    class_attr_addattr_parse(probeClass, "mode", "default", gensym("symbol"), 0, "source");
    class_register(CLASS_NOBOX, probeClass);
}

class Dispatch : public HostCapture {
protected:
    Probe *x = nullptr;
    void make(bool withAnything) {
        calls.clear();
        makeProbeClass(withAnything);
        x = static_cast<Probe *>(probeNew(nullptr, 0, nullptr));
    }
    void TearDown() override {
        if (x)
            object_free(x);
        HostCapture::TearDown();
    }
    t_max_err send(const char *sel, std::vector<t_atom> atoms = {}) {
        return maxhost_send(&x->ob, 0, gensym(sel), static_cast<long>(atoms.size()), atoms.data());
    }
};

TEST_F(Dispatch, MethodBeforeAttributeBeforeAnything) {
    make(true);
    send("level", {longAtom(3)});       // the method, not the attribute
    send("mode", {symAtom("speaker")}); // the attribute
    send("whatever", {longAtom(1)});    // anything
    send("private", {});                // A_CANT is not reachable from a patch
    send("int", {longAtom(5)});
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "gimme level 1");
    EXPECT_EQ(calls[1], "anything whatever");
    EXPECT_EQ(calls[2], "anything private");
    EXPECT_EQ(calls[3], "int 5");
    EXPECT_EQ(x->mode, gensym("speaker"));
    EXPECT_EQ(x->level, 0);
}

// Each object remembers the method its last message found, and a class's table moves to larger
// slots as methods are added: selectors in turn, and methods added after an object was sent
// one, must still each reach their own method.
TEST_F(Dispatch, SelectorsInTurnAndMethodsAddedLaterReachTheirOwnMethods) {
    make(true);
    const char *const sequence[] = {"bang", "bang",    "int",      "level",
                                    "bang", "private", "whatever", "int"};
    for (const char *sel : sequence)
        send(sel,
             std::string(sel) == "int" ? std::vector<t_atom>{longAtom(7)} : std::vector<t_atom>{});
    const std::vector<std::string> expected = {
        "bang", "bang", "int 7", "gimme level 0", "bang", "anything private", "anything whatever",
        "int 7"};
    EXPECT_EQ(calls, expected);
    // Enough new selectors to make the table grow twice, each answering with its own name.
    calls.clear();
    std::vector<std::string> added;
    for (int i = 0; i < 40; ++i) {
        added.push_back("added" + std::to_string(i));
        class_addmethod(probeClass, vortamax::HostMethod(probeGimme), added.back().c_str(), A_GIMME,
                        0);
        send(added.back().c_str());
        send("bang");
    }
    ASSERT_EQ(calls.size(), 80u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(calls[2 * i], "gimme " + added[i] + " 0");
        EXPECT_EQ(calls[2 * i + 1], "bang");
    }
}

// A selector that only "anything" takes is filed under "anything" for the object that was
// sent it, so the next message of it goes there at once. Whatever is added later to the class
// or to the object must take that selector from "anything" at once, for every object of the
// class; a "get..." word, which asks for an attribute when it has no atoms, is never filed.
TEST_F(Dispatch, ASelectorFiledUnderAnythingMeetsWhatIsAddedLater) {
    make(true);
    auto *other = static_cast<Probe *>(probeNew(nullptr, 0, nullptr));
    auto sendTo = [](Probe *to, const char *sel, std::vector<t_atom> atoms = {}) {
        maxhost_send(&to->ob, 0, gensym(sel), static_cast<long>(atoms.size()), atoms.data());
    };
    // Each object is sent the selector twice, so that the second finds it filed, then the
    // addition comes and the selector again.
    auto twiceThen = [&](std::vector<Probe *> to, const char *sel, auto addition) {
        for (Probe *p : to) {
            sendTo(p, sel, {longAtom(1)});
            sendTo(p, sel, {longAtom(1)});
        }
        addition();
        for (Probe *p : to)
            sendTo(p, sel, {longAtom(p == x ? 4 : 5)});
    };
    twiceThen({x, other}, "later", [] {
        class_addmethod(probeClass, vortamax::HostMethod(probeGimme), "later", A_GIMME, 0);
    });
    twiceThen({x, other}, "depth", [] {
        class_addattr(probeClass, attr_offset_new("depth", gensym("long"), 0, nullptr, nullptr,
                                                  offsetof(Probe, level)));
    });
    twiceThen({x}, "own", [&] {
        object_addattr(x, attr_offset_new("own", gensym("long"), 0, nullptr, nullptr,
                                          offsetof(Probe, secret)));
    });
    twiceThen({x}, "hidden", [&] { maxhost_add_box_attributes(&x->ob); });
    EXPECT_EQ(calls, (std::vector<std::string>{"anything later", "anything later", "anything later",
                                               "anything later", "gimme later 1", "gimme later 1",
                                               "anything depth", "anything depth", "anything depth",
                                               "anything depth", "anything own", "anything own",
                                               "anything hidden", "anything hidden"}));
    EXPECT_EQ(x->level, 4);
    EXPECT_EQ(other->level, 5);
    EXPECT_EQ(x->secret, 4);
    EXPECT_EQ(object_attr_getlong(x, gensym("hidden")), 4);

    calls.clear();
    send("getlevel", {longAtom(1)});
    send("getlevel");
    EXPECT_EQ(calls, std::vector<std::string>{"anything getlevel"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].selector, "level");
    EXPECT_EQ(atom_getlong(&messages[0].atoms[0]), 4);
    object_free(other);
}

TEST_F(Dispatch, TypedArgumentsThatDoNotFitAreReportedNotPassedOn) {
    make(true);
    send("named", {symAtom("a")});
    send("named", {});            // the symbol is missing
    send("named", {longAtom(3)}); // a number is no symbol, but converts as the host converts
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "named a");
    EXPECT_EQ(calls[1], "named ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "named: bad arguments");
}

TEST_F(Dispatch, DefaultsAreSetByAllocation) {
    make(false);
    EXPECT_EQ(x->mode, gensym("source"));
}

TEST_F(Dispatch, UnderstoodByNoOneIsAnError) {
    make(false);
    EXPECT_NE(send("nonsense", {}), MAX_ERR_NONE);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, MAXHOST_ERROR);
    EXPECT_EQ(lines[0].text, "doesn't understand \"nonsense\"");
    EXPECT_EQ(lines[0].object, &x->ob);
}

TEST_F(Dispatch, GetSendsTheValueOutOfTheDumpOutletUnlessOpaque) {
    make(false);
    x->secret = 9;
    x->fixed = 4;
    send("get", {symAtom("fixed")});
    send("get", {symAtom("secret")});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].selector, "fixed");
    EXPECT_EQ(atom_getlong(&messages[0].atoms[0]), 4);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, MAXHOST_ERROR);
}

TEST_F(Dispatch, UserCannotSetAnOpaqueAttributeButCodeCan) {
    make(false);
    send("fixed", {longAtom(8)});
    EXPECT_EQ(x->fixed, 0);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(object_attr_setlong(x, gensym("fixed"), 8), MAX_ERR_NONE);
    EXPECT_EQ(x->fixed, 8);
}

TEST_F(Dispatch, CantMethodsAreReachableFromCode) {
    make(false);
    void *r = object_method(x, gensym("private"), 2L, 3L);
    EXPECT_EQ(reinterpret_cast<long>(r), 5);
    EXPECT_EQ(calls.back(), "cant");
}

TEST_F(Dispatch, RefusedRegistrations) {
    make(false);
    EXPECT_NE(class_addmethod(probeClass, vortamax::HostMethod(probeBang), "bang", 0),
              MAX_ERR_NONE);
    EXPECT_NE(class_addmethod(probeClass, nullptr, "other", 0), MAX_ERR_NONE);
    EXPECT_NE(
        class_addmethod(probeClass, vortamax::HostMethod(probeGimme), "mixed", A_LONG, A_GIMME, 0),
        MAX_ERR_NONE);
}

// Methods for "int" and "float" registered with no argument types still receive the number,
// as Max passes it, also when the other number falls back to them.
std::vector<std::string> untypedCalls;
void untypedInt(t_object *, t_atom_long n) {
    untypedCalls.push_back("int " + std::to_string(n));
}
void untypedFloat(t_object *, double f) {
    untypedCalls.push_back("float " + std::to_string(f));
}

TEST_F(Dispatch, NumberMethodsWithoutArgumentTypesReceiveTheNumber) {
    struct Case {
        const char *registered; // the one number method the class has
        t_atom sent;
        std::string expected;
    };
    const Case cases[] = {
        {"int", longAtom(42), "int 42"},
        {"int", floatAtom(2.75), "int 2"},
        {"float", floatAtom(1.5), "float 1.500000"},
        {"float", longAtom(3), "float 3.000000"},
    };
    for (const Case &c : cases) {
        const std::string name = std::string("untyped.") + c.registered;
        t_class *cls = class_new(name.c_str(), vortamax::HostMethod(probeNew), nullptr,
                                 sizeof(Probe), nullptr, A_GIMME, 0);
        if (std::string(c.registered) == "int")
            class_addmethod(cls, vortamax::HostMethod(untypedInt), "int", 0);
        else
            class_addmethod(cls, vortamax::HostMethod(untypedFloat), "float", 0);
        class_register(CLASS_NOBOX, cls);
        auto *o = static_cast<t_object *>(object_alloc(cls));
        untypedCalls.clear();
        t_atom a = c.sent;
        maxhost_send(o, 0, a.a_type == A_LONG ? gensym("int") : gensym("float"), 1, &a);
        EXPECT_EQ(untypedCalls, std::vector<std::string>{c.expected}) << name;
        object_free(o);
    }
}

} // namespace
