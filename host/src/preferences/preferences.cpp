// Preferences: named values in one dictionary, read from preferences.json of the user's
// configuration folder on first use and written back after every change.
//
// Written at once rather than at exit: a headless host may be stopped at any moment, and a
// preference set and then lost would be a silent loss. The folder is looked up again on each
// use, so a change of $XDG_CONFIG_HOME (a test's scratch folder) reads that folder's file.
#include "dictionaries/dictionary_json.h"

#include "ext.h"
#include "ext_obex.h"
#include "ext_preferences.h"
#include "maxhost/safe_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::recursive_mutex store_lock;
t_dictionary *store = nullptr;
std::string store_folder;     // the folder store was read from
bool store_file_kept = false; // its file is no dictionary: changes are not written over it

// $XDG_CONFIG_HOME/maxhost, else ~/.config/maxhost; empty when neither is set.
std::string configurationFolder() {
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg)
        return std::string(xdg) + "/maxhost";
    const char *home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.config/maxhost";
    return std::string();
}

bool makeFolder(const std::string &folder) {
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/')
            continue;
        const std::string part = folder.substr(0, at);
#ifdef _WIN32
        const int made = mkdir(part.c_str()); // Windows' mkdir takes no mode
#else
        const int made = mkdir(part.c_str(), 0755);
#endif
        if (made != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// A file name of the folder: no path of its own, so it stays inside the folder.
bool fileIn(const std::string &folder, const char *filename, std::string &path) {
    if (folder.empty() || !filename || !*filename || std::strchr(filename, '/') ||
        std::strcmp(filename, "..") == 0)
        return false;
    path = folder + "/" + filename;
    return true;
}

t_dictionary *readJson(const std::string &path, bool quietIfMissing, bool *unreadable = nullptr) {
    std::string text, why;
    struct stat there;
#ifdef _WIN32
    const int found = stat(path.c_str(), &there); // no symbolic links to tell apart there
#else
    const int found = lstat(path.c_str(), &there);
#endif
    if (quietIfMissing && found != 0)
        return nullptr;
    if (!maxhost::readWholeFile(path, text, why)) {
        error("preferences: %s", why.c_str());
        return nullptr;
    }
    t_dictionary *d = maxhost::dictionaryFromJson(text.c_str(), why);
    if (!d) {
        error("preferences: %s is no dictionary (%s); it is left as it is", path.c_str(),
              why.c_str());
        if (unreadable)
            *unreadable = true;
    }
    return d;
}

t_max_err writeJson(const t_dictionary *d, const std::string &folder, const std::string &path) {
    if (!makeFolder(folder)) {
        error("preferences: cannot make the folder %s", folder.c_str());
        return MAX_ERR_GENERIC;
    }
    // Written beside and moved over (maxhost/safe_files.h), so a failed write leaves the old
    // file whole.
    std::string why;
    if (!maxhost::writeWholeFile(path, maxhost::dictionaryToJson(d), why)) {
        error("preferences: %s", why.c_str());
        return MAX_ERR_GENERIC;
    }
    return MAX_ERR_NONE;
}

// The store of the current folder, read when the folder is new. Under store_lock.
t_dictionary *currentStore() {
    const std::string folder = configurationFolder();
    if (store && folder == store_folder)
        return store;
    if (store)
        object_free(store);
    std::string path;
    store_file_kept = false;
    store =
        fileIn(folder, "preferences.json", path) ? readJson(path, true, &store_file_kept) : nullptr;
    if (!store)
        store = dictionary_new();
    store_folder = folder;
    return store;
}

void save() {
    if (store_file_kept) {
        error("preferences: %s/preferences.json is no dictionary and is not written over; the "
              "change is kept until the host ends",
              store_folder.c_str());
        return;
    }
    std::string path;
    if (!fileIn(store_folder, "preferences.json", path)) {
        error("preferences: no configuration folder (neither XDG_CONFIG_HOME nor HOME is set); "
              "the change is kept until the host ends");
        return;
    }
    writeJson(store, store_folder, path);
}

void setAtoms(const char *name, long argc, t_atom *argv) {
    if (!name)
        return;
    std::lock_guard<std::recursive_mutex> guard(store_lock);
    t_dictionary *d = currentStore();
    if (!d)
        return;
    t_symbol *key = gensym(name);
    dictionary_deleteentry(d, key);
    if (argc == 1)
        dictionary_appendatom(d, key, argv);
    else
        dictionary_appendatoms(d, key, argc, argv);
    save();
}

} // namespace

extern "C" {

t_dictionary *simpleprefs_dictionary(void) {
    std::lock_guard<std::recursive_mutex> guard(store_lock);
    return currentStore();
}

t_max_err preferences_getatomforkey(t_symbol *key, t_atom *value) {
    if (!key || !value)
        return MAX_ERR_INVALID_PTR;
    std::lock_guard<std::recursive_mutex> guard(store_lock);
    t_dictionary *d = currentStore();
    if (!d)
        return MAX_ERR_GENERIC;
    return dictionary_getatom(d, key, value);
}

t_symbol *preferences_getsym(C74_CONST char *name) {
    t_atom a;
    if (!name || preferences_getatomforkey(gensym(name), &a) != MAX_ERR_NONE)
        return gensym("");
    return atom_getsym(&a);
}

void preferences_setsym(C74_CONST char *name, t_symbol *value) {
    t_atom a;
    atom_setsym(&a, value ? value : gensym(""));
    setAtoms(name, 1, &a);
}

long preferences_getlong(C74_CONST char *name) {
    t_atom a;
    if (!name || preferences_getatomforkey(gensym(name), &a) != MAX_ERR_NONE)
        return 0;
    return static_cast<long>(atom_getlong(&a));
}

void preferences_setlong(C74_CONST char *name, long value) {
    t_atom a;
    atom_setlong(&a, value);
    setAtoms(name, 1, &a);
}

long preferences_getchar(C74_CONST char *name) {
    return preferences_getlong(name);
}

void preferences_setchar(C74_CONST char *name, long value) {
    preferences_setlong(name, value);
}

t_max_err preferences_getatoms(C74_CONST char *name, long *argc, t_atom **argv) {
    if (!name || !argc || !argv)
        return MAX_ERR_INVALID_PTR;
    *argc = 0;
    *argv = nullptr;
    std::lock_guard<std::recursive_mutex> guard(store_lock);
    t_dictionary *d = currentStore();
    long ac = 0;
    t_atom *av = nullptr;
    if (!d || dictionary_getatoms(d, gensym(name), &ac, &av) != MAX_ERR_NONE)
        return MAX_ERR_GENERIC;
    if (ac <= 0)
        return MAX_ERR_NONE;
    auto *copy =
        reinterpret_cast<t_atom *>(sysmem_newptr(static_cast<t_ptr_size>(ac) * sizeof(t_atom)));
    if (!copy)
        return MAX_ERR_OUT_OF_MEM;
    std::memcpy(copy, av, static_cast<size_t>(ac) * sizeof(t_atom));
    *argc = ac;
    *argv = copy;
    return MAX_ERR_NONE;
}

t_max_err preferences_setatoms(C74_CONST char *name, long argc, t_atom *argv) {
    if (!name || argc < 0 || (argc > 0 && !argv))
        return MAX_ERR_INVALID_PTR;
    setAtoms(name, argc, argv);
    return MAX_ERR_NONE;
}

t_max_err preferences_writedictionary(C74_CONST t_dictionary *d, C74_CONST char *filename) {
    const std::string folder = configurationFolder();
    std::string path;
    if (!d || !fileIn(folder, filename, path)) {
        error("preferences_writedictionary: %s is no file name of the configuration folder",
              filename ? filename : "(null)");
        return MAX_ERR_GENERIC;
    }
    return writeJson(d, folder, path);
}

t_max_err preferences_readdictionary(C74_CONST char *filename, t_dictionary **d) {
    if (!d)
        return MAX_ERR_INVALID_PTR;
    *d = nullptr;
    std::string path;
    if (!fileIn(configurationFolder(), filename, path)) {
        error("preferences_readdictionary: %s is no file name of the configuration folder",
              filename ? filename : "(null)");
        return MAX_ERR_GENERIC;
    }
    *d = readJson(path, false);
    return *d ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

// The folder name of the configuration folder (made, with the configuration folder, when
// create is non-zero): 0 and its path id in *path, else 1. name is one folder, no path.
short preferences_path(C74_CONST char *name, short create, short *path) {
    std::string folder;
    if (!path || !fileIn(configurationFolder(), name, folder))
        return 1;
    struct stat st;
    if (create && !makeFolder(folder))
        return 1;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return 1;
    char file[MAX_FILENAME_CHARS];
    return path_frompathname((folder + "/").c_str(), path, file);
}

// The folder name inside the folder of path id path, made when create is non-zero.
short preferences_subpath(C74_CONST char *name, short path, short create, short *subpath) {
    if (!subpath || !name || !*name || std::strchr(name, '/') || std::strcmp(name, "..") == 0)
        return 1;
    if (create) {
        short made = 0;
        return path_createfolder(path, name, &made) == 0 ? (*subpath = made, 0) : 1;
    }
    return path_getpath(path, name, subpath);
}

} // extern "C"
