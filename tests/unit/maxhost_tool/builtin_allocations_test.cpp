// The built-in boxes that carry a patch's messages allocate nothing per message of up to 64
// atoms. Each box is sent each of its messages once (what is made once, such as print's line
// buffer, is made then), then the same messages again while every allocation of the process is
// counted: operator new of every module and the host's own blocks.
#include "builtins/builtin_classes.h"
#include "ext.h"
#include "counted_allocations.h"
#include "maxhost/host.h"
#include "vortamax/HostMethod.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Counter {
    t_object ob;
    long received;
};

t_class *counterClass = nullptr;

void counterAnything(Counter *x, t_symbol *, long, t_atom *) {
    ++x->received;
}
void counterBang(Counter *x) {
    ++x->received;
}
void counterInt(Counter *x, t_atom_long) {
    ++x->received;
}
void counterFloat(Counter *x, double) {
    ++x->received;
}

void *counterNew(t_symbol *, long, t_atom *) {
    return object_alloc(counterClass);
}

void makeCounterClass() {
    if (counterClass)
        return;
    counterClass = class_new("alloc.counter", vortamax::HostMethod(counterNew), nullptr,
                             sizeof(Counter), nullptr, A_GIMME, 0);
    class_addmethod(counterClass, vortamax::HostMethod(counterAnything), "anything", A_GIMME, 0);
    class_addmethod(counterClass, vortamax::HostMethod(counterAnything), "list", A_GIMME, 0);
    class_addmethod(counterClass, vortamax::HostMethod(counterBang), "bang", 0);
    class_addmethod(counterClass, vortamax::HostMethod(counterInt), "int", A_LONG, 0);
    class_addmethod(counterClass, vortamax::HostMethod(counterFloat), "float", A_FLOAT, 0);
    class_register(CLASS_NOBOX, counterClass);
}

void quietConsole(void *, int, t_object *, const char *) {}

// Atoms from words: a word that reads as an integer is a long, one with a '.' a float, the
// rest symbols.
std::vector<t_atom> atoms(const std::vector<std::string> &words) {
    std::vector<t_atom> out(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string &w = words[i];
        char *end = nullptr;
        const long n = std::strtol(w.c_str(), &end, 10);
        if (!w.empty() && *end == '\0')
            atom_setlong(&out[i], n);
        else if (w.find('.') != std::string::npos && (std::strtod(w.c_str(), &end), *end == '\0'))
            atom_setfloat(&out[i], std::strtod(w.c_str(), nullptr));
        else
            atom_setsym(&out[i], gensym(w.c_str()));
    }
    return out;
}

std::vector<std::string> words(long count, const std::string &first) {
    std::vector<std::string> out{first};
    for (long i = 1; i < count; ++i)
        out.push_back(i % 2 ? std::to_string(i) : std::to_string(i) + ".5");
    return out;
}

struct Message {
    std::string selector;
    std::vector<std::string> atoms;
};

struct Case {
    const char *name;
    std::vector<std::string> box; // class and arguments
    long outlets;                 // the ones corded to the counter
    std::vector<Message> messages;
};

void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

std::vector<Message> everyday(const char *selector) {
    return {{selector, {"1", "xyz", "0.", "1.", "0."}},
            {"list", {"1", "0.", "1.", "0."}},
            {"int", {"3"}},
            {"float", {"0.5"}},
            {"bang", {}},
            {"list", words(64, "2")},
            {selector, words(63, "1")}};
}

const Case kCases[] = {
    {"route", {"route", "source", "speaker"}, 3, everyday("source")},
    {"route_numbers", {"route", "1", "2", "3"}, 4, everyday("other")},
    {"prepend", {"prepend", "source", "7"}, 1, everyday("source")},
    {"trigger", {"t", "l", "a", "b", "i", "f"}, 5, everyday("source")},
    {"message", {"message", "source", "$1", "xyz", "$2", "1.", "0."}, 1, everyday("source")},
    {"print", {"print", "here"}, 0, everyday("source")},
    {"send", {"send", "alloc.bus"}, 0, everyday("source")},
};

class BuiltinAllocations : public ::testing::TestWithParam<Case> {};

TEST_P(BuiltinAllocations, NoneForAMessageOfUpTo64Atoms) {
    maxhost_tool::registerBuiltinClasses();
    makeCounterClass();
    maxhost_set_console_sink(quietConsole, nullptr);
    const Case &c = GetParam();
    std::vector<t_atom> args = atoms({c.box.begin() + 1, c.box.end()});
    auto *box = static_cast<t_object *>(object_new_typed(
        CLASS_BOX, gensym(c.box[0].c_str()), static_cast<long>(args.size()), args.data()));
    ASSERT_NE(box, nullptr);
    auto *counter =
        static_cast<Counter *>(object_new_typed(CLASS_NOBOX, gensym("alloc.counter"), 0, nullptr));
    for (long i = 0; i < c.outlets; ++i)
        ASSERT_EQ(maxhost_connect(box, i, &counter->ob, 0), MAX_ERR_NONE);
    // What a send box sends arrives at the receive boxes of its name.
    t_atom bus;
    atom_setsym(&bus, gensym("alloc.bus"));
    t_object *receiver = nullptr;
    if (c.box[0] == "send") {
        receiver = static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym("receive"), 1, &bus));
        ASSERT_EQ(maxhost_connect(receiver, 0, &counter->ob, 0), MAX_ERR_NONE);
    }
    std::vector<std::vector<t_atom>> atomLists;
    for (const Message &m : c.messages)
        atomLists.push_back(atoms(m.atoms));
    auto sendAll = [&] {
        for (size_t i = 0; i < c.messages.size(); ++i)
            maxhost_send(box, 0, gensym(c.messages[i].selector.c_str()),
                         static_cast<long>(atomLists[i].size()), atomLists[i].data());
    };
    sendAll();
    const long receivedFirst = counter->received;
    const counted_allocations::AllocationsSince counted;
    for (int round = 0; round < 10; ++round)
        sendAll();
    const ::testing::AssertionResult none = counted.none();
    const long received = counter->received;
    if (receiver)
        object_free(receiver);
    object_free(counter);
    object_free(box);
    maxhost_set_console_sink(nullptr, nullptr);

    EXPECT_TRUE(none);
    // The messages went through: each round reached the counter as the first did.
    EXPECT_EQ(received, receivedFirst * 11);
    if (c.outlets > 0 || receiver) {
        EXPECT_GT(receivedFirst, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, BuiltinAllocations, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
