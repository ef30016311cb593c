#include "draw/patch_svg_command.h"

#include <map>
#include <memory>

#include "draw/patch_svg.h"
#include "patch/patch_file.h"
#include "patch/patch_being_opened.h"
#include "patch/patch_file_search.h"

#include <new>

namespace maxhost_tool {

namespace {

int drawPatch(const std::string &path, std::ostream &out, std::ostream &err, const DrawView &view) {
    // The files its boxes name (a jsui's script) are looked for beside it.
    PatchBeingOpened being_drawn(path);
    Patcher patcher;
    PatchProblems problems;
    const bool read = readPatchFile(path, patcher, problems);
    for (const std::string &problem : problems)
        err << "maxhost: " << path << ": " << problem << "\n";
    if (!read)
        return 1;
    std::string no_tab;
    const Patcher *shown = shownPatcher(patcher, view, no_tab);
    if (!shown) {
        err << "maxhost: " << path << ": " << no_tab << "\n";
        return 1;
    }
    // A bpatcher's file is found as opening the patch finds it (beside the patch, then on the
    // search path); each file is read once however many boxes show it.
    bool files_ok = true;
    std::map<std::string, std::unique_ptr<Patcher>> files;
    const BpatcherFiles find = [&](const std::string &name) -> const Patcher * {
        auto &slot = files[name];
        if (!slot) {
            slot = std::make_unique<Patcher>();
            PatchProblems inner;
            const std::string file = patchFilePath(name, path);
            if (!readPatchFile(file, *slot, inner)) {
                slot->boxes.clear();
                files_ok = false;
            }
            for (const std::string &problem : inner)
                err << "maxhost: " << path << ": bpatcher " << name << ": " << problem << "\n";
            files_ok = files_ok && inner.empty();
        }
        return slot->saved == &emptyJsonObject() ? nullptr : slot.get();
    };
    writePatchSvg(*shown, out, view, find);
    out.flush();
    if (!out) {
        err << "maxhost: " << path << ": cannot write the picture\n";
        return 1;
    }
    return problems.empty() && files_ok ? 0 : 1;
}

} // namespace

int drawPatchCommand(const std::string &path, std::ostream &out, std::ostream &err,
                     const DrawView &view) {
    // Running out of memory is reported as opening the patch reports it, not left to abort
    // the program with status 134.
    try {
        return drawPatch(path, out, err, view);
    } catch (const std::bad_alloc &) {
        err << "maxhost: " << path << ": out of memory\n";
        return 1;
    }
}

} // namespace maxhost_tool
