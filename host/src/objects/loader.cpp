// Finding externals on the search path and loading them with the system's dynamic loader
// (objects/module_files.h).
#include "objects/classes.h"
#include "objects/loader.h"
#include "objects/quit_tasks.h"
#include "objects/object_model.h"
#include "objects/class_fallback.h"
#include "objects/module_files.h"
#include "system/search_paths.h"

#include "maxhost/host.h"

#include <sys/stat.h>

#include <algorithm>
#include <unordered_map>
#include <map>
#include <string>
#include <vector>

namespace {

struct LoadedExternal {
    void *handle;
    std::vector<t_class *> classes; // registered by its entry function
};
std::vector<LoadedExternal> loaded; // in loading order
std::map<std::string, void *> handlesByFile;
std::string reasonText;
maxhost::ClassFallback classFallback = nullptr;

bool isFile(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A class name becomes part of a file name only when it cannot leave the search folder.
bool usableAsFileName(const char *name) {
    std::string n(name);
#ifdef _WIN32
    if (n.find('\\') != std::string::npos) // a folder separator there too
        return false;
#endif
    return !n.empty() && n.find('/') == std::string::npos && n != "." && n != "..";
}

// Runs the entry function: "ext_main" when the external has one, else "main".
t_symbol *loadingName = nullptr; // the external whose entry function runs

bool runEntry(void *handle) {
    using Entry = void (*)(void *);
    void *entry = maxhost::moduleFunction(handle, "ext_main");
    if (!entry)
        entry = maxhost::moduleFunction(handle, "main");
    if (!entry)
        return false;
    reinterpret_cast<Entry>(entry)(nullptr);
    return true;
}

// class_setname's table: a class name and the file (no extension) that holds its class.
std::unordered_map<std::string, std::string> &fileNames() {
    static auto *names = new std::unordered_map<std::string, std::string>; // kept to the end
    return *names;
}

} // namespace

namespace maxhost {
void setClassFallback(ClassFallback fallback) {
    classFallback = fallback;
}

t_symbol *loadingExternalName() {
    return loadingName;
}
} // namespace maxhost

extern "C" {

t_class *maxhost_class_load(t_symbol *classname, const char **reason) {
    if (reason)
        *reason = nullptr;
    if (!classname)
        return nullptr;
    t_symbol *box = gensym("box");
    if (t_class *c = class_findbyname(box, classname))
        return c;
    reasonText.clear();
    if (!usableAsFileName(classname->s_name)) {
        reasonText = std::string("no class named ") + classname->s_name;
    } else {
        std::string file;
        // A class class_setname filed under another file is looked for in that file too.
        std::vector<std::string> names{classname->s_name};
        auto named = fileNames().find(classname->s_name);
        if (named != fileNames().end())
            names.push_back(named->second);
        for (const std::string &name : names) {
            for (const std::string &dir : maxhost::searchFolders()) {
                std::string candidate = dir + "/" + name + maxhost::kExternalSuffix;
                if (isFile(candidate)) {
                    file = candidate;
                    break;
                }
            }
            if (!file.empty())
                break;
        }
        if (file.empty() && classFallback) {
            if (t_class *c = classFallback(classname))
                return c;
        }
        if (file.empty()) {
            reasonText =
                std::string("no external for class ") + classname->s_name + " on the search path";
        } else if (handlesByFile.count(file)) {
            reasonText = file + " did not register class " + classname->s_name;
        } else {
            std::string why;
            void *handle = maxhost::openModule(file, why);
            if (!handle) {
                reasonText = std::string("cannot load ") + file + ": " + why;
            } else {
                handlesByFile[file] = handle;
                std::vector<t_class *> before = maxhost::registeredClasses();
                t_symbol *outer = loadingName; // an entry function may load another external
                loadingName = classname;
                bool entered = runEntry(handle);
                loadingName = outer;
                LoadedExternal external{handle, {}};
                for (t_class *c : maxhost::registeredClasses())
                    if (std::find(before.begin(), before.end(), c) == before.end())
                        external.classes.push_back(c);
                loaded.push_back(std::move(external));
                if (!entered)
                    reasonText = file + " has no entry function";
                else if (t_class *c = class_findbyname(box, classname))
                    return c;
                else
                    reasonText = file + " did not register class " + classname->s_name;
            }
        }
    }
    if (reason)
        *reason = reasonText.c_str();
    return nullptr;
}

// The classes an external registered leave their name spaces first, so nothing can make an
// object whose code is gone; objects of those classes must have been freed before.
// Kept past maxhost_unload_externals: a box of that name made later loads that file again.
void class_setname(char *obname, char *filename) {
    if (!obname || !filename || !usableAsFileName(filename)) {
        object_error(nullptr, "class_setname: %s is no file name", filename ? filename : "NULL");
        return;
    }
    try {
        fileNames()[obname] = filename;
    } catch (const std::bad_alloc &) {
        object_error(nullptr, "class_setname: out of memory, %s is not filed", obname);
    }
}

void maxhost_unload_externals(void) {
    maxhost::runQuitTasks(); // their code is in the externals about to go
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        for (t_class *c : it->classes)
            maxhost::unregisterClass(c);
        maxhost::closeModule(it->handle);
    }
    loaded.clear();
    handlesByFile.clear();
}

} // extern "C"
