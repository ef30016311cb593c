#include "patch/patch_open.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "builtins/preset_saved.h"
#include "maxhost/host.h"
#include "patch/box_maker.h"
#include "patch/patch_being_opened.h"
#include "patch/patch_file.h"
#include "patch/patch_file_search.h"
#include "patch/placeholder_box.h"
#include "patch/subpatcher_box.h"
#include "session/host_output.h"
#include "text/atom_text.h"
#include "text/box_text_atoms.h"

namespace maxhost_tool {

namespace {

// Boxes that only show something in Max; anything else that is not an object box is made
// from the class its maxclass names, when the host has one.
bool isDisplayOnlyClass(const std::string &maxclass) {
    for (const char *c : {"comment", "panel", "fpic", "live.comment", "live.line"})
        if (maxclass == c)
            return true;
    return false;
}

std::string place(const std::string &where, const std::string &id) {
    return where.empty() ? "in " + id : where + "/" + id;
}

// The number of each box of one maxclass ("inlet", "outlet") in the order Max numbers them:
// left to right by their place in the patch, boxes with no place after the others, in the
// file's order. Indexed by the box's place in the patcher; -1 for other boxes.
std::vector<long> portNumbers(const Patcher &p, const char *maxclass) {
    std::vector<std::size_t> ports;
    for (std::size_t i = 0; i < p.boxes.size(); ++i)
        if (p.boxes[i].maxclass == maxclass)
            ports.push_back(i);
    std::stable_sort(ports.begin(), ports.end(), [&p](std::size_t a, std::size_t b) {
        const double inf = std::numeric_limits<double>::infinity();
        const PatchBox &x = p.boxes[a], &y = p.boxes[b];
        return (x.has_rect ? x.rect.x : inf) < (y.has_rect ? y.rect.x : inf);
    });
    std::vector<long> numbers(ports.empty() ? 0 : p.boxes.size(), -1);
    for (std::size_t i = 0; i < ports.size(); ++i)
        numbers[ports[i]] = static_cast<long>(i);
    return numbers;
}

// The words of a bpatcher's saved "args", which its #1...#9 stand for.
std::vector<std::string> bpatcherArgs(const Json &saved) {
    std::vector<std::string> words;
    const auto args = saved.find("args");
    if (args == saved.end())
        return words;
    const auto word = [](const Json &v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
    if (args->is_array())
        for (const Json &v : *args)
            words.push_back(word(v));
    else
        words.push_back(word(*args));
    return words;
}

// The box text with each #1...#9 replaced by that argument of the bpatcher it is in, and by 0
// past the arguments given, as Max fills in a patcher's arguments.
std::string withArguments(const std::string &text, const std::vector<std::string> &args) {
    if (text.find('#') == std::string::npos)
        return text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            out += n < args.size() ? args[n] : "0";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool isSubpatcherClass(t_symbol *s) {
    return s == gensym("p") || s == gensym("patcher");
}

class Opener {
public:
    Opener(HostSession &session, const std::string &file) : session_(session), file_(file) {}

    // Makes the patcher's boxes and cords, adding its objects to `order` in load order (those
    // of its subpatchers first). Each box is made once and each object added once, so the
    // work is linear in the boxes whatever the nesting.
    void open(const Patcher &p, const std::string &prefix, const std::string &where,
              t_object *owner, std::vector<t_object *> &order) {
        const std::vector<long> inlets = portNumbers(p, "inlet");
        const std::vector<long> outlets = portNumbers(p, "outlet");
        std::vector<t_object *> made(p.boxes.size(), nullptr); // by place in the patcher
        std::vector<t_object *> own_order;
        std::vector<std::string> renamed;
        for (std::size_t i = 0; i < p.boxes.size(); ++i) {
            const PatchBox &b = p.boxes[i];
            const std::string name = uniqueName(b, prefix, where, renamed);
            t_object *x = nullptr;
            if (b.maxclass == "inlet" || b.maxclass == "outlet") {
                const bool in = b.maxclass == "inlet";
                const long index = (in ? inlets : outlets)[i];
                x = named(
                    name,
                    [&] {
                        return in ? subpatcherInletNew(owner, index)
                                  : subpatcherOutletNew(owner, index);
                    },
                    &b);
            } else if (isDisplayOnlyClass(b.maxclass)) {
                x = named(
                    name, [&] { return inertBoxNew(b.numinlets); }, &b);
            } else {
                x = makeObject(b, name, where, order);
            }
            if (!x) {
                problem(where, "box " + formatName(b.id) + ": no memory for it");
                continue;
            }
            made[i] = x;
            own_order.push_back(x);
        }
        reportRenamed(renamed, where);
        joinAll(p, made, where);
        takeSavedPresets(p, made, where);
        order.insert(order.end(), own_order.begin(), own_order.end());
    }

    bool ok() const { return ok_; }

    void problem(const std::string &where, const std::string &what) {
        ok_ = false;
        session_.report(file_, where.empty() ? what : where + ": " + what);
    }

private:
    // A preset box's saved slots name the boxes of its patcher by id, so they are read once
    // every box of the patcher is made; before loadbang, as Max has them when a patch opens.
    void takeSavedPresets(const Patcher &p, const std::vector<t_object *> &made,
                          const std::string &where) {
        for (std::size_t i = 0; i < p.boxes.size(); ++i) {
            const PatchBox &b = p.boxes[i];
            const auto data = b.saved->find("preset_data");
            if (data == b.saved->end() || !isPresetObject(made[i]))
                continue;
            const BoxNameOfId box_name = [&](const std::string &id) -> std::string {
                const std::size_t place = p.place(id);
                const char *name = place == NameIndex::npos || !made[place]
                                       ? nullptr
                                       : maxhost_boxname(made[place]);
                return name ? name : "";
            };
            std::vector<std::string> problems;
            presetTakeSavedSlots(made[i], *data, box_name, problems);
            for (const std::string &text : problems)
                problem(where, "box " + formatName(b.id) + ": " + text);
        }
    }

    // The box's name, or NAME[1], NAME[2]... when a box has it already; the renamed boxes are
    // reported together once the patcher is made.
    std::string uniqueName(const PatchBox &b, const std::string &prefix, const std::string &where,
                           std::vector<std::string> &renamed) {
        std::string base = prefix + (b.varname.empty() ? b.id : b.varname);
        // The host names objects with C texts, which a NUL would cut ("a<NUL>b" printed as the
        // name of box "a"): such a box is named with each NUL written out as the four
        // characters \x00, reported whole.
        if (base.find('\0') != std::string::npos) {
            std::string written;
            for (const char c : base)
                written += c == '\0' ? std::string("\\x00") : std::string(1, c);
            problem(where, "box " + formatName(b.id) + ": the name " + formatName(base) +
                               " holds a NUL byte; the box is named " +
                               formatSymbol(written.c_str()));
            base = written;
        }
        if (!session_.boxes.find(base))
            return base;
        std::string name;
        for (long n = 1;; ++n) {
            name = base + "[" + std::to_string(n) + "]";
            if (!session_.boxes.find(name))
                break;
        }
        renamed.push_back(formatName(name));
        return name;
    }

    void reportRenamed(const std::vector<std::string> &renamed, const std::string &where) {
        if (renamed.empty() || !report_renames_)
            return;
        std::string list;
        for (const std::string &name : renamed)
            list += (list.empty() ? "" : ", ") + name;
        problem(where, std::to_string(renamed.size()) + (renamed.size() == 1 ? " box" : " boxes") +
                           " renamed, their names being taken already: " + list);
    }

    // An object made by `make`, kept as the box of that name. (The host names an object of a
    // box class while it is made; the host's own boxes made here name themselves.)
    // It is a box of the patcher being opened, with the maxclass and text the file saved.
    template <class Make>
    t_object *named(const std::string &name, Make make, const PatchBox *b = nullptr) {
        t_object *x = make();
        if (x)
            addBox(session_.boxes, name, x, b ? b->maxclass.c_str() : nullptr,
                   b ? b->saved : nullptr);
        return x;
    }

    t_object *placeholder(const PatchBox &b, const std::string &name, const std::string &why) {
        return named(
            name, [&] { return placeholderNew(name, why, b.numinlets, b.numoutlets); }, &b);
    }

    t_object *makeObject(const PatchBox &b, const std::string &name, const std::string &where,
                         std::vector<t_object *> &inner_order) {
        const std::string label = "box " + formatName(b.id);
        std::vector<t_atom> atoms;
        std::string error;
        // Inside a bpatcher (and the subpatchers within it) #1...#9 are its arguments.
        const std::string text = args_ ? withArguments(b.text, *args_) : b.text;
        if (!boxTextAtoms(text, atoms, error)) {
            problem(where, label + ": " + error);
            return placeholder(b, name, "cannot read the text " + formatSymbol(b.text.c_str()));
        }
        BoxRequest request;
        request.name = name;
        request.saved = b.saved;
        if (b.maxclass == "message") {
            request.classname = gensym("message");
            request.args = atoms;
        } else if (b.maxclass == "newobj") {
            if (atoms.empty()) // an empty object box: nothing to make, as in Max
                return named(
                    name, [&] { return inertBoxNew(b.numinlets); }, &b);
            if (atoms[0].a_type != A_SYM)
                return placeholder(b, name, "no class " + formatAtom(atoms[0], objectLabel));
            request.classname = atoms[0].a_w.w_sym;
            request.args.assign(atoms.begin() + 1, atoms.end());
            if (isSubpatcherClass(request.classname)) {
                if (!b.patcher) {
                    problem(where, label + ": a subpatcher with no \"patcher\"");
                    return placeholder(b, name, "a subpatcher with no patcher");
                }
                return subpatcher(b, *b.patcher, name, where, inner_order);
            }
            if (t_object *x = abstraction(b, request, where, inner_order))
                return x;
        } else if (b.maxclass == "bpatcher") {
            return bpatcher(b, name, where, inner_order);
        } else {
            request.classname = gensym(b.maxclass.c_str());
            request.args = atoms;
        }
        std::vector<std::string> problems;
        t_object *x = nullptr;
        try {
            x = makePatchBox(session_.boxes, request, problems);
        } catch (const ScriptError &e) {
            x = placeholder(b, name, e.what());
        }
        for (const std::string &p : problems)
            problem(where, label + ": " + p);
        return x;
    }

    // Its boxes are the boxes of a patcher of its own, held by the subpatcher's box.
    t_object *subpatcher(const PatchBox &b, const Patcher &contents, const std::string &name,
                         const std::string &where, std::vector<t_object *> &inner_order,
                         const std::string &path = std::string()) {
        long ins = 0, outs = 0;
        for (const PatchBox &inner : contents.boxes) {
            ins += inner.maxclass == "inlet";
            outs += inner.maxclass == "outlet";
        }
        t_object *x = named(
            name, [&] { return subpatcherNew(ins, outs); }, &b);
        if (!x)
            return nullptr;
        const std::size_t space = b.text.find(' ');
        const std::string title =
            path.empty() ? (space == std::string::npos ? std::string() : b.text.substr(space + 1))
                         : std::filesystem::path(path).filename().string();
        t_object *inner = session_.newPatcher(x, title, path);
        const PatcherScope scope(session_.boxes, inner ? inner : session_.boxes.patcher());
        open(contents, name + "/", place(where, b.id), x, inner_order);
        return x;
    }

    // A bpatcher is a subpatcher shown in its box: its boxes run and are named as a
    // subpatcher's are. Its patcher is embedded in the box, or read from the file its "name"
    // names (found as patchFilePath finds it).
    t_object *bpatcher(const PatchBox &b, const std::string &name, const std::string &where,
                       std::vector<t_object *> &inner_order) {
        const std::vector<std::string> args = bpatcherArgs(*b.saved);
        if (b.patcher)
            return withPatcherArguments(
                args, [&] { return subpatcher(b, *b.patcher, name, where, inner_order); });
        const auto file = b.saved->find("name");
        if (file == b.saved->end() || !file->is_string() || file->get<std::string>().empty())
            // An empty bpatcher does nothing, as in Max.
            return named(
                name, [&] { return inertBoxNew(b.numinlets); }, &b);
        const std::string wanted = file->get<std::string>();
        return fromFile(b, name, where, inner_order, "bpatcher", wanted,
                        patchFilePath(wanted, file_), args);
    }

    // An object box naming no class but a patch file NAME.maxpat (found as patchFilePath
    // finds it) is an abstraction: that patcher, opened as a subpatcher of the box, with the
    // box's arguments for #1...#9. Null when there is no such file: the box is then a missing
    // object. A class of that name, built in or an external, comes first, as in Max.
    t_object *abstraction(const PatchBox &b, const BoxRequest &request, const std::string &where,
                          std::vector<t_object *> &inner_order) {
        if (maxhost_class_load(request.classname, nullptr))
            return nullptr;
        const std::string wanted = std::string(request.classname->s_name) + ".maxpat";
        const std::string path = patchFilePath(wanted, file_);
        if (!isRegularFile(path))
            return nullptr;
        std::vector<std::string> args;
        for (const t_atom &a : request.args)
            args.push_back(formatAtom(a, objectLabel));
        return fromFile(b, request.name, where, inner_order, "abstraction", wanted, path, args);
    }

    // Runs `open` with #1...#9 standing for `args` in the boxes it makes.
    template <class Open>
    t_object *withPatcherArguments(const std::vector<std::string> &args, Open open) {
        const std::vector<std::string> *outer_args = args_;
        struct Restore {
            const std::vector<std::string> *&slot, *value;
            ~Restore() { slot = value; }
        } restore{args_, outer_args};
        args_ = &args;
        return open();
    }

    // The patcher of a file (a bpatcher's or an abstraction's) opened as a subpatcher of the
    // box. Each file is read once however many boxes open it. A file that holds itself,
    // directly or through others, is refused where it comes back: opened again it would
    // recurse for ever, or, held twice, open its copies in numbers that double at each level.
    // Distinct files nest up to kMaxPatchFiles deep.
    t_object *fromFile(const PatchBox &b, const std::string &name, const std::string &where,
                       std::vector<t_object *> &inner_order, const char *kind,
                       const std::string &wanted, const std::string &path,
                       const std::vector<std::string> &args) {
        const std::string label = "box " + formatName(b.id);
        const std::string key = fileKey(path);
        if (std::find(opening_.begin(), opening_.end(), key) != opening_.end()) {
            problem(where, label + ": the " + kind + " file " + wanted +
                               " holds itself; it is not opened again inside itself");
            return placeholder(b, name, std::string(kind) + " file that holds itself");
        }
        if (opening_.size() > kMaxPatchFiles) {
            problem(where, label + ": " + kind + " files nested more than " +
                               std::to_string(kMaxPatchFiles) + " deep: " + wanted);
            return placeholder(b, name, std::string(kind) + " files nested too deep");
        }
        auto cached = files_.find(key);
        if (cached == files_.end()) {
            ReadFile read;
            read.contents = std::make_unique<Patcher>();
            read.readable = readPatchFile(path, *read.contents, read.problems);
            cached = files_.emplace(key, std::move(read)).first;
        }
        const ReadFile &file = cached->second;
        // A file not there (or not a patcher) is a missing object, as an external not on the
        // search path is: a placeholder that warns. A file read with broken parts is an error.
        if (!file.readable)
            return placeholder(b, name,
                               std::string("no ") + kind + " file " + formatName(wanted) +
                                   (file.problems.empty() ? "" : ": " + file.problems.front()));
        for (const std::string &p : file.problems)
            problem(where, label + ": " + kind + " " + wanted + ": " + p);
        if (boxesFromFiles_ + file.contents->boxes.size() > kMaxBoxesFromFiles) {
            problem(where, label + ": more than " + std::to_string(kMaxBoxesFromFiles) +
                               " boxes opened from files; " + wanted + " is not opened");
            return placeholder(b, name, std::string(kind) + " past the boxes a patch opens");
        }
        boxesFromFiles_ += file.contents->boxes.size();
        opening_.push_back(key);
        struct Closed {
            std::vector<std::string> &opening;
            ~Closed() { opening.pop_back(); }
        } closed{opening_};
        return withPatcherArguments(
            args, [&] { return subpatcher(b, *file.contents, name, where, inner_order, path); });
    }

public:
    // The file being opened at the top, so that a file it names that is itself is seen.
    void openingTop(const std::string &path) { opening_.push_back(fileKey(path)); }

    // A patch an external opens (fileload) is opened by no line of the script, which cannot
    // have meant its names: its boxes are still named uniquely, without a report.
    void renameQuietly() { report_renames_ = false; }

    // The file's own patcher, with #1...#9 standing for args when given (an external's
    // intload), as written otherwise.
    void openTop(const Patcher &p, const std::vector<std::string> *args,
                 std::vector<t_object *> &order) {
        if (!args) {
            open(p, "", "", nullptr, order);
            return;
        }
        withPatcherArguments(*args, [&]() -> t_object * {
            open(p, "", "", nullptr, order);
            return nullptr;
        });
    }

private:
    // One text per file however a patch names it ("a.maxpat", "./a.maxpat", a link): the
    // canonical path when there is one.
    static std::string fileKey(const std::string &path) {
        std::error_code error;
        const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
        return error ? path : canonical.string();
    }

    struct Cord {
        t_object *src;
        long outlet;
        t_object *dst;
        long inlet;
        double x, y; // where the destination box is
        std::size_t line;
        bool hidden;
    };

    // Checks every line in the file's order, then joins the cords in the order Max delivers
    // them: the cords of one outlet right to left by where their destination boxes are (the
    // lower one first when two stand at the same x), then in the file's order. The cords are
    // put in their source boxes' order by counting, and only each box's own cords sorted.
    void joinAll(const Patcher &p, const std::vector<t_object *> &made, const std::string &where) {
        std::vector<std::size_t> first(p.boxes.size() + 1, 0); // per source box, then summed
        std::vector<std::pair<std::size_t, Cord>> checked;
        checked.reserve(p.lines.size());
        for (const PatchLine &l : p.lines) {
            std::size_t from = 0, to = 0;
            if (!check(l, made, where, from, to))
                continue;
            const PatchBox &dst = p.boxes[to];
            const auto hidden = l.saved->find("hidden");
            const bool is_hidden =
                hidden != l.saved->end() && hidden->is_number() && hidden->get<double>() != 0.;
            checked.push_back({from, Cord{made[from], l.outlet, made[to], l.inlet, dst.rect.x,
                                          dst.rect.y, l.number, is_hidden}});
            ++first[from + 1];
        }
        for (std::size_t i = 1; i < first.size(); ++i)
            first[i] += first[i - 1];
        std::vector<Cord> cords(checked.size(), Cord{});
        std::vector<std::size_t> next(first.begin(), first.end() - 1);
        for (const auto &c : checked)
            cords[next[c.first]++] = c.second;
        checked = {};
        for (std::size_t box = 0; box + 1 < first.size(); ++box)
            std::stable_sort(cords.begin() + static_cast<long>(first[box]),
                             cords.begin() + static_cast<long>(first[box + 1]),
                             [](const Cord &a, const Cord &b) {
                                 if (a.outlet != b.outlet)
                                     return a.outlet < b.outlet;
                                 if (a.x != b.x)
                                     return a.x > b.x;
                                 return a.y > b.y;
                             });
        for (const Cord &c : cords) {
            const std::string label = "line " + std::to_string(c.line);
            // A cord of the patcher when both boxes are of it (the ports of a subpatcher stand
            // in its own patcher), else a plain cord.
            t_max_err err =
                maxhost_patcher_connect(c.src, c.outlet, c.dst, c.inlet, c.hidden ? 1 : 0);
            if (err == MAX_ERR_INVALID_PTR)
                err = maxhost_connect(c.src, c.outlet, c.dst, c.inlet);
            if (err == MAX_ERR_DUPLICATE)
                problem(where, label + ": the same cord as an earlier line");
            else if (err != MAX_ERR_NONE)
                problem(where,
                        label + ": the host refused the cord (error " + std::to_string(err) + ")");
        }
    }

    // Whether the line's boxes were made and have that outlet and that inlet; their places in
    // the patcher go to from and to.
    bool check(const PatchLine &l, const std::vector<t_object *> &made, const std::string &where,
               std::size_t &from, std::size_t &to) {
        const std::string label = "line " + std::to_string(l.number);
        const std::size_t src = l.source_place, dst = l.destination_place;
        const bool have_src = made[src] != nullptr;
        const bool have_dst = made[dst] != nullptr;
        if (!have_src || !have_dst) {
            problem(where, label + ": no box " + formatName(have_src ? l.destination : l.source));
            return false;
        }
        from = src;
        to = dst;
        const long outlets = maxhost_outlet_count(made[from]);
        if (l.outlet >= outlets) {
            problem(where, label + ": " + l.source + " has no outlet " + std::to_string(l.outlet) +
                               " (it has " + std::to_string(outlets) + ")");
            return false;
        }
        const long inlets = maxhost_inlet_count(made[to]);
        if (l.inlet >= inlets) {
            problem(where, label + ": " + l.destination + " has no inlet " +
                               std::to_string(l.inlet) + " (it has " + std::to_string(inlets) +
                               ")");
            return false;
        }
        return true;
    }

    // Deeper than any real patch nests files.
    static constexpr std::size_t kMaxPatchFiles = 16;
    // The most boxes opened from files in one patch: files that each hold the next several
    // times multiply at each level (17 files of 4 would make 4^16 boxes and never end), so past
    // this the boxes left are placeholders, with an error. Far above any real patch.
    static constexpr std::size_t kMaxBoxesFromFiles = 100000;
    std::size_t boxesFromFiles_ = 0;
    // The files being opened, the top one first: each holds the next.
    std::vector<std::string> opening_;
    // The patch files read for bpatchers and abstractions, by path, while the patch opens.
    struct ReadFile {
        std::unique_ptr<Patcher> contents;
        bool readable = false;
        PatchProblems problems;
    };
    std::unordered_map<std::string, ReadFile> files_;
    const std::vector<std::string> *args_ = nullptr; // of the bpatcher being opened, if any
    HostSession &session_;
    const std::string file_;
    bool ok_ = true;
    bool report_renames_ = true;
};

} // namespace

namespace {

// Opens the patch (the file at path, or text standing for it) as a patcher of its own, with
// #1...#9 of its boxes standing for args (none: as written). Answers the patcher (null when
// none could be made or the patch cannot be read) and sets ok to whether nothing was wrong.
t_object *openAsPatcher(HostSession &session, const std::string &path, const std::string *text,
                        const std::vector<std::string> *args, bool for_external, bool &ok) {
    Opener opener(session, path);
    if (for_external)
        opener.renameQuietly();
    const PatchBeingOpened opening(path); // a pfft~ inside looks for its file beside it
    t_object *file_patcher = nullptr;
    // Called from the command line as well as from a script line: nothing may escape. The
    // boxes made before memory ran out stay, as in any other failed line.
    try {
        Patcher patcher;
        PatchProblems problems;
        const bool readable = text ? parsePatchText(*text, patcher, problems)
                                   : readPatchFile(path, patcher, problems);
        for (const std::string &p : problems)
            opener.problem("", p);
        if (!readable) {
            ok = false;
            return nullptr;
        }
        std::vector<t_object *> order;
        opener.openingTop(path);
        // The file's boxes are the boxes of a patcher of its own, as a window of Max holds.
        std::error_code ignored;
        const std::string absolute = std::filesystem::absolute(path, ignored).string();
        file_patcher =
            session.newPatcher(nullptr, std::filesystem::path(path).filename().string(), absolute);
        const PatcherScope scope(session.boxes,
                                 file_patcher ? file_patcher : session.boxes.patcher());
        opener.openTop(patcher, args, order);
        patcher = Patcher(); // the file's document is no longer needed once the boxes hold theirs
        for (t_object *x : order)
            maxhost_loadbang(x); // held while an external holds loadbangs (loadbang_suspend)
    } catch (const std::bad_alloc &) {
        opener.problem("", "out of memory");
    }
    ok = opener.ok();
    return file_patcher;
}

} // namespace

bool openPatch(HostSession &session, const std::string &path) {
    bool ok = true;
    openAsPatcher(session, path, nullptr, nullptr, false, ok);
    return ok;
}

t_object *openPatchForExternal(HostSession &session, const std::string &path,
                               const std::string *text, long ac, const t_atom *av) {
    try {
        std::vector<std::string> args;
        for (long i = 0; i < ac; ++i)
            args.push_back(formatAtom(av[i], objectLabel));
        bool ok = true;
        return openAsPatcher(session, path, text, ac > 0 ? &args : nullptr, true, ok);
    } catch (const std::bad_alloc &) {
        session.report(path, "out of memory");
        return nullptr;
    }
}

} // namespace maxhost_tool
