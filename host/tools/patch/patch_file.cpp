#include "patch/patch_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "maxhost/safe_files.h"
#include "patch/memory_estimate.h"
#include "text/atom_text.h"

namespace maxhost_tool {

namespace {

// Subpatchers nest by recursion here and when a patch is opened; a file nesting deeper than
// any real patch is refused at this depth instead of exhausting the stack.
constexpr int kMaxNesting = 64;

bool readCountField(const Json &v, long &out) {
    if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 4096)
        return false; // far more than any box has: a count beyond this is a broken file
    out = static_cast<long>(v.get<std::int64_t>());
    return true;
}

bool readRect(const Json &v, PatchRect &out) {
    if (!v.is_array() || v.size() != 4)
        return false;
    for (const Json &n : v)
        if (!n.is_number())
            return false;
    out = PatchRect{v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>()};
    return true;
}

bool readString(const Json &v, std::string &out) {
    if (!v.is_string())
        return false;
    out = v.get<std::string>();
    return true;
}

// Every element a string; nothing is read unless all are.
bool readStrings(const Json &v, std::vector<std::string> &out) {
    if (!v.is_array())
        return false;
    for (const Json &s : v)
        if (!s.is_string())
            return false;
    for (const Json &s : v)
        out.push_back(s.get<std::string>());
    return true;
}

// "source" or "destination": [id, index].
bool readEnd(const Json &v, std::string &id, long &index) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_string() || !v[1].is_number_integer() ||
        v[1].get<std::int64_t>() < 0 || v[1].get<std::int64_t>() > 4096)
        return false;
    id = v[0].get<std::string>();
    index = static_cast<long>(v[1].get<std::int64_t>());
    return true;
}

class Reader {
public:
    explicit Reader(PatchProblems &problems) : problems_(problems) {}

    void patcher(const Json &p, Patcher &out, const std::string &where, int depth,
                 const std::shared_ptr<const Json> &document) {
        out.saved = &p;
        out.document = document;
        document_ = &document;
        out.has_rect = optional(p, "rect", readRect, out.rect, "[x, y, width, height]", where, "");
        if (!p.contains("boxes"))
            problem(where, "the patcher has no \"boxes\"");
        else if (!p["boxes"].is_array())
            problem(where, "\"boxes\" is not an array");
        else {
            const Json &boxes = p["boxes"];
            out.boxes.reserve(boxes.size());
            out.places.reserve(boxes.size());
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                if (i + 1 < boxes.size())
                    prefetchIds(boxes[i + 1], "box", {"id"}, out);
                box(boxes[i], i + 1, out, where, depth);
            }
        }
        // A patcher with no cords may leave "lines" out.
        if (p.contains("lines")) {
            const Json &lines = p["lines"];
            if (!lines.is_array())
                problem(where, "\"lines\" is not an array");
            else {
                out.lines.reserve(lines.size());
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    if (i + 1 < lines.size())
                        prefetchIds(lines[i + 1], "patchline", {"source", "destination"}, out);
                    line(lines[i], i + 1, out, where);
                }
            }
        }
    }

