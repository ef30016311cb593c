/*
 * Sends messages to two connected boxes and judges the outcome by a count of outlet messages, a
 * mode attribute or the text of an exported file. The constructor points the host's console and
 * outlet sinks at the object, and the static callbacks turn that pointer back into its counters
 * until the destructor clears them. Boxes, rules and modes carry over from one phase to the next.
 */
#include "soak_phases.h"

#include "ext_dictionary.h"
#include "ext_obex.h"
#include "maxhost/host.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

bool Fail(const std::string &what) {
    std::fprintf(stderr, "soak: %s\n", what.c_str());
    return false;
}

t_dictionary *BoxDictionary() {
    t_dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("maxclass"), gensym("newobj"));
    dictionary_appendstring(d, gensym("text"), "lumo.rename");
    return d;
}

t_object *MakeBox(void *box) {
    t_atom d;
    atom_setobj(&d, box);
    return static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym("lumo.rename"), 1, &d));
}

std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

SoakPatch::SoakPatch(const std::string &folder) : folder_(folder) {
    // Set before the boxes are made, so errors posted during their creation are counted too.
    maxhost_set_console_sink(&SoakPatch::OnConsole, this);
    maxhost_set_outlet_sink(&SoakPatch::OnOutlet, this);
    boxA_ = BoxDictionary();
    boxB_ = BoxDictionary();
    a_ = MakeBox(boxA_);
    b_ = MakeBox(boxB_);
    if (!Made())
        return;
    maxhost_connect(a_, 0, b_, 0);
    maxhost_connect(a_, 2, b_, 0);
    // A: 3 goes to 7 and 8, 5 stays 5. B: 7 goes to 70.
    const long rulesA[][2] = {{3, 7}, {3, 8}, {5, 5}};
    for (const auto &r : rulesA) {
        t_atom rule[2];
        atom_setlong(&rule[0], r[0]);
        atom_setlong(&rule[1], r[1]);
        Send(a_, "rename", 2, rule);
    }
    t_atom rule[2];
    atom_setlong(&rule[0], 7);
    atom_setlong(&rule[1], 70);
    Send(b_, "rename", 2, rule);
}

SoakPatch::~SoakPatch() {
    // Each box goes before the dictionary it was made from, and the sinks are cleared last, so
    // whatever the boxes post while being freed still reaches a live object.
    if (b_)
        object_free(b_);
    if (a_)
        object_free(a_);
    object_free(boxB_);
    object_free(boxA_);
    maxhost_set_console_sink(nullptr, nullptr);
    maxhost_set_outlet_sink(nullptr, nullptr);
}

void SoakPatch::OnConsole(void *self, int level, t_object *, const char *text) {
    auto *p = static_cast<SoakPatch *>(self);
    if (level >= MAXHOST_ERROR) {
        ++p->errors_;
        p->lastError_ = text;
    }
}

void SoakPatch::OnOutlet(void *self, t_object *, long, t_symbol *, long, const t_atom *) {
    ++static_cast<SoakPatch *>(self)->outletMessages_;
}

void SoakPatch::Send(t_object *x, const char *selector, long ac, t_atom *av) {
    maxhost_send(x, 0, gensym(selector), ac, av);
}

t_symbol *SoakPatch::ModeOf(t_object *x) {
    long ac = 0;
    // Starts null so that the getter supplies the array, which is freed here even when the answer
    // is not one symbol and the result is null.
    t_atom *av = nullptr;
    t_symbol *mode = nullptr;
    if (object_attr_getvalueof(x, gensym("mode"), &ac, &av) == MAX_ERR_NONE && ac == 1 &&
        av[0].a_type == A_SYM)
        mode = av[0].a_w.w_sym;
    if (av)
        sysmem_freeptr(av);
    return mode;
}

