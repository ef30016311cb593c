#include "draw/patch_svg_command.h"

#include "draw/patch_svg.h"
#include "patch/patch_file.h"

namespace maxhost_tool {

int draw_patch_command(const std::string &path, std::ostream &out, std::ostream &err) {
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

} // namespace maxhost_tool