private:
    // The index slots that the next entry's ids will look at (its "id", or the ids in its
    // "source" and "destination"), asked for while the current entry is read. Only a hint:
    // an entry of another shape is left to its own reading.
    static void prefetchIds(const Json &entry, const char *wrapper,
                            std::initializer_list<const char *> keys, const Patcher &out) {
        if (!entry.is_object())
            return;
        const auto inner = entry.find(wrapper);
        if (inner == entry.end() || !inner->is_object())
            return;
        for (const char *key : keys) {
            const auto v = inner->find(key);
            if (v == inner->end())
                continue;
            const Json *id = &*v;
            if (id->is_array() && !id->empty())
                id = &(*id)[0];
            if (id->is_string())
                out.places.prefetch(id->get_ref<const std::string &>());
        }
    }

    void problem(const std::string &where, const std::string &what) {
        problems_.push_back(where.empty() ? what : where + ": " + what);
    }

    // An optional entry of `object`: read into `out` when present and well formed (answers
    // true); when present and not, reported as "LABEL: "KEY" is not WHAT" and left as absent.
    template <typename T>
    bool optional(const Json &object, const char *key, bool (*read)(const Json &, T &), T &out,
                  const char *what, const std::string &where, const std::string &label) {
        // The reader function sets the type T and does the checking. A false answer leaves out as
        // it was, whether the entry was missing or malformed, so callers can rely on the default
        // they started with.
        if (!object.contains(key))
            return false;
        if (read(object[key], out))
            return true;
        const std::string complaint = std::string("\"") + key + "\" is not " + what;
        problem(where, label.empty() ? complaint : label + ": " + complaint);
        return false;
    }

    // The object inside an entry of "boxes" or "lines" ({"box": {...}}, {"patchline": {...}}),
    // or null after reporting an entry of another shape.
    const Json *wrapped(const Json &entry, const char *key, const std::string &label,
                        const std::string &where) {
        // The order of the tests matters: the key may be looked up only in an object, and
        // entry[key] on a const value needs the key to be there.
        if (!entry.is_object() || !entry.contains(key) || !entry[key].is_object()) {
            problem(where, label + ": not a {\"" + key + "\": {...}} entry");
            return nullptr;
        }
        return &entry[key];
    }

    void box(const Json &entry, std::size_t number, Patcher &out, const std::string &where,
             int depth) {
        std::string label = "box " + std::to_string(number);
        const Json *inner = wrapped(entry, "box", label, where);
        if (!inner)
            return;
        const Json &b = *inner;
        PatchBox box;
        box.number = number;
        box.saved = &b;
        if (!b.contains("id") || !b["id"].is_string() || b["id"].get<std::string>().empty()) {
            problem(where, label + ": no \"id\"");
            return;
        }
        const std::string &id = b["id"].get_ref<const std::string &>();
        box.id = id;
        label = "box " + formatName(box.id);
        // The box's place is filed as its id is checked (one look into the index, not two); a
        // box refused further on takes its entry out again.
        const std::size_t place = out.boxes.size();
        if (out.places.findOrInsert(id, place, [&out](std::size_t i) -> const std::string & {
                return out.boxes[i].id;
            }) != NameIndex::npos) {
            problem(where, label + ": another box has that id");
            return;
        }
        if (!b.contains("maxclass") || !b["maxclass"].is_string() ||
            b["maxclass"].get<std::string>().empty()) {
            problem(where, label + ": no \"maxclass\"");
            out.places.erase(id, place);
            return;
        }
        box.maxclass = b["maxclass"].get<std::string>();
        // The remaining entries are optional: a bad one is reported and read as absent.
        optional(b, "text", readString, box.text, "a string", where, label);
        box.has_rect =
            optional(b, "patching_rect", readRect, box.rect, "[x, y, width, height]", where, label);
        optional(b, "numinlets", readCountField, box.numinlets, "a count", where, label);
        optional(b, "numoutlets", readCountField, box.numoutlets, "a count", where, label);
        optional(b, "outlettype", readStrings, box.outlettype, "an array of strings", where, label);
        optional(b, "varname", readString, box.varname, "a string", where, label);
        if (b.contains("patcher")) {
            const std::string inner = where.empty() ? "in " + box.id : where + "/" + box.id;
            if (!b["patcher"].is_object())
                problem(where, label + ": \"patcher\" is not an object");
            else if (depth + 1 >= kMaxNesting)
                problem(where, label + ": subpatchers nested more than " +
                                   std::to_string(kMaxNesting) + " deep");
            else {
                box.patcher = std::make_shared<Patcher>();
                patcher(b["patcher"], *box.patcher, inner, depth + 1, *document_);
            }
        }
        out.boxes.push_back(std::move(box));
    }

    void line(const Json &entry, std::size_t number, Patcher &out, const std::string &where) {
        const std::string label = "line " + std::to_string(number);
        const Json *inner = wrapped(entry, "patchline", label, where);
        if (!inner)
            return;
        const Json &l = *inner;
        PatchLine line;
        line.number = number;
        line.saved = &l;
        for (const char *key : {"source", "destination"})
            if (!l.contains(key)) {
                problem(where, label + ": no \"" + key + "\"");
                return;
            }
        if (!readEnd(l["source"], line.source, line.outlet)) {
            problem(where, label + ": \"source\" is not [id, outlet]");
            return;
        }
        if (!readEnd(l["destination"], line.destination, line.inlet)) {
            problem(where, label + ": \"destination\" is not [id, inlet]");
            return;
        }
        line.source_place = out.place(line.source);
        line.destination_place = out.place(line.destination);
        if (line.source_place == NameIndex::npos || line.destination_place == NameIndex::npos) {
            problem(where, label + ": no box " +
                               formatName(line.source_place != NameIndex::npos ? line.destination
                                                                               : line.source));
            return;
        }
        const PatchBox *src = &out.boxes[line.source_place];
        const PatchBox *dst = &out.boxes[line.destination_place];
        // Checked against the counts the boxes saved, when they saved them; the opener checks
        // again against the objects it makes.
        if (src->saved->contains("numoutlets") && line.outlet >= src->numoutlets) {
            problem(where, label + ": " + src->id + " has no outlet " +
                               std::to_string(line.outlet) + " (it saved " +
                               std::to_string(src->numoutlets) + ")");
            return;
        }
        if (dst->saved->contains("numinlets") && line.inlet >= dst->numinlets) {
            problem(where, label + ": " + dst->id + " has no inlet " + std::to_string(line.inlet) +
                               " (it saved " + std::to_string(dst->numinlets) + ")");
            return;
        }
        if (l.contains("midpoints")) {
            const Json &m = l["midpoints"];
            bool ok = m.is_array() && m.size() % 2 == 0;
            for (std::size_t i = 0; ok && i < m.size(); ++i)
                ok = m[i].is_number();
            if (ok)
                for (const Json &n : m)
                    line.midpoints.push_back(n.get<double>());
            else
                problem(where, label + ": \"midpoints\" is not a list of x y pairs");
        }
        out.lines.push_back(std::move(line));
    }

    PatchProblems &problems_;
    // Points to the caller's shared pointer, so that box() can pass it on to subpatchers. It is
    // good only while patcher() runs.
    const std::shared_ptr<const Json> *document_ = nullptr;
};

} // namespace

