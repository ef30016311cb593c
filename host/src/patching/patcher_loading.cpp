// Opening patcher files (fileload and its kin, jpatcher_load*) through the opener the embedding
// program sets, holding loadbangs while patchers load, and the old calls that ask what an
// object is in a patcher (ispatcher, isnewex, object_subpatcher, patcher_eachdo).
#include "dictionaries/dictionary_json.h"
#include "objects/patch_box_record.h"
#include "patching/patching.h"

#include "ext.h"
#include "ext_obex.h"
#include "maxhost/host.h"

#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace maxhost {

namespace {

maxhost_patch_opener_fn patch_opener = nullptr;
void *patch_opener_context = nullptr;

// Loadbangs held by loadbang_suspend, in the order they were due.
long loadbang_holds = 0;
std::vector<t_object *> held_loadbangs;

// Reading and making boxes belongs to the program that knows the patch format and its
// built-in classes (the maxhost command); a library used without one refuses by name.
t_object *openThroughOpener(const char *who, const std::string &path, const char *text, long len,
                            long ac, const t_atom *av) {
    if (!patch_opener) {
        error("%s: no program here opens patcher files (the embedding program sets one with "
              "maxhost_set_patch_opener)",
              who);
        return nullptr;
    }
    return patch_opener(patch_opener_context, path.c_str(), text, len, ac, av);
}

// The file's path on disk from a name and a path id. Empty, with a console line, when the path
// id is unknown; a missing file is the opener's to report.
std::string fileAt(const char *who, const char *name, short vol) {
    if (!name || !*name) {
        error("%s: no file name", who);
        return std::string();
    }
    // Path id 0 is no folder: the name is then the file's own path (from the working folder
    // when relative), as a name with its folder written out is taken elsewhere.
    if (vol == 0)
        return name;
    char full[MAX_PATH_CHARS];
    if (path_toabsolutesystempath(vol, name, full) != MAX_ERR_NONE) {
        error("%s: %s: no such folder (path %d)", who, name, static_cast<int>(vol));
        return std::string();
    }
    return full;
}

// Only the box name space holds classes a patcher's boxes are made of.
bool boxNamespace(const char *who, t_symbol *classnamespace) {
    if (!classnamespace || classnamespace == gensym("") || classnamespace == gensym("box"))
        return true;
    error("%s: the class name space %s holds no box classes; only \"box\" does", who,
          classnamespace->s_name);
    return false;
}

t_object *loadFile(const char *who, const char *name, short vol, long ac, const t_atom *av) {
    const std::string path = fileAt(who, name, vol);
    return path.empty() ? nullptr : openThroughOpener(who, path, nullptr, 0, ac, av);
}

// The path a patcher read from text stands at: beside the file it is named after when the path
// id finds one, else just its name (abstractions are then looked for in the search path).
std::string namedPath(const char *name, short vol) {
    if (!name)
        return std::string();
    char full[MAX_PATH_CHARS];
    if (vol && path_toabsolutesystempath(vol, name, full) == MAX_ERR_NONE)
        return full;
    return name;
}

} // namespace

} // namespace maxhost

