#include "draw/patch_svg_command.h"

#include "draw/patch_svg.h"
#include "patch/patch_file.h"

#include <new>

namespace maxhost_tool {

namespace {

int draw_patch(const std::string &path, std::ostream &out, std::ostream &err) {
    Patcher patcher;
    PatchProblems problems;
    const bool read = read_patch_file(path, patcher, problems);
    for (const std::string &problem : problems)
        err << "maxhost: " << path << ": " << problem << "\n";
    if (!read)
        return 1;
    write_patch_svg(patcher, out);
    out.flush();
    if (!out) {
        err << "maxhost: " << path << ": cannot write the picture\n";
        return 1;
    }
    return problems.empty() ? 0 : 1;
}

} // namespace

int draw_patch_command(const std::string &path, std::ostream &out, std::ostream &err) {
    // Running out of memory is reported as opening the patch reports it, not left to abort
    // the program with status 134.
    try {
        return draw_patch(path, out, err);
    } catch (const std::bad_alloc &) {
        err << "maxhost: " << path << ": out of memory\n";
        return 1;
    }
}

} // namespace maxhost_tool
