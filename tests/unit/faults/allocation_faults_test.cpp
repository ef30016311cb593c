// Every allocation of each message to lumo.rename made to fail in turn, with operator new and
// with the host's memory: no exception reaches the host, nothing leaks, and a failure that
// changes the outcome is reported and leaves the state as it was (or as the message makes it).
#include "allocation_sweep.h"

#include "ext_dictobj.h"
#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <iterator>
#include <tuple>

namespace {

using faults::Allocator;
using faults::Long;
using faults::Operation;
using faults::RenamePatch;
using faults::Sym;

void StorePreset(RenamePatch &p) {
    t_object *objects[2] = {p.a, p.b};
    void *store = maxhost_preset_store(objects, 2);
    // The store itself is made with failures armed. From here on, the strings and the growing
    // vector use operator new too, and would otherwise use up the countdown meant for the host
    // call. The store's lines become messages so that its content is part of what the operation
    // yields.
    faults::Unarmed bookkeeping;
    for (long i = 0; i < maxhost_binbuf_linecount(store); ++i) {
        long ac = 0;
        t_atom *av = nullptr;
        maxhost_binbuf_line(store, i, &ac, &av);
        p.messages.push_back("preset line: " + faults::AtomsText(ac, av));
    }
    object_free(store);
}

// The sender's part: a dictionary registered under a name.
void RegisterDictionary(RenamePatch &p) {
    t_dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("mode"), gensym("source"));
    // The same name the "dictionary" row sends; the dictionary has to be registered under it
    // before that message can find it.
    t_symbol *name = gensym("faults-state");
    dictobj_register(d, &name);
    p.kept = d;
}

// The patcher's part: the box dictionary of a box "lumo.rename @mode speaker".
void PrepareBox(RenamePatch &p) {
    p.kept = faults::BoxDictionary("speaker");
}

// The dictionary comes ready from PrepareBox, so its own allocations are not among those of this
// step. A creation that fails leaves null in made.
void MakeBox(RenamePatch &p) {
    t_atom d;
    atom_setobj(&d, p.kept);
    p.made = static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym("lumo.rename"), 1, &d));
}

