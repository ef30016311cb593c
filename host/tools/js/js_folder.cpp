// Folder: the entries of a folder, one at a time: new Folder(PATH), then filename, filetype
// ("fold" for a folder, else the extension without its dot), extension, pathname, moddate
// (seconds since 1970), count and end; next(), reset(), close().
// Chosen: the entries are read once, when the Folder is made, sorted by name, so a walk sees
// a steady list; a folder that cannot be read gives none (end true) and says why. Left out
// (README): typelist filtering, Max's file types.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "js/js_api.h"
#include "js/js_class_names.h"
#include "js/js_instance.h"

namespace maxhost_tool {

namespace {

namespace fs = std::filesystem;

// Two hidden properties carry the walk: an array of entry objects in name order, and the index in
// it of the entry now shown. The script sees only what showEntry copies from them onto the Folder.
constexpr const char *kEntriesProperty = MAXHOST_JS_HIDDEN("entries");
constexpr const char *kPlaceProperty = MAXHOST_JS_HIDDEN("place");

// Sets the properties of the entry at the place (or end past the last).
void showEntry(duk_context *ctx, duk_idx_t self) {
    // Callers pass -1, which would name another value after the first push, so it is made
    // absolute.
    self = duk_normalize_index(ctx, self);
    duk_get_prop_string(ctx, self, kPlaceProperty);
    const duk_uarridx_t place = duk_to_uint32(ctx, -1);
    duk_pop(ctx);
    duk_get_prop_string(ctx, self, kEntriesProperty);
    // With three entries, places 0 to 2 show an entry and place 3 sets end; an empty list is at
    // its end from place 0.
    const bool end = place >= duk_get_length(ctx, -1);
    duk_push_boolean(ctx, end);
    duk_put_prop_string(ctx, self, "end");
    // Past the last entry only end changes: the four properties keep the values of the entry shown
    // before, so a script has to test end before it uses them.
    if (!end) {
        duk_get_prop_index(ctx, -1, place);
        for (const char *key : {"filename", "filetype", "extension", "moddate"}) {
            duk_get_prop_string(ctx, -1, key);
            duk_put_prop_string(ctx, self, key);
        }
        duk_pop(ctx);
    }
    duk_pop(ctx);
}

// Moves the place on by one with no upper stop. With two entries it goes 0, 1, 2, and end turns
// true at 2; reset() brings the walk back to 0.
duk_ret_t folderNext(duk_context *ctx) {
    requireThisInstance(ctx, kFolderClassKey, "next");
    duk_push_this(ctx);
    duk_get_prop_string(ctx, -1, kPlaceProperty);
    const double place = duk_to_number(ctx, -1) + 1;
    duk_pop(ctx);
    duk_push_number(ctx, place);
    duk_put_prop_string(ctx, -2, kPlaceProperty);
    showEntry(ctx, -1);
    return 0;
}

duk_ret_t folderReset(duk_context *ctx) {
    requireThisInstance(ctx, kFolderClassKey, "reset");
    duk_push_this(ctx);
    duk_push_number(ctx, 0);
    duk_put_prop_string(ctx, -2, kPlaceProperty);
    showEntry(ctx, -1);
    return 0;
}

// Puts an empty list in place of the entries, so whatever the place is, showEntry finds it past
// the end. A reset() after this still gives end true. No system handle is left to release, as the
// constructor has already read the whole folder.
duk_ret_t folderClose(duk_context *ctx) {
    requireThisInstance(ctx, kFolderClassKey, "close");
    duk_push_this(ctx);
    duk_push_array(ctx);
    duk_put_prop_string(ctx, -2, kEntriesProperty);
    duk_push_number(ctx, 0);
    duk_put_prop_string(ctx, -2, "count");
    showEntry(ctx, -1);
    return 0;
}

struct Entry {
    std::string name, type, extension;
    double moddate;
};

// A folder that cannot be opened sets `error` and gives an empty list; a failure partway stops the
// loop and returns the entries read so far, with `error` set.
std::vector<Entry> readEntries(const fs::path &folder, std::error_code &error) {
    std::vector<Entry> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path &p = it->path();
        Entry e;
        e.name = p.filename().string();
        e.extension = p.extension().string();
        // Kept apart from `error`, so that one entry whose type or time cannot be read, such as a
        // dangling link, does not end the loop.
        std::error_code ignored;
        // "a.txt" has extension ".txt" and type "txt"; "a." has extension "." and an empty type; a
        // folder "x.d" is "fold" but keeps extension ".d".
        e.type = it->is_directory(ignored) ? "fold"
                 : e.extension.size() > 1  ? e.extension.substr(1)
                                           : "";
        const auto when = it->last_write_time(ignored);
        // The file clock may count from another epoch than 1970, so the file's age is carried over
        // to the system clock: written at 440 with the file clock at 500 and the system clock at
        // 1000 gives 1000 - 60 = 940.
        e.moddate = static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(
                                            when.time_since_epoch() -
                                            fs::file_time_type::clock::now().time_since_epoch() +
                                            std::chrono::system_clock::now().time_since_epoch())
                                            .count());
        entries.push_back(std::move(e));
    }
    // The system lists entries in no set order. This one compares bytes, so "B" comes before "a".
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.name < b.name; });
    return entries;
}

