// Any bytes as a patch file, opened in a session and drawn as --draw draws it: either opened
// (boxes, placeholders, cords) or reported, and drawn or reported, and nothing crashes or
// hangs. The first half of the input is the patch; the second, when it parses as a patcher
// too, is the file every bpatcher of the first names ("inner.maxpat"), which shows itself by
// the same name, so that files shown inside themselves and several times are met as well.
// After each input the host holds as many objects as before it.
#include "fuzz_host.h"

#include "draw/draw_view.h"
#include "draw/patch_svg_command.h"
#include "maxhost/host.h"
#include "patch/patch_open.h"
#include "script/script_session.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

using namespace fuzz;

namespace {

void writeFile(const std::string &name, const std::string &text) {
    std::ofstream out(sandbox_path(name), std::ios::binary | std::ios::trunc);
    out << text;
}

void quiet(void *, int, t_object *, const char *) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    init_host(argc, argv);
    if (!std::freopen("/dev/null", "w", stdout))
        fail("cannot silence standard output");
    { maxhost_tool::ScriptSession first; }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::size_t half = text.size() / 2;
    writeFile("fuzz.maxpat", text.substr(0, half));
    writeFile("inner.maxpat", text.substr(half));
    const long liveBefore = maxhost_live_object_count();
    {
        maxhost_tool::ScriptSession session;
        maxhost_set_console_sink(quiet, nullptr);
        maxhost_tool::openPatch(session, "fuzz.maxpat");
        maxhost_advance(10); // what the patch set at load time runs, bounded by the scheduler
    }
    maxhost_set_console_sink(quiet, nullptr);
    std::ostringstream picture, problems;
    maxhost_tool::drawPatchCommand("fuzz.maxpat", picture, problems, maxhost_tool::DrawView());
    check(picture.str().size() < (std::size_t(256) << 20), "a picture past 256 MB");
    maxhost_clear_dialog_answers();
    clear_sandbox();
    check(maxhost_live_object_count() == liveBefore,
          "the host holds " + std::to_string(maxhost_live_object_count() - liveBefore) +
              " more objects after the patch than before it");
    return 0;
}
