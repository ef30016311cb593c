#include "draw/patch_svg_command.h"

#include <map>
#include <memory>
#include <sstream>

#include "draw/box_picture.h"
#include "draw/patch_svg.h"
#include "draw/picture_file.h"
#include "maxhost/host.h"
#include "maxhost/ui_view.h"
#include "patch/box_maker.h"
#include "patch/patch_file.h"
#include "patch/patch_being_opened.h"
#include "patch/patch_file_search.h"
#include "text/atom_text.h"

#include <new>

namespace maxhost_tool {

namespace {

// The boxes of UI classes of externals, painted by their own paint method: each made from its
// saved box for its picture alone (no cords, no load-time messages) and freed. A box saved with
// a class name of its own ("maxclass") is looked up on the search path once per class; one
// that is no UI class, or that cannot be found or made, keeps the look --draw gives it.
class ExternalUiBoxes {
public:
    explicit ExternalUiBoxes(std::ostream &err) : err_(err) {}
    std::string operator()(const PatchBox &box, double width, double height) {
        if (box.maxclass.empty() || box.maxclass == "newobj")
            return std::string();
        auto known = isUi_.find(box.maxclass);
        if (known == isUi_.end()) {
            t_class *c = maxhost_class_load(gensym(box.maxclass.c_str()), nullptr);
            known = isUi_.emplace(box.maxclass, c && class_is_ui(c)).first;
        }
        if (!known->second)
            return std::string();
        BoxRequest request;
        request.name = "draw " + box.id;
        request.classname = gensym(box.maxclass.c_str());
        request.saved = box.saved;
        std::vector<std::string> problems;
        std::string png;
        try {
            t_object *x = makePatchBox(boxes_, request, problems);
            png = boxPng(x, width, height);
            boxes_.free(request.name);
        } catch (const ScriptError &e) {
            err_ << "maxhost: box " << box.id << ": " << e.what() << "\n";
        }
        return png;
    }

private:
    std::ostream &err_;
    BoxTable boxes_;
    std::map<std::string, bool> isUi_;
};

int drawPatch(const std::string &path, std::ostream &out, std::ostream &err, const DrawView &view,
              const std::string &output, const PaintedBoxes &painted, const LiveLooks &live) {
    // The files its boxes name (a jsui's script) are looked for beside it.
    PatchBeingOpened being_drawn(path);
    Patcher patcher;
    PatchProblems problems;
    const bool read = readPatchFile(path, patcher, problems);
    for (const std::string &problem : problems)
        err << "maxhost: " << consoleText(path.c_str()) << ": " << consoleText(problem.c_str())
            << "\n";
    if (!read)
        return 1;
    std::string no_tab;
    const Patcher *shown = shownPatcher(patcher, view, no_tab);
    if (!shown) {
        err << "maxhost: " << consoleText(path.c_str()) << ": " << consoleText(no_tab.c_str())
            << "\n";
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
                err << "maxhost: " << consoleText(path.c_str()) << ": bpatcher "
                    << consoleText(name.c_str()) << ": " << consoleText(problem.c_str()) << "\n";
            files_ok = files_ok && inner.empty();
        }
        return slot->saved == &emptyJsonObject() ? nullptr : slot.get();
    };
    ExternalUiBoxes external(err);
    const PaintedBoxes ownPaint =
        painted ? painted : PaintedBoxes([&external](const PatchBox &b, double w, double h) {
            return external(b, w, h);
        });
    const auto reportCut = [&] {
        err << "maxhost: " << consoleText(path.c_str()) << ": more than "
            << kMaxBoxesThroughBpatchers
            << " boxes shown through bpatchers; the bpatchers past them are drawn empty\n";
    };
    if (!output.empty()) {
        std::ostringstream svg;
        const bool whole = writePatchSvg(*shown, svg, view, find, ownPaint, live);
        if (!whole)
            reportCut();
        std::string problem;
        if (!writePictureFile(svg.str(), output, problem)) {
            err << "maxhost: " << consoleText(path.c_str()) << ": " << consoleText(problem.c_str())
                << "\n";
            return 1;
        }
        return problems.empty() && files_ok && whole ? 0 : 1;
    }
    const bool whole = writePatchSvg(*shown, out, view, find, ownPaint, live);
    if (!whole)
        reportCut();
    out.flush();
    if (!out) {
        err << "maxhost: " << consoleText(path.c_str()) << ": cannot write the picture\n";
        return 1;
    }
    return problems.empty() && files_ok && whole ? 0 : 1;
}

} // namespace

int drawPatchCommand(const std::string &path, std::ostream &out, std::ostream &err,
                     const DrawView &view, const std::string &output, const PaintedBoxes &painted,
                     const LiveLooks &live) {
    // Running out of memory is reported as opening the patch reports it, not left to abort
    // the program with status 134.
    try {
        return drawPatch(path, out, err, view, output, painted, live);
    } catch (const std::bad_alloc &) {
        err << "maxhost: " << consoleText(path.c_str()) << ": out of memory\n";
        return 1;
    }
}

} // namespace maxhost_tool
