// The older calls a patch cannot reach: quit tasks, error subscribers, the lines of a preset,
// atoms on the stack or the heap, outlet counts and outlet_atoms, file watchers on logical time
// and the older names of the scheduler's time.
// evnum_* are marked deprecated by the platform; they are tested here.
#define C74_NO_DEPRECATION
#include "host_capture.h"
#include "scratch_folder.h"
#include "test_atoms.h"

#include "ext_obex.h"
#include "ext_path.h"
#include "vortamax/HostMethod.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// object_alloc runs no C++ constructors, so the struct holds a pointer to the vector and not the
// vector itself. The fixture owns the vector and sets the pointer right after allocating.
struct Probe {
    t_object ob;
    std::vector<std::string> *heard;
    void *outlets[2];
};

// Writes symbols as they are and any other atom as "#", so the error "disk full 3" is kept as
// "error disk full #". This shows that the 3 arrived as a number and not as a word.
void probe_error(Probe *x, t_symbol *s, long ac, t_atom *av) {
    std::string text = s->s_name;
    for (long i = 0; i < ac; ++i)
        text += std::string(" ") + (av[i].a_type == A_SYM ? av[i].a_w.w_sym->s_name : "#");
    x->heard->push_back(text);
    if (ac > 0 && av[0].a_type == A_SYM && std::string(av[0].a_w.w_sym->s_name) == "again")
        error("again"); // posted from inside the handler: not sent round again
}

void probe_filechanged(Probe *x, char *filename, short) {
    x->heard->push_back(std::string("changed ") + filename);
}

// Run by the host while it stores a preset. The three calls leave one line each, in this order,
// which the preset test relies on.
void probe_preset(Probe *x) {
    preset_int(&x->ob, 5);
    preset_set(&x->ob, 6);
    preset_store(const_cast<char *>("ossf"), x, gensym("probe"), gensym("gain"), 0.5);
}

