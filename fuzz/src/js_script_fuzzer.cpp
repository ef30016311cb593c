// Any text as the script of a js box: compiled, run at load, then sent a bang, a number, a list
// and a message under a short time limit, so that nothing crashes, every call ends, and after
// the box is freed the host holds as many objects as before it (Tasks included).
//
// A script can name any file with a string it computes, so the sandbox is the process's own
// rights: run as root, the fuzzer becomes the user nobody once the host is set up (fuzz/run
// gives that user the corpus and artifact folders), and every '/' and '\' of the input becomes
// '_' so that the plain ways to name a file outside the sandbox are gone as well; File, Folder
// and SQLite are taken from the script's global scope before it runs.
#include "fuzz_host.h"

#include "js/js_time_limit.h"
#include "maxhost/host.h"
#include "script/script_session.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace fuzz;

namespace {

constexpr uid_t kNobody = 65534;

maxhost_tool::ScriptSession *session = nullptr;
long messages = 0;

void on_console(void *, int, t_object *, const char *) {}

void on_outlet(void *, t_object *, long, t_symbol *, long, const t_atom *) {
    ++messages;
}

// The input with its slashes and backslashes out of the way (see above), after a prelude that
// removes the file objects.
std::string scriptText(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    for (char &c : text)
        if (c == '/' || c == '\\')
            c = '_';
    return "File = undefined; Folder = undefined; SQLite = undefined;\n" + text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    init_host(argc, argv);
    if (!std::freopen("/dev/null", "w", stdout))
        fail("cannot silence standard output");
    { maxhost_tool::ScriptSession first; }
    // A call that loops is stopped after 20 ms: long enough for the engine's checks to run,
    // short enough for many inputs a second.
    maxhost_tool::setJsTimeLimitMs(20);
    if (geteuid() == 0) {
        check(chown(sandbox().c_str(), kNobody, kNobody) == 0 &&
                  chown(sandbox_path("home").c_str(), kNobody, kNobody) == 0,
              "cannot give the sandbox to nobody");
        check(setgid(kNobody) == 0 && setuid(kNobody) == 0, "cannot become nobody");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    {
        std::ofstream out(sandbox_path("fuzz.js"), std::ios::binary | std::ios::trunc);
        out << scriptText(data, size);
    }
    const long liveBefore = maxhost_live_object_count();
    {
        maxhost_tool::ScriptSession s;
        session = &s;
        messages = 0;
        maxhost_set_console_sink(on_console, nullptr);
        maxhost_set_outlet_sink(on_outlet, nullptr);
        long line = 0;
        for (const char *command :
             {"new j js fuzz.js", "send j loadbang", "send j bang", "send j 3", "send j 1.5 2 x",
              "send j anything 1", "wait 5", "free j"})
            s.runLine("fuzz.maxhost", ++line, command);
        session = nullptr;
    }
    maxhost_clear_dialog_answers();
    clear_sandbox();
    // A Dict or Global made under a name stays registered after the script, by design (another
    // box may look for the name later): a script that names either is not held to the count.
    const std::string text(reinterpret_cast<const char *>(data), size);
    const bool keeps =
        text.find("Dict") != std::string::npos || text.find("Global") != std::string::npos;
    check(keeps || maxhost_live_object_count() == liveBefore,
          "the host holds " + std::to_string(maxhost_live_object_count() - liveBefore) +
              " more objects after the script than before it");
    return 0;
}