extern "C" {

void maxhost_set_patch_opener(maxhost_patch_opener_fn fn, void *ctx) {
    maxhost::patch_opener = fn;
    maxhost::patch_opener_context = ctx;
}

void maxhost_loadbang(t_object *x) {
    static t_symbol *const loadbang = gensym("loadbang");
    if (!x || !object_getmethod(x, loadbang))
        return;
    if (maxhost::loadbang_holds > 0) {
        try {
            maxhost::held_loadbangs.push_back(x);
            return;
        } catch (const std::bad_alloc &) {
            // Sent now rather than lost: early is better than never.
            object_error(x, "loadbang: no memory to hold it; sent now");
        }
    }
    object_method(x, loadbang);
}

void loadbang_suspend(void) {
    ++maxhost::loadbang_holds;
}

// The held loadbangs go out when the last hold is let go, in the order they were due; an
// object freed meanwhile is skipped. A resume with no hold says so and changes nothing.
void loadbang_resume(void) {
    if (maxhost::loadbang_holds <= 0) {
        error("loadbang_resume: loadbangs are not held (no loadbang_suspend before it)");
        return;
    }
    if (--maxhost::loadbang_holds > 0)
        return;
    std::vector<t_object *> due;
    due.swap(maxhost::held_loadbangs);
    static t_symbol *const loadbang = gensym("loadbang");
    for (t_object *x : due)
        if (!object_isnogood(x))
            object_method(x, loadbang);
}

void *fileload(C74_CONST char *name, short vol) {
    return maxhost::loadFile("fileload", name, vol, 0, nullptr);
}

// The symbol names what the file was opened as in the platform's older file kinds; headless,
// every file is read as a patcher, and one that is not (a table, text) is refused by the
// opener with a console line, as couldedit asks when the file cannot be edited here.
void *intload(C74_CONST char *name, short volume, t_symbol *, short ac, t_atom *av, short) {
    return maxhost::loadFile("intload", name, volume, ac > 0 ? ac : 0, av);
}

void *stringload(C74_CONST char *name) {
    if (!name || !*name) {
        error("stringload: no file name");
        return nullptr;
    }
    char found[MAX_FILENAME_CHARS];
    std::strncpy(found, name, sizeof found - 1);
    found[sizeof found - 1] = '\0';
    short path = 0;
    t_fourcc type = 0;
    if (locatefile_extended(found, &path, &type, nullptr, 0)) {
        error("stringload: %s: not found in the search path", name);
        return nullptr;
    }
    return maxhost::loadFile("stringload", found, path, 0, nullptr);
}

// Headless, no window comes forward: a top patcher opened from the same file already is
// answered instead of a second copy.
void *onecopy_fileload(C74_CONST char *s, short path) {
    const std::string file = maxhost::fileAt("onecopy_fileload", s, path);
    if (file.empty())
        return nullptr;
    // Opened files keep their absolute path (jpatcher_get_filepath).
    std::error_code ignored;
    t_symbol *wanted = gensym(std::filesystem::absolute(file, ignored).string().c_str());
    for (t_object *p : maxhost::topPatchers())
        if (jpatcher_get_filepath(p) == wanted)
            return p;
    return maxhost::openThroughOpener("onecopy_fileload", file, nullptr, 0, 0, nullptr);
}

void *jpatcher_load(const char *name, short volume, short ac, t_atom *av) {
    return maxhost::loadFile("jpatcher_load", name, volume, ac > 0 ? ac : 0, av);
}

void *jpatcher_load_namespace(const char *name, short volume, short ac, t_atom *av,
                              t_symbol *classnamespace) {
    if (!maxhost::boxNamespace("jpatcher_load_namespace", classnamespace))
        return nullptr;
    return jpatcher_load(name, volume, ac, av);
}

void *jpatcher_load_frombuffer(char *name, short vol, const char *json, long len, short ac,
                               t_atom *av) {
    if (!json || len <= 0) {
        error("jpatcher_load_frombuffer: no patcher text");
        return nullptr;
    }
    return maxhost::openThroughOpener("jpatcher_load_frombuffer", maxhost::namedPath(name, vol),
                                      json, len, ac > 0 ? ac : 0, av);
}

void *jpatcher_load_frombuffer_namespace(const char *name, short vol, const char *json, long len,
                                         short ac, t_atom *av, t_symbol *classnamespace) {
    if (!maxhost::boxNamespace("jpatcher_load_frombuffer_namespace", classnamespace))
        return nullptr;
    return jpatcher_load_frombuffer(const_cast<char *>(name), vol, json, len, ac, av);
}

// The dictionary holds what a patch file holds ({"patcher": {...}}); it is read as that file's
// text would be, so a patcher from a dictionary and one from its file are made alike.
void *jpatcher_load_fromdictionary(const char *name, short vol, t_object *rd, short ac,
                                   t_atom *av) {
    if (!rd || object_classname(rd) != gensym("dictionary")) {
        error("jpatcher_load_fromdictionary: no dictionary");
        return nullptr;
    }
    std::string text;
    try {
        text = maxhost::dictionaryToJson(reinterpret_cast<t_dictionary *>(rd));
    } catch (const std::bad_alloc &) {
        error("jpatcher_load_fromdictionary: out of memory");
        return nullptr;
    }
    return maxhost::openThroughOpener("jpatcher_load_fromdictionary", maxhost::namedPath(name, vol),
                                      text.c_str(), static_cast<long>(text.size()), ac > 0 ? ac : 0,
                                      av);
}

void *jpatcher_load_fromdictionary_namespace(const char *name, short vol, t_object *rd, short ac,
                                             t_atom *av, t_symbol *classnamespace) {
    if (!maxhost::boxNamespace("jpatcher_load_fromdictionary_namespace", classnamespace))
        return nullptr;
    return jpatcher_load_fromdictionary(name, vol, rd, ac, av);
}

short ispatcher(t_object *x) {
    return maxhost::asPatcher(x) ? 1 : 0;
}

// An object box is a box of maxclass "newobj"; a UI object (its own box) and the object inside
// a box are no object boxes.
short isnewex(t_object *x) {
    static t_symbol *const newobj = gensym("newobj");
    return maxhost::isHostBox(x) && jbox_get_maxclass(x) == newobj ? 1 : 0;
}

// An object that holds patchers of its own answers them through its "subpatcher" method,
// called as void *subpatcher(x, index, arg) and answering null past the last; an object the
// host made a subpatcher for (a patcher box, a bpatcher) holds that one at index 0. *index
// moves past each patcher answered, so a loop on it walks them all. The box of an object may
// stand for it.
void *object_subpatcher(t_object *x, long *index, void *arg) {
    if (!x || !index || *index < 0)
        return nullptr;
    if (maxhost::isHostBox(x))
        x = maxhost::objectOfBox(x);
    if (!x)
        return nullptr;
    static t_symbol *const subpatcher = gensym("subpatcher");
    if (method m = object_getmethod(x, subpatcher)) {
        void *p = reinterpret_cast<void *(*)(t_object *, long, void *)>(m)(x, *index, arg);
        if (p)
            ++*index;
        return p;
    }
    const maxhost::PatchBoxRecord *r = maxhost::boxRecordOf(x);
    if (*index == 0 && r && r->subpatcher) {
        ++*index;
        return r->subpatcher;
    }
    return nullptr;
}

// Every patcher that stands on its own (a file's, a script's; not those inside boxes), oldest
// first, until fun answers non-zero. fun may free patchers: the list is taken first and each
// patcher is asked after only while it lives.
void patcher_eachdo(t_intmethod fun, void *arg) {
    if (!fun)
        return;
    std::vector<t_object *> patchers;
    try {
        patchers = maxhost::topPatchers();
    } catch (const std::bad_alloc &) {
        error("patcher_eachdo: out of memory");
        return;
    }
    using EachFn = long (*)(t_object *, void *);
    for (t_object *p : patchers)
        if (!object_isnogood(p) && reinterpret_cast<EachFn>(fun)(p, arg))
            return;
}

} // extern "C"