duk_ret_t folderConstructor(duk_context *ctx) {
    if (!duk_is_constructor_call(ctx))
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR, "Folder must be called with new");
    const std::string path = duk_is_string(ctx, 0) ? duk_get_string(ctx, 0) : ".";
    duk_push_this(ctx);
    const duk_idx_t self = duk_get_top_index(ctx);
    markInstance(ctx, self, kFolderClassKey);
    std::error_code error;
    const std::vector<Entry> entries = readEntries(path, error);
    // The error is only reported: construction goes on, and the script gets a Folder rather than
    // an exception.
    if (error)
        object_error(JsInstance::of(ctx).box(), "Folder: can't read %s: %s", path.c_str(),
                     error.message().c_str());
    duk_push_array(ctx);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // These keys must match the ones showEntry copies, and the array index is the place that
        // next() steps through.
        duk_push_object(ctx);
        duk_push_string(ctx, entries[i].name.c_str());
        duk_put_prop_string(ctx, -2, "filename");
        duk_push_string(ctx, entries[i].type.c_str());
        duk_put_prop_string(ctx, -2, "filetype");
        duk_push_string(ctx, entries[i].extension.c_str());
        duk_put_prop_string(ctx, -2, "extension");
        duk_push_number(ctx, entries[i].moddate);
        duk_put_prop_string(ctx, -2, "moddate");
        duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(i));
    }
    duk_put_prop_string(ctx, self, kEntriesProperty);
    duk_push_string(ctx, path.c_str());
    duk_put_prop_string(ctx, self, "pathname");
    duk_push_number(ctx, static_cast<double>(entries.size()));
    duk_put_prop_string(ctx, self, "count");
    duk_push_number(ctx, 0);
    duk_put_prop_string(ctx, self, kPlaceProperty);
    // Needs the entries and the place stored above; it shows the first entry, so a script can read
    // it before any next().
    showEntry(ctx, self);
    return 0;
}

} // namespace

void installFolderClass(duk_context *ctx) {
    // With one declared argument, a call without a path sees undefined there, and the constructor
    // falls back to ".".
    duk_push_c_function(ctx, folderConstructor, 1);
    duk_push_object(ctx);
    duk_push_c_function(ctx, folderNext, 0);
    duk_put_prop_string(ctx, -2, "next");
    duk_push_c_function(ctx, folderReset, 0);
    duk_put_prop_string(ctx, -2, "reset");
    duk_push_c_function(ctx, folderClose, 0);
    duk_put_prop_string(ctx, -2, "close");
    duk_put_prop_string(ctx, -2, "prototype");
    duk_put_global_string(ctx, "Folder");
}

} // namespace maxhost_tool