bool SoakPatch::RouteMessages(long count) {
    // Per index, the messages that leave outlets: 3 leaves A twice (7, 8), then B renames 7 to
    // 70 and lets 8 through; 5 leaves A as 5 and passes B; 9 passes A and reaches no one.
    const long indices[] = {3, 5, 9};
    const long leaving[] = {4, 2, 1};
    t_atom message[6];
    atom_setsym(&message[1], gensym("xyz"));
    atom_setfloat(&message[2], 0.5);
    atom_setfloat(&message[3], 1.0);
    atom_setlong(&message[4], 0);
    atom_setsym(&message[5], gensym("end"));
    long expected = 0;
    // The counter runs for the patch's whole life and takes in both boxes, so only the difference
    // counts. With 10000 messages, index 3 comes up 3334 times and 5 and 9 each 3333 times: 3334*4
    // + 3333*2 + 3333 = 23335.
    const long before = outletMessages_;
    for (long i = 0; i < count; ++i) {
        atom_setlong(&message[0], indices[i % 3]);
        expected += leaving[i % 3];
        // The length runs from 2 to 6 atoms, never past the array. As 3 and 5 share no factor, 15
        // messages pair each index with each length.
        Send(a_, "source", 2 + i % 5, message);
    }
    if (outletMessages_ - before != expected)
        return Fail("routing: " + std::to_string(outletMessages_ - before) +
                    " messages left outlets, " + std::to_string(expected) + " expected");
    return true;
}

bool SoakPatch::RoundTripDictionaries(long count) {
    t_symbol *modes[2] = {gensym("speaker"), gensym("source")};
    for (long i = 0; i < count; ++i) {
        t_atom mode;
        atom_setsym(&mode, modes[i % 2]);
        Send(a_, "mode", 1, &mode);
        Send(a_, "dumpdict");
        // At each check i is even, so "speaker" is expected. The run before sent "source", so B
        // would still hold that if the dumps had stopped arriving. Symbols are unique, so
        // comparing pointers is enough.
        if (i % 1000 == 0 && ModeOf(b_) != modes[i % 2])
            return Fail("dictionary round trip " + std::to_string(i) +
                        ": B's mode did not follow A's");
    }
    t_atom source;
    // An odd count would end on "speaker"; this leaves both boxes on "source" either way.
    atom_setsym(&source, gensym("source"));
    Send(a_, "mode", 1, &source);
    Send(b_, "mode", 1, &source);
    return true;
}

bool SoakPatch::ExportFiles(long count) {
    const std::string path = folder_ + "/state.json";
    t_atom target;
    atom_setsym(&target, gensym(path.c_str()));
    t_symbol *modes[2] = {gensym("speaker"), gensym("source")};
    for (long i = 0; i < count; ++i) {
        t_atom mode;
        atom_setsym(&mode, modes[i % 2]);
        Send(a_, "mode", 1, &mode);
        Send(a_, "exportdict", 1, &target);
    }
    const std::string text = ReadFile(path);
    // The mode of the last run: with a count of 10000 that is i = 9999, odd, so "source". The
    // count must be at least 1.
    const std::string last = modes[(count - 1) % 2]->s_name;
    if (text != "{\n    \"mode\" : \"" + last + "\"\n}\n")
        return Fail("export: the last file reads:\n" + text);
    try {
        (void)nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception &e) {
        return Fail(std::string("export: the file is not JSON: ") + e.what());
    }
    return true;
}

bool SoakPatch::StoreAndRecallPresets(long count) {
    t_object *boxes[2] = {a_, b_};
    t_atom speaker;
    atom_setsym(&speaker, gensym("speaker"));
    t_atom source;
    atom_setsym(&source, gensym("source"));
    for (long i = 0; i < count; ++i) {
        Send(a_, "mode", 1, &speaker);
        void *store = maxhost_preset_store(boxes, 2);
        // Moves the mode away from the stored one; without this, a recall that did nothing would
        // pass the check.
        Send(a_, "mode", 1, &source);
        maxhost_preset_recall(store);
        object_free(store);
        if (i % 1000 == 0 && ModeOf(a_) != gensym("speaker"))
            return Fail("preset " + std::to_string(i) +
                        ": the recalled mode is not the stored one");
    }
    Send(a_, "mode", 1, &source);
    return true;
}