// Each row has a name, a step that sets things up (null when none is needed) and the operation
// itself. The two steps share the patch: PrepareBox leaves a dictionary in kept, for example, and
// MakeBox reads it from there.
const Operation kOperations[] = {
    {"rename (the table grows)", nullptr,
     [](RenamePatch &p) {
         p.Send(p.a, "rename", {Long(1), Long(2)});
     }},
    {"rename (a rule already there)", nullptr,
     [](RenamePatch &p) {
         p.Send(p.a, "rename", {Long(3), Long(7)});
     }},
    {"rename (refused)", nullptr,
     [](RenamePatch &p) {
         p.Send(p.a, "rename", {Long(3), faults::Float(7.5)});
     }},
    {"clear", nullptr, [](RenamePatch &p) { p.Send(p.a, "clear"); }},
    {"info", nullptr, [](RenamePatch &p) { p.Send(p.a, "info"); }},
    {"speaker (routed twice)", nullptr,
     [](RenamePatch &p) {
         p.Send(p.a, "speaker", {Long(3), Sym("a"), Long(4)});
     }},
    {"source (unmatched)", nullptr,
     [](RenamePatch &p) {
         // Index 3 is also the one in the row above, which is routed twice; the selector is what
         // differs here.
         p.Send(p.a, "source", {Long(3), Sym("a")});
     }},
    {"mode", nullptr, [](RenamePatch &p) { p.Send(p.a, "mode", {Sym("source")}); }},
    {"dump", nullptr, [](RenamePatch &p) { p.Send(p.a, "dump"); }},
    {"dump mode", nullptr, [](RenamePatch &p) { p.Send(p.a, "dump", {Sym("mode")}); }},
    {"postattributes", nullptr, [](RenamePatch &p) { p.Send(p.a, "postattributes"); }},
    {"version", nullptr, [](RenamePatch &p) { p.Send(p.a, "version"); }},
    {"dumpdict into dictionary", nullptr, [](RenamePatch &p) { p.Send(p.a, "dumpdict"); }},
    {"dumpdict mode into dictionary", nullptr,
     [](RenamePatch &p) { p.Send(p.a, "dumpdict", {Sym("mode")}); }},
    {"dictionary", RegisterDictionary,
     [](RenamePatch &p) { p.Send(p.a, "dictionary", {Sym("faults-state")}); }},
    {"preset store", nullptr, StorePreset},
    {"preset recall",
     [](RenamePatch &p) {
         t_object *objects[1] = {p.a};
         // Stored before the mode is changed: the other way round, the store would hold "source"
         // and the recall would have nothing to change.
         p.kept = maxhost_preset_store(objects, 1);
         p.Send(p.a, "mode", {Sym("source")});
     },
     [](RenamePatch &p) { maxhost_preset_recall(p.kept); }},
    {"getvalueof", nullptr,
     [](RenamePatch &p) {
         // getvalueof gets the addresses of both and fills them in, and the array is then the
         // caller's to free. When it fails before that, av stays null and there is nothing to
         // free.
         long ac = 0;
         t_atom *av = nullptr;
         object_method(p.a, gensym("getvalueof"), &ac, &av);
         faults::Unarmed bookkeeping;
         p.messages.push_back("getvalueof: " + faults::AtomsText(ac, av));
         if (av)
             sysmem_freeptr(av);
     }},
    {"setvalueof", nullptr,
     [](RenamePatch &p) {
         t_atom v = Sym("source");
         object_method(p.a, gensym("setvalueof"), 1, &v);
     }},
    {"exportdict over an existing file",
     [](RenamePatch &p) {
         // Known text put there beforehand shows whether an export replaced the file or left it
         // alone.
         FILE *f = std::fopen(p.statePath.c_str(), "w");
         std::fputs("previous\n", f);
         std::fclose(f);
     },
     [](RenamePatch &p) { p.Send(p.a, "exportdict", {Sym(p.statePath.c_str())}); }},
    {"exportdict through the dialog",
     [](RenamePatch &p) { maxhost_queue_dialog_answer(p.chosenPath.c_str()); },
     [](RenamePatch &p) { p.Send(p.a, "exportdict"); }},
    {"generatexml", nullptr, [](RenamePatch &p) { p.Send(p.a, "generatexml"); }},
    {"creation with a box dictionary", PrepareBox, MakeBox},
};

// The parameter is a row's index in kOperations together with the allocator that is to fail, so
// each row is tried against both kinds.
class AllocationFaults : public ::testing::TestWithParam<std::tuple<size_t, Allocator>> {};

TEST_P(AllocationFaults, ReportedWholeAndNoLeak) {
    const Operation &op = kOperations[std::get<0>(GetParam())];
    const long swept = faults::CheckEveryFailure(op, std::get<1>(GetParam()));
    // An operation that allocates nothing of this kind proves nothing here, and that is
    // fine: the other kind covers it.
    RecordProperty("allocations", static_cast<int>(swept));
}

std::string CaseName(const ::testing::TestParamInfo<AllocationFaults::ParamType> &info) {
    std::string name = kOperations[std::get<0>(info.param)].name;
    // googletest takes only letters, digits and underscores in these names, and they must be
    // unique. "dump mode" becomes "dump_mode_new" and "dump_mode_host", so two rows must differ in
    // more than punctuation. The cast is needed because isalnum is undefined for negative char
    // values.
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + (std::get<1>(info.param) == Allocator::Standard ? "_new" : "_host");
}

// Range leaves out its end, so the indices stop at the last row, and a row added to the table is
// picked up by itself. 23 rows with two allocators give 46 cases.
INSTANTIATE_TEST_SUITE_P(Messages, AllocationFaults,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kOperations)),
                                            ::testing::Values(Allocator::Standard,
                                                              Allocator::Host)),
                         CaseName);

} // namespace
