// Any text as a maxhost script, run in-process through the command's own session: every line
// either runs or is reported as an error, and nothing crashes.
//
// The text runs in the sandbox folder with an environment holding HOME only, and every '/' of
// the input is replaced with '_', so a script can name files in the sandbox only: the
// commands that write ("exportdict", "generatexml") and read ("cat") cannot reach anything
// else. Console lines and outlet messages are formatted as the command formats them, then
// dropped, and the session's messages are counted: past a budget every cord is cut, since a
// loop that duplicates what it sends never ends, in Max as here.
#include "fuzz_host.h"

#include "maxhost/host.h"
#include "script/script_session.h"
#include "session/host_output.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

using namespace fuzz;

namespace {

constexpr long kMessageBudget = 20000;

maxhost_tool::ScriptSession *session = nullptr;
long messages = 0;

void cut_every_cord() {
    const std::vector<t_object *> boxes = session->boxes.objects();
    for (t_object *src : boxes)
        for (long outlet = 0; outlet < maxhost_outlet_count(src); ++outlet)
            for (t_object *dst : boxes)
                for (long inlet = 0; inlet < maxhost_inlet_count(dst); ++inlet)
                    maxhost_disconnect(src, outlet, dst, inlet);
}

void on_console(void *, int level, t_object *x, const char *text) {
    (void)maxhost_tool::console_line(level, x, text);
}

void on_outlet(void *, t_object *owner, long outlet, t_symbol *s, long ac, const t_atom *av) {
    (void)maxhost_tool::outlet_line(owner, outlet, s, ac, av);
    if (++messages == kMessageBudget && session) cut_every_cord();
}

void reset_environment() {
    clearenv();
    setenv("HOME", sandbox_path("home").c_str(), 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    init_host(argc, argv);
    // What the session prints is of no interest here; its error lines go to standard error,
    // which fuzz/run closes for this fuzzer (sanitizer reports still get through).
    if (!std::freopen("/dev/null", "w", stdout)) fail("cannot silence standard output");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    for (char &c : text)
        if (c == '/') c = '_';
    reset_environment();
    const long liveBefore = maxhost_live_object_count();
    {
        maxhost_tool::ScriptSession s;
        session = &s;
        messages = 0;
        maxhost_set_console_sink(on_console, nullptr);
        maxhost_set_outlet_sink(on_outlet, nullptr);
        std::istringstream in(text);
        s.run_stream("fuzz.maxhost", in);
        session = nullptr;
    }
    maxhost_clear_dialog_answers();
    clear_sandbox();
    check(maxhost_live_object_count() == liveBefore,
          "the host holds " + std::to_string(maxhost_live_object_count() - liveBefore) +
              " more objects after the script than before it");
    return 0;
}
