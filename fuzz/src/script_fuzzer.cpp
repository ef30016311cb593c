// Any text as a maxhost script, run in-process through the command's own session: every line
// either runs or is reported as an error, and nothing crashes.
//
// The text runs in the sandbox folder with an environment holding HOME and TMPDIR only, both
// inside the sandbox. Every '/' of the input, and every "\x2f" escape that would make one, is
// replaced with '_', so a word names a file in the sandbox folder (".." is a folder, which
// nothing writes). After every line the folders a script may set in the environment (HOME,
// home, TMPDIR: where "generatexml" and "tempfolder" write) are looked at, and one that leads
// out of the sandbox is mapped into it, so the commands that write ("exportdict",
// "generatexml", "tempfolder") and read ("cat", "open") reach nothing else. Console lines and outlet messages are formatted as the command formats them, then
// dropped, and the session's messages are counted: past a budget every cord is cut, since a
// loop that duplicates what it sends never ends, in Max as here.
#include "fuzz_host.h"

#include "maxhost/host.h"
#include "script/script_session.h"
#include "session/host_output.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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
    (void)maxhost_tool::consoleLine(level, x, text);
}

void on_outlet(void *, t_object *owner, long outlet, t_symbol *s, long ac, const t_atom *av) {
    (void)maxhost_tool::outletLine(owner, outlet, s, ac, av);
    if (++messages == kMessageBudget && session)
        cut_every_cord();
}

void reset_environment() {
    clearenv();
    setenv("HOME", sandbox_path("home").c_str(), 1);
    std::error_code ignored;
    std::filesystem::create_directory(sandbox_path("tmp"), ignored);
    setenv("TMPDIR", sandbox_path("tmp").c_str(), 1);
}

// Whether the path, taken from the sandbox folder (the current one), stays inside it. The
// sandbox holds no links (no command makes one), so the text alone tells.
bool inside_sandbox(const std::string &path) {
    namespace fs = std::filesystem;
    const fs::path full =
        (path.empty() || path[0] != '/' ? fs::path(sandbox()) / path : fs::path(path))
            .lexically_normal();
    const std::string text = full.string();
    return text.compare(0, sandbox().size(), sandbox()) == 0 &&
           (text.size() == sandbox().size() || text[sandbox().size()] == '/');
}

// A folder variable that a line set to lead outside is mapped into the sandbox; an unset
// TMPDIR would mean /tmp, so it is set again.
void confine_environment() {
    for (const char *name : {"HOME", "home", "TMPDIR"}) {
        const char *value = std::getenv(name);
        if (value ? !inside_sandbox(value) : std::string(name) == "TMPDIR")
            setenv(name, sandbox_path(std::string(name) == "TMPDIR" ? "tmp" : "home").c_str(), 1);
    }
}

// The input with every way of writing a '/' taken out: the character itself and the escape
// "\x2f" (in either case) of a quoted word.
std::string without_slashes(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '/')
            text[i] = '_';
        else if (text[i] == '\\' && i + 3 < text.size() &&
                 (text[i + 1] == 'x' || text[i + 1] == 'X') && text[i + 2] == '2' &&
                 std::tolower(static_cast<unsigned char>(text[i + 3])) == 'f')
            text[i] = '_';
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    init_host(argc, argv);
    // What the session prints is of no interest here; its error lines go to standard error,
    // which fuzz/run closes for this fuzzer (sanitizer reports still get through).
    if (!std::freopen("/dev/null", "w", stdout))
        fail("cannot silence standard output");
    // The first session registers the built-in classes, whose attribute objects live as long
    // as the classes: made here, they are not counted against the first input.
    { maxhost_tool::ScriptSession first; }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text = without_slashes(data, size);
    reset_environment();
    const long liveBefore = maxhost_live_object_count();
    {
        maxhost_tool::ScriptSession s;
        session = &s;
        messages = 0;
        maxhost_set_console_sink(on_console, nullptr);
        maxhost_set_outlet_sink(on_outlet, nullptr);
        // Line by line, as the session's own reader runs them, with the environment confined
        // between lines.
        long number = 0;
        for (std::size_t start = 0; start <= text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            if (end > start || end < text.size())
                s.runLine("fuzz.maxhost", ++number, text.substr(start, end - start));
            confine_environment();
            start = end + 1;
        }
        session = nullptr;
    }
    maxhost_clear_dialog_answers();
    clear_sandbox();
    check(maxhost_live_object_count() == liveBefore,
          "the host holds " + std::to_string(maxhost_live_object_count() - liveBefore) +
              " more objects after the script than before it");
    return 0;
}
