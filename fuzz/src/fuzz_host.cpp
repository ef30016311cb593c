/*
 * Drives one process-wide host for the fuzzers and turns its callbacks into data that checks can
 * compare. init_host() has to come first: it installs the two sinks, through which posted lines
 * gather in `lines` and, while `recording` is set, outlet messages in `recorded`. Each check sends
 * a message and, once maxhost_send() returns, compares what the sinks gathered with what the
 * caller's rules predict; a difference ends the process in fail(). A fuzzer that installs sinks of
 * its own replaces these, and nothing more is gathered here.
 */
#include "fuzz_host.h"

#include "maxhost/host.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>

namespace fuzz {

namespace {

std::vector<ConsoleLine> lines;
OutletHook outletHook = nullptr;
std::string sandboxDir;
int reportFd = 2; // standard error as it was before the fuzzer closed it (fuzz/run may)

void on_console(void *, int level, t_object *x, const char *text) {
    lines.push_back(ConsoleLine{level, x, text ? text : ""});
}

// The atoms are copied, so a record can still be compared after the callback has returned.
struct OutletMessage {
    t_object *owner;
    long outlet;
    t_symbol *selector;
    std::vector<t_atom> atoms;
};
// Set only around the send in check_routing(), so other traffic is not copied.
bool recording = false;
std::vector<OutletMessage> recorded;

// Recording comes before the hook: if the hook sends something itself, the outer message still
// stands first in `recorded`.
void on_outlet(void *, t_object *owner, long outlet, t_symbol *s, long ac, const t_atom *av) {
    if (recording)
        recorded.push_back(OutletMessage{owner, outlet, s, std::vector<t_atom>(av, av + ac)});
    if (outletHook)
        outletHook(owner, outlet, s, ac, av);
}

// The same atom: type and value, floats bit for bit (NaN stays NaN).
bool same_atom(const t_atom &a, const t_atom &b) {
    if (a.a_type != b.a_type)
        return false;
    switch (a.a_type) {
    case A_LONG: return a.a_w.w_long == b.a_w.w_long;
    // Comparing with == would also take 0.0 and -0.0 for the same value.
    case A_FLOAT: return std::memcmp(&a.a_w.w_float, &b.a_w.w_float, sizeof a.a_w.w_float) == 0;
    // gensym() gives one pointer per name, so equal pointers mean equal names.
    case A_SYM: return a.a_w.w_sym == b.a_w.w_sym;
    case A_OBJ: return a.a_w.w_obj == b.a_w.w_obj;
    default: return true;
    }
}

bool same_message(const OutletMessage &m, long outlet, t_symbol *s,
                  const std::vector<t_atom> &atoms) {
    // The sizes must agree before the loop, which indexes both lists by the length of one.
    if (m.outlet != outlet || m.selector != s || m.atoms.size() != atoms.size())
        return false;
    for (size_t i = 0; i < atoms.size(); ++i)
        if (!same_atom(m.atoms[i], atoms[i]))
            return false;
    return true;
}

} // namespace

void fail(const std::string &what) {
    const std::string line = "\nFUZZ PROPERTY BROKEN: " + what + "\n";
    // Written straight to the saved descriptor, since stderr may be closed by now. The abort that
    // follows is what libFuzzer takes as a crash, keeping the input.
    if (write(reportFd, line.data(), line.size()) < 0)
        std::perror("fuzz");
    std::abort();
}

namespace {

std::string absolute(const std::string &path) {
    if (path.empty() || path[0] == '/')
        return path;
    return std::filesystem::absolute(path).string();
}

// Must run before init_host() changes the working directory, against which relative paths are
// resolved. Started in /work, "-dict=a.txt" becomes "-dict=/work/a.txt"; a flag not in the list,
// such as "-runs=5", leaves `fixed` empty and stays as it is.
void make_paths_absolute(int argc, char **argv) {
    const char *const flags[] = {
        "-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-merge_control_file="};
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string fixed;
        if (arg[0] != '-') {
            fixed = absolute(arg);
        } else {
            for (const char *flag : flags)
                if (arg.rfind(flag, 0) == 0)
                    fixed = flag + absolute(arg.substr(std::strlen(flag)));
            // An artifact prefix is a folder when it ends in '/': absolute() keeps that.
        }
        // The copy is not freed, because argv points at it from here on.
        if (!fixed.empty() && fixed != arg)
            argv[i] = strdup(fixed.c_str());
    }
}

} // namespace