// A place is an index into boxes, compared through the id found there. Removing or reordering
// boxes after the reading would make the index lead to other boxes.
std::size_t Patcher::place(std::string_view id) const {
    return places.find(id, [this](std::size_t i) -> const std::string & { return boxes[i].id; });
}

// Null for an unknown id. The pointer is good until boxes is next changed.
const PatchBox *Patcher::find(std::string_view id) const {
    const std::size_t found = place(id);
    return found == NameIndex::npos ? nullptr : &boxes[found];
}

bool parsePatch(std::shared_ptr<const Json> document, Patcher &out, PatchProblems &problems) {
    out = Patcher();
    if (!document || !document->is_object() || !document->contains("patcher") ||
        !(*document)["patcher"].is_object()) {
        problems.push_back("not a patcher: no \"patcher\" object at the top");
        return false;
    }
    Reader(problems).patcher((*document)["patcher"], out, "", 0, document);
    return true;
}

bool parsePatchText(const std::string &text, Patcher &out, PatchProblems &problems) {
    out = Patcher();
    auto document = std::make_shared<Json>();
    std::string error;
    if (!parseJsonObject(text, *document, error)) {
        // Valid JSON that is not an object is a file of another kind, not broken JSON.
        if (error == "the JSON text is not an object") {
            problems.push_back("not a patcher: no \"patcher\" object at the top");
        } else {
            problems.push_back("not JSON: " + error);
        }
        return false;
    }
    return parsePatch(std::move(document), out, problems);
}

bool readPatchFile(const std::string &path, Patcher &out, PatchProblems &problems) {
    out = Patcher();
    // A pipe, socket or device named as a patch (a bpatcher's file, an abstraction) is refused,
    // never waited on.
    std::string reason;
    const int fd = maxhost::openRegularFileForReading(path, reason);
    if (fd < 0) {
        problems.push_back("cannot read: " + reason);
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat st;
    if (fstat(fd, &st) != 0) {
        problems.push_back(std::string("cannot read: ") + std::strerror(errno));
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        problems.push_back(std::string("cannot read: ") + std::strerror(EISDIR));
        return false;
    }
    const std::string refusal = memoryRefusal(st);
    if (!refusal.empty()) {
        problems.push_back(refusal);
        return false;
    }
    // Running out of memory all the same (the estimate is only an estimate) is reported the
    // same way, with nothing half-read kept.
    try {
        std::string text;
        if (S_ISREG(st.st_mode))
            text.reserve(static_cast<std::size_t>(st.st_size));
        char chunk[1 << 16];
        for (;;) {
            const ssize_t n = read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                problems.push_back(std::string("cannot read: ") + std::strerror(errno));
                return false;
            }
            if (n == 0)
                break;
            text.append(chunk, static_cast<std::size_t>(n));
        }
        return parsePatchText(text, out, problems);
    } catch (const std::bad_alloc &) {
        out = Patcher();
        problems.push_back("too large for memory: the memory ran out while reading the file");
        return false;
    } catch (const std::length_error &) {
        out = Patcher();
        problems.push_back("too large for memory: the memory ran out while reading the file");
        return false;
    }
}

bool isPatchPath(const std::string &path) {
    for (const char *ext : {".maxpat", ".maxhelp", ".json"}) {
        const std::size_t n = std::strlen(ext);
        if (path.size() > n && path.compare(path.size() - n, n, ext) == 0)
            return true;
    }
    return false;
}

} // namespace maxhost_tool
