// Opening a pfft~'s patcher file into the boxes it owns.
#include "patch/pfft_patcher.h"

#include <filesystem>

#include <new>

#include "maxhost/host.h"
#include "patch/box_maker.h"
#include "patch/patch_file.h"
#include "patch/placeholder_box.h"
#include "session/host_output.h"
#include "text/atom_text.h"
#include "text/box_text_atoms.h"

namespace maxhost_tool {

namespace {

// A match still gets an inert box in open, so that its cords have an inlet to join.
bool isDisplayOnly(const std::string &maxclass) {
    for (const char *c : {"comment", "panel", "fpic", "live.comment", "live.line"})
        if (maxclass == c)
            return true;
    return false;
}

// Boxes whose patcher lies elsewhere: a pfft~ opens only its own top level.
bool opensAPatcher(const PatchBox &b, t_symbol *classname) {
    if (b.patcher || b.maxclass == "bpatcher")
        return true;
    // A name that loads as a class is made as that class, so p or patcher counts as a subpatcher
    // only when nothing of that name loads.
    if (!classname || maxhost_class_load(classname, nullptr))
        return false;
    return classname == gensym("p") || classname == gensym("patcher");
}

// Keeps x as the box of that name; x is freed when the table has no room for it.
t_object *keep(BoxTable &boxes, const std::string &name, t_object *x) {
    if (!x)
        return nullptr;
    try {
        addBox(boxes, name, x);
    } catch (const std::bad_alloc &) {
        // The table does not hold x, so nothing else would free it; the exception then leaves
        // open, which catches only ScriptError.
        object_free(x);
        throw;
    }
    return x;
}

} // namespace

PfftPatcher::~PfftPatcher() {
    // The boxes lie in patcher_, so they go while it still exists. Left to the member's own
    // destructor, they would go after this body had freed it.
    boxes_.freeAll();
    if (patcher_)
        object_free(patcher_);
}

// Works in passes: boxes, then cords, then loadbangs. The caller must first set what the sides
// look up while they are made (the __pfft~__ symbol or the voice being opened). Call it once per
// object: a second call would overwrite patcher_ without freeing the first.
bool PfftPatcher::open(const std::string &path, const std::string &prefix,
                       std::vector<std::string> &problems, const char *owner, const char *sides) {
    Patcher &p = file_;
    PatchProblems read;
    const bool readable = readPatchFile(path, p, read);
    problems.insert(problems.end(), read.begin(), read.end());
    if (!readable)
        return false;
    // With no memory for the patcher the boxes still run, standing alone as before patchers
    // held them: the pfft~ does its work, only a walk finds no patcher.
    const std::string title = std::filesystem::path(path).filename().string();
    patcher_ = maxhost_patcher_new(owner_, title.c_str(), path.c_str());
    boxes_.setPatcher(patcher_);
    // Runs parallel to p.boxes, since a line names its ends by their place there; a place stays
    // null when no box was made.
    std::vector<t_object *> made(p.boxes.size(), nullptr);
    for (std::size_t i = 0; i < p.boxes.size(); ++i) {
        const PatchBox &b = p.boxes[i];
        // The prefix keeps voices apart: with prefix poly~/2/, a box with id obj-5 and no varname
        // is named poly~/2/obj-5.
        const std::string name = prefix + (b.varname.empty() ? b.id : b.varname);
        const std::string label = "box " + formatName(b.id);
        if (boxes_.find(name)) {
            problems.push_back(label + ": the name " + formatName(name) + " is taken; not made");
            continue;
        }
        // The placeholder says why as it is made.
        const auto placeholder = [&](const std::string &why) {
            return keep(boxes_, name, placeholderNew(name, why, b.numinlets, b.numoutlets));
        };
        // Tested before the text is parsed: a comment's words are not a class and its arguments.
        if (isDisplayOnly(b.maxclass)) {
            made[i] = keep(boxes_, name, inertBoxNew(b.numinlets));
            continue;
        }
        if (b.maxclass == "inlet" || b.maxclass == "outlet") {
            made[i] = placeholder("an " + b.maxclass + " does nothing in a " + owner +
                                  ": its sides are " + sides);
            continue;
        }
        std::vector<t_atom> atoms;
        std::string error;
        if (!boxTextAtoms(b.text, atoms, error)) {
            made[i] =
                placeholder("cannot read the text " + formatSymbol(b.text.c_str()) + ": " + error);
            continue;
        }
        BoxRequest request;
        request.name = name;
        request.saved = b.saved;
        if (b.maxclass == "message") {
            request.classname = gensym("message");
            request.args = atoms;
        } else if (b.maxclass == "newobj") {
            if (atoms.empty()) {
                made[i] = keep(boxes_, name, inertBoxNew(b.numinlets));
                continue;
            }
            if (atoms[0].a_type != A_SYM) {
                made[i] = placeholder("no class " + formatAtom(atoms[0], objectLabel));
                continue;
            }
            request.classname = atoms[0].a_w.w_sym;
            // For the text fftin~ 1 hanning, the class is fftin~ and the arguments are 1 and
            // hanning.
            request.args.assign(atoms.begin() + 1, atoms.end());
        } else {
            request.classname = gensym(b.maxclass.c_str());
            request.args = atoms;
        }
        if (opensAPatcher(b, request.classname)) {
            made[i] = placeholder(std::string("a subpatcher inside a ") + owner + " is not opened");
            continue;
        }
        try {
            std::vector<std::string> boxProblems;
            made[i] = makePatchBox(boxes_, request, boxProblems);
            for (const std::string &text : boxProblems)
                problems.push_back(label + ": " + text);
        } catch (const ScriptError &e) {
            made[i] = placeholder(e.what());
        }
    }
    // Cords wait until every box has been tried, as a line may lead to a later one.
    for (const PatchLine &l : p.lines) {
        t_object *src = made[l.source_place], *dst = made[l.destination_place];
        if (!src || !dst)
            continue;
        const t_max_err err = patcher_ ? maxhost_patcher_connect(src, l.outlet, dst, l.inlet, 0)
                                       : maxhost_connect(src, l.outlet, dst, l.inlet);
        if (err != MAX_ERR_NONE && err != MAX_ERR_DUPLICATE)
            problems.push_back("line " + std::to_string(l.number) +
                               ": the host refused the cord (error " + std::to_string(err) + ")");
    }
    // Sent after the cords, so that what a loadbang sets off can travel through the patch.
    for (t_object *x : boxes_.objects())
        maxhost_loadbang(x); // held, as a patch's, while an external holds loadbangs
    // True says only that the file was read; boxes and cords may still have failed.
    return true;
}

} // namespace maxhost_tool