void init_host(int *argc, char ***argv) {
    static bool done = false;
    if (done)
        return;
    done = true;
    if (argc && argv)
        make_paths_absolute(*argc, *argv);
    reportFd = dup(2);
    if (reportFd < 0)
        reportFd = 2;

    // In memory when the machine offers it: every export syncs its file.
    std::string tmpl =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm/lumo-fuzz.XXXXXX" : "/tmp/lumo-fuzz.XXXXXX";
    // mkdtemp() writes the name it chose over the X's in `tmpl`, so the string holds the real
    // folder afterwards.
    check(mkdtemp(tmpl.data()) != nullptr, "cannot make the sandbox folder");
    sandboxDir = tmpl;
    // Removed when the process ends normally; a crash leaves it for the one who looks into it.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(sandboxDir, ec);
    });
    std::filesystem::create_directory(sandboxDir + "/home");
    check(chdir(sandboxDir.c_str()) == 0, "cannot enter the sandbox folder");
    setenv("HOME", (sandboxDir + "/home").c_str(), 1);

    // The sinks are in place before the external loads, so lines posted while loading are gathered
    // too.
    maxhost_set_console_sink(on_console, nullptr);
    maxhost_set_outlet_sink(on_outlet, nullptr);
    maxhost_clear_search_paths();
    maxhost_add_search_path(FUZZ_EXTERNALS_DIR);
    const char *reason = nullptr;
    if (!maxhost_class_load(gensym("lumo.rename"), &reason))
        fail(std::string("cannot load lumo.rename: ") + (reason ? reason : "?"));
    // Kept mapped even when a host unloads its externals: the class stays registered and its
    // methods must stay callable for the next input.
    const std::string file = std::string(FUZZ_EXTERNALS_DIR) + "/lumo.rename.so";
    // RTLD_NOLOAD yields a handle only for a library already mapped, so this also confirms that
    // the host loaded this file. RTLD_NODELETE keeps it mapped through later dlclose() calls.
    check(dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr,
          "cannot pin lumo.rename.so");
}

const std::string &sandbox() {
    return sandboxDir;
}

std::string sandbox_path(const std::string &name) {
    return sandboxDir + "/" + name;
}

void clear_sandbox() {
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(sandboxDir, ec)) {
        // The folder itself stays because HOME points to it for the whole process.
        if (entry.path().filename() == "home") {
            for (const auto &inner : std::filesystem::directory_iterator(entry.path(), ec))
                std::filesystem::remove_all(inner.path(), ec);
            continue;
        }
        std::filesystem::remove_all(entry.path(), ec);
    }
}

const std::vector<ConsoleLine> &console() {
    return lines;
}

void clear_console() {
    lines.clear();
    // clear() keeps the capacity; this asks for the memory back, so one noisy input does not weigh
    // on the next.
    lines.shrink_to_fit();
}

bool reported(t_object *x, bool count_warnings) {
    for (const ConsoleLine &l : lines)
        if (l.object == x &&
            (l.level >= MAXHOST_ERROR || (count_warnings && l.level == MAXHOST_WARN)))
            return true;
    return false;
}

void set_outlet_hook(OutletHook hook) {
    outletHook = hook;
}

t_object *new_rename(long ac, t_atom *av, t_dictionary *box_dictionary) {
    // Copied so that the dictionary atom can go last without touching the caller's array. With
    // `ac` 0 a null `av` is fine: the range is empty.
    std::vector<t_atom> args(av, av + ac);
    if (box_dictionary) {
        t_atom d;
        atom_setobj(&d, box_dictionary);
        args.push_back(d);
    }
    return static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym("lumo.rename"),
                                                    static_cast<long>(args.size()), args.data()));
}