// The constructor is null because probes are made only with object_alloc. The static registers the
// class once for all the tests.
t_class *probeClass() {
    static t_class *c = [] {
        t_class *k = class_new("oldercalls.probe", nullptr, nullptr, sizeof(Probe), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(probe_error), "error", A_GIMME, 0);
        class_addmethod(k, vortamax::HostMethod(probe_filechanged), "filechanged", A_CANT, 0);
        class_addmethod(k, vortamax::HostMethod(probe_preset), "preset", 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

class OlderCalls : public HostCapture {
protected:
    void SetUp() override {
        HostCapture::SetUp();
        x = static_cast<Probe *>(object_alloc(probeClass()));
        x->heard = &heard;
    }
    // A test may free the probe itself and must then set x to null, or it would be freed twice.
    // The queue is run after the free, so that nothing still waiting leaks into the next test.
    void TearDown() override {
        if (x)
            object_free(x);
        maxhost_run_queued();
        HostCapture::TearDown();
    }
    Probe *x = nullptr;
    std::vector<std::string> heard;
};

// A quit task gets only its own argument, so it finds the log through this global. It points at a
// local of the test, which clears it before returning.
std::vector<std::string> *taskLog = nullptr;
void logTask(void *arg) {
    taskLog->push_back(static_cast<const char *>(arg));
}

TEST_F(OlderCalls, QuitTasksRunOnceTheLastInstalledFirst) {
    std::vector<std::string> log;
    taskLog = &log;
    quittask_install(vortamax::HostMethod(logTask), const_cast<char *>("first"));
    quittask_install(vortamax::HostMethod(logTask), const_cast<char *>("second"));
    quittask_install(vortamax::HostMethod(logTask), const_cast<char *>("third"));
    // quittask_remove2 matches the function and the argument together, so only "second" goes.
    // quittask_remove further down needs just the function.
    quittask_remove2(vortamax::HostMethod(logTask), const_cast<char *>("second"));
    maxhost_unload_externals();
    // The second unload must add nothing to the log, since a task is dropped once it has run.
    maxhost_unload_externals();
    EXPECT_EQ(log, (std::vector<std::string>{"third", "first"}));
    quittask_install(vortamax::HostMethod(logTask), const_cast<char *>("gone"));
    quittask_remove(vortamax::HostMethod(logTask));
    maxhost_unload_externals();
    EXPECT_EQ(log.size(), 2u);
    taskLog = nullptr;
}

TEST_F(OlderCalls, SubscribersHearEachErrorAfterTheEventOnce) {
    error_subscribe(&x->ob);
    // Subscribing twice must not bring the error twice: a single entry is expected below.
    error_subscribe(&x->ob);
    error("disk full 3");
    post("not an error");
    EXPECT_TRUE(heard.empty()) << "told through the queue, after the event";
    maxhost_run_queued();
    EXPECT_EQ(heard, (std::vector<std::string>{"error disk full #"}));
    heard.clear();
    // The handler answers this error by posting another with the same text while it runs. Without
    // the stop, heard would hold a second entry.
    error("again");
    maxhost_run_queued();
    EXPECT_EQ(heard, (std::vector<std::string>{"error again"})) << "its own error not sent round";
    error_unsubscribe(&x->ob);
    error("after");
    maxhost_run_queued();
    EXPECT_EQ(heard.size(), 1u);

    // The error is queued while x is still subscribed, and x is freed before the queue runs.
    // Setting x to null keeps TearDown from freeing it again.
    error_subscribe(&x->ob);
    error("queued for a freed object");
    object_free(x);
    x = nullptr;
    maxhost_run_queued(); // must not reach the freed object
}

TEST_F(OlderCalls, PresetCallsWriteLinesOnlyWhileAPresetIsStored) {
    t_object *objects[] = {&x->ob};
    // Calls the probe's preset method, which gives the three lines. Each has four atoms, with the
    // object at 0 and the selector at 2: the last line is the object, probe, gain and 0.5.
    void *store = maxhost_preset_store(objects, 1);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(maxhost_binbuf_linecount(store), 3);
    const char *selectors[] = {"int", "set", "gain"};
    for (long i = 0; i < 3; ++i) {
        long ac = 0;
        t_atom *av = nullptr;
        ASSERT_EQ(maxhost_binbuf_line(store, i, &ac, &av), MAX_ERR_NONE);
        ASSERT_EQ(ac, 4);
        EXPECT_EQ(av[0].a_w.w_obj, &x->ob);
        EXPECT_STREQ(av[2].a_w.w_sym->s_name, selectors[i]);
    }
    binbuf_free(store);
    lines.clear();
    // The same call that wrote a line above is now an error, because no store is under way.
    preset_int(&x->ob, 1);
    EXPECT_EQ(textsAt(MAXHOST_ERROR).size(), 1u) << "no preset is being stored";
}

TEST_F(OlderCalls, DynamicAtomsUseTheCallersArrayWhenTheyFit) {
    t_atom small[4];
    struct Case {
        long request;
        bool own;
    };
    // The caller's array holds 4 atoms. A request of 4 still fits, while 5 is the first that needs
    // another block.
    const Case cases[] = {{0, true}, {4, true}, {5, false}, {1000, false}};
    for (const Case &c : cases) {
        t_atom *atoms = atom_dynamic_start(small, 4, c.request);
        ASSERT_NE(atoms, nullptr) << c.request;
        EXPECT_EQ(atoms == small, c.own) << c.request;
        // A request of 0 has no last atom, and the index would be -1.
        if (c.request)
            atom_setlong(atoms + c.request - 1, 1); // the last atom asked for is there
        // Needs both pointers: the block is freed only when it is not the caller's own array.
        atom_dynamic_end(small, atoms);
    }
}

TEST_F(OlderCalls, OutletsAreCountedAndSendAtomsAsAMessageBoxWould) {
    // Outlets are made from right to left, so the right one comes first. outlet_nth counts from
    // the left, which makes outlets[0] number 0.
    x->outlets[1] = outlet_new(x, nullptr);
    x->outlets[0] = outlet_new(x, nullptr);
    // The proxy stands for a second inlet, which makes the inlet count 2.
    void *proxy = proxy_append(&x->ob, 1, nullptr);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(outlet_count(&x->ob), 2);
    EXPECT_EQ(inlet_count(&x->ob), 2);
    proxy_delete(proxy);
    EXPECT_EQ(outlet_nth(&x->ob, 0), x->outlets[0]);
    EXPECT_EQ(outlet_nth(&x->ob, 2), nullptr);
    struct Case {
        std::vector<t_atom> atoms;
        const char *selector;
    };
    const Case cases[] = {
        {{longAtom(3)}, "int"},
        {{floatAtom(0.5)}, "float"},
        {{longAtom(1), longAtom(2)}, "list"},
        {{symAtom("go"), longAtom(2)}, "go"},
    };
    for (const Case &c : cases) {
        messages.clear();
        std::vector<t_atom> atoms = c.atoms;
        outlet_atoms(x->outlets[0], static_cast<short>(atoms.size()), atoms.data());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].selector, c.selector);
    }
}

TEST_F(OlderCalls, AWatchedFileIsToldOnLogicalTime) {
    ScratchFolder scratch("lumo-watch");
    short folder = 0;
    char file[MAX_FILENAME_CHARS];
    // The trailing slash makes the path name the folder itself, whose id the watcher needs. The
    // file name is given to the watcher separately.
    ASSERT_EQ(path_frompathname((scratch.path() + "/").c_str(), &folder, file), 0);
    std::ofstream(scratch / "w.txt") << "1";
    void *w = filewatcher_new(&x->ob, folder, "w.txt");
    ASSERT_NE(w, nullptr);
    filewatcher_start(w);
    maxhost_advance(300);
    EXPECT_TRUE(heard.empty()) << "nothing changed";
    // The temporary stream closes at the end of the statement, so the text is on disk before time
    // moves on. Each write also has a new length, so the file differs in size and not just in its
    // time stamp.
    std::ofstream(scratch / "w.txt") << "22";
    maxhost_advance(150);
    EXPECT_EQ(heard, (std::vector<std::string>{"changed w.txt"}));
    filewatcher_stop(w);
    std::ofstream(scratch / "w.txt") << "333";
    maxhost_advance(300);
    EXPECT_EQ(heard.size(), 1u) << "stopped";
    object_free(w);
    EXPECT_EQ(filewatcher_new(&x->ob, 9999, "w.txt"), nullptr);
}

TEST_F(OlderCalls, TheSchedulersTimeUnderItsOlderNames) {
    maxhost_advance(25);
    EXPECT_EQ(getschedtime(), gettime());
    EXPECT_EQ(getexttime(), gettime());
    EXPECT_EQ(sched_isinpoll(), 0);
    EXPECT_EQ(isr(), 0);
    // lockout_set returns the state before the call, so the second call answers the 1 set here and
    // puts the lockout back to 0.
    EXPECT_EQ(lockout_set(1), 0);
    EXPECT_EQ(lockout_set(0), 1);
    const long before = evnum_get();
    evnum_incr();
    EXPECT_EQ(evnum_get(), before + 1);
    EXPECT_EQ(maxversion() & 0xFFF, 0x860);
    // -1 is neither answer of sched_isinqueue, so it would show that the deferred function never
    // ran. The address of this variable is passed in place of an object and arrives as flag.
    short inQueue = -1;
    defer_sys_low(&inQueue, vortamax::HostMethod(+[](short *flag, t_symbol *, short, t_atom *) {
        *flag = sched_isinqueue();
    }),
                  nullptr, 0, nullptr);
    EXPECT_EQ(sched_isinqueue(), 0);
    maxhost_run_queued();
    EXPECT_EQ(inQueue, 1);
}

} // namespace
