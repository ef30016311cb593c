// Reading a patcher file (.maxpat, .maxhelp: the JSON that Max writes) into plain data: the
// boxes and patch cords of the patcher and of every subpatcher embedded in it. Nothing here
// makes objects; opening a patch in a session and drawing it both start from this.
#ifndef MAXHOST_TOOL_PATCH_FILE_H
#define MAXHOST_TOOL_PATCH_FILE_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/json_text.h"
#include "text/name_index.h"

namespace maxhost_tool {

struct PatchRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

struct Patcher;

struct PatchBox {
    std::size_t number = 0; // its place in the patcher's "boxes", from 1
    std::string id;         // "id", unique in its patcher ("obj-1")
    std::string maxclass;   // "newobj", "message", "comment", "button", "inlet", "panel", ...
    std::string text;       // "text", empty when the box has none
    bool has_rect = false;
    PatchRect rect;     // "patching_rect"
    long numinlets = 0; // as saved; 0 when the box does not say
    long numoutlets = 0;
    std::vector<std::string> outlettype; // "outlettype", one entry per outlet as saved
    std::string varname;                 // "varname", empty when the box has none
    // The box's "patcher", for a subpatcher ("p NAME", "patcher", "bpatcher"...), else null.
    std::shared_ptr<Patcher> patcher;
    // The whole "box" object as written, for the entries not read into the fields above
    // (saved attribute values, "comment" and "index" of inlets, colours, fonts...). It lies in
    // the document that the patcher holds, never copied: an empty object when there is none.
    const Json *saved = &emptyJsonObject();
};

struct PatchLine {
    std::size_t number = 0; // its place in the patcher's "lines", from 1
    std::string source;     // "source": [id, outlet]
    long outlet = 0;
    std::string destination; // "destination": [id, inlet]
    long inlet = 0;
    // The places in the patcher's `boxes` of the source and destination boxes, found as the
    // line was read, so that no later pass looks the ids up again.
    std::size_t source_place = 0;
    std::size_t destination_place = 0;
    std::vector<double> midpoints;          // "midpoints" x0 y0 x1 y1 ..., empty when straight
    const Json *saved = &emptyJsonObject(); // the whole "patchline" object as written
};

struct Patcher {
    bool has_rect = false;
    PatchRect rect; // the window's "rect"
    // Boxes in the order of the file. Only boxes that make sense are here: each has an id, no
    // other box of this patcher has that id, and it has a maxclass.
    std::vector<PatchBox> boxes;
    // Only cords between boxes of this patcher, with the outlet and inlet within the counts
    // that those boxes saved.
    std::vector<PatchLine> lines;
    const Json *saved = &emptyJsonObject(); // the whole "patcher" object as written
    // The file's JSON, which every `saved` of this patcher, its boxes and its subpatchers
    // points into: each entry is held once, whatever the nesting.
    std::shared_ptr<const Json> document;
    // Each box's place in `boxes`, by id.
    NameIndex places;

    // The place in `boxes` of the box with that id, or NameIndex::npos.
    std::size_t place(std::string_view id) const;
    // The box with that id, or null.
    const PatchBox *find(std::string_view id) const;
};

// What a reader found wrong, one text per problem ("box obj-3: no \"maxclass\"", "line 2:
// obj-1 has no outlet 4 (it saved 1)"), naming the box path for a subpatcher's entries
// ("in obj-5: line 1: ..."). The entry concerned is left out; the rest is read.
using PatchProblems = std::vector<std::string>;

// Reads the document's "patcher", keeping the document. Answers false, with a problem saying
// why, when there is no patcher to read: the document is not an object or has no "patcher"
// object in it.
bool parsePatch(std::shared_ptr<const Json> document, Patcher &out, PatchProblems &problems);

// The same from JSON text; a text that is not JSON is one problem ("not JSON: ...").
bool parsePatchText(const std::string &text, Patcher &out, PatchProblems &problems);

// The same from a file; a file that cannot be read is one problem ("cannot read: ..."), and so
// is a file too large for the memory there is ("too large for memory: ..."), refused before
// anything is read, or one whose reading runs out of memory on the way.
bool readPatchFile(const std::string &path, Patcher &out, PatchProblems &problems);

// Whether a path names a patch file by its extension (.maxpat, .maxhelp, .json), as the
// command line tells patches from scripts.
bool isPatchPath(const std::string &path);

} // namespace maxhost_tool

#endif