t_symbol *modeOf(t_object *x) {
    long ac = 0;
    t_atom *av = nullptr;
    t_symbol *mode = nullptr;
    // With a zero count and a null pointer going in, the call allocates the atoms, and the caller
    // has to free them. That happens below even when the value is not a single symbol.
    if (object_attr_getvalueof(x, gensym("mode"), &ac, &av) == MAX_ERR_NONE && ac == 1 && av &&
        av[0].a_type == A_SYM)
        mode = av[0].a_w.w_sym;
    if (av)
        sysmem_freeptr(av);
    return mode;
}

void check_info_lists(t_object *x, const Rules &expected) {
    // Marks where the new lines begin. The console is not cleared, so reported() still sees what
    // was posted earlier.
    const size_t first = lines.size();
    maxhost_send(x, 0, gensym("info"), 0, nullptr);
    std::vector<std::string> got;
    for (size_t i = first; i < lines.size(); ++i)
        if (lines[i].object == x)
            got.push_back(lines[i].text);
    std::vector<std::string> want;
    if (expected.empty()) {
        want.push_back("nothing is renamed");
    } else {
        t_symbol *mode = modeOf(x);
        const std::string name = mode && mode->s_name ? mode->s_name : "";
        // With mode "source" the rule {3, 7} gives "source 3 ---> source 7".
        for (const Rule &r : expected)
            want.push_back(name + " " + std::to_string(r.first) + " ---> " + name + " " +
                           std::to_string(r.second));
    }
    if (got != want) {
        std::string what = "info lists " + std::to_string(got.size()) + " lines, expected " +
                           std::to_string(want.size());
        // Quotes the first line that differs. When one list is merely the start of the other, the
        // two counts are the whole report.
        for (size_t i = 0; i < got.size() && i < want.size(); ++i)
            if (got[i] != want[i]) {
                what += "; line " + std::to_string(i) + " is \"" + got[i] + "\", expected \"" +
                        want[i] + "\"";
                break;
            }
        fail(what);
    }
}

void check_routing(t_object *x, const Rules &rules, t_symbol *selector, long index,
                   const std::vector<t_atom> &atoms) {
    // The first atom is a slot for the index: sent as `index`, then overwritten with each rule's
    // target to form the message expected back.
    std::vector<t_atom> message(1);
    atom_setlong(&message[0], index);
    message.insert(message.end(), atoms.begin(), atoms.end());
    recorded.clear();
    recording = true;
    maxhost_send(x, 0, selector, static_cast<long>(message.size()), message.data());
    recording = false;

    std::vector<OutletMessage> got;
    // Messages from other objects do not count towards the result.
    for (OutletMessage &m : recorded)
        if (m.owner == x)
            got.push_back(std::move(m));
    recorded.clear();
    size_t expected = 0;
    // Given the rules {3, 7} and {3, 8}, index 3 under the mode's selector must give 7, then 8,
    // both on outlet 0. A rule listed twice is expected twice.
    if (selector == modeOf(x)) {
        for (const Rule &r : rules) {
            if (r.first != index)
                continue;
            atom_setlong(&message[0], r.second);
            check(expected < got.size() && same_message(got[expected], 0, selector, message),
                  "renamed message " + std::to_string(expected) + " of " + selector->s_name + " " +
                      std::to_string(index) + " is not the rule " + std::to_string(r.first) +
                      " -> " + std::to_string(r.second));
            ++expected;
        }
    }
    if (expected == 0) {
        atom_setlong(&message[0], index);
        check(!got.empty() && same_message(got[0], 1, selector, message),
              std::string("the unmatched message ") + selector->s_name + " " +
                  std::to_string(index) + " did not leave the unmatched outlet unchanged");
        expected = 1;
    }
    // The checks above look only at the messages they expect; this one catches surplus ones.
    check(got.size() == expected,
          std::string("a message ") + selector->s_name + " " + std::to_string(index) + " made " +
              std::to_string(got.size()) + " messages, expected " + std::to_string(expected));
}

} // namespace fuzz
