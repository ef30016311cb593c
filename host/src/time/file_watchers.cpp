// File watchers: a file (or a folder) looked at every 100 ms of the host's logical time, its
// owner sent "filechanged" when it changed. The logical clock makes a watcher deterministic: a
// script that writes the file and waits sees the call.
#include "ext.h"
#include "ext_obex.h"
#include "ext_path.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

constexpr double kPollMs = 100.0;

struct Look {
    bool exists = false;
    long long modified = 0; // nanoseconds
    long long size = 0;
    bool operator!=(const Look &o) const {
        return exists != o.exists || modified != o.modified || size != o.size;
    }
};

struct FileWatcher {
    t_object ob;
    t_object *owner;
    short path;
    char filename[MAX_FILENAME_CHARS];
    char full[MAX_PATH_CHARS];
    t_clock *clock;
    Look last;
    bool running;
};

Look lookAt(const char *full) {
    Look l;
    struct stat st;
    if (::stat(full, &st) == 0) {
        l.exists = true;
#ifdef _WIN32
        // Windows' stat gives whole seconds; a size change still shows a quick rewrite.
        l.modified = static_cast<long long>(st.st_mtime) * 1000000000LL;
#else
        l.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
#endif
        l.size = static_cast<long long>(st.st_size);
    }
    return l;
}

void watcherTick(FileWatcher *w) {
    if (!w->running)
        return;
    const Look now = lookAt(w->full);
    if (now != w->last) {
        w->last = now;
        // The owner's method takes a C string and a short (A_CANT): called directly, as the
        // platform calls it.
        method m = zgetfn(w->owner, gensym("filechanged"));
        if (m)
            reinterpret_cast<void (*)(t_object *, char *, short)>(m)(w->owner, w->filename,
                                                                     w->path);
        else
            object_error(w->owner,
                         "filewatcher: %s changed, and the object has no "
                         "\"filechanged\" method",
                         w->full);
    }
    if (w->running)
        clock_fdelay(w->clock, kPollMs);
}

void watcherFree(FileWatcher *w) {
    if (w->clock) {
        clock_unset(w->clock);
        object_free(w->clock);
    }
}

t_class *watcherClass() {
    static t_class *c = [] {
        t_class *k = class_new("filewatcher", nullptr, reinterpret_cast<method>(watcherFree),
                               sizeof(FileWatcher), nullptr, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

} // namespace

extern "C" {

// NULL, with a console error, for an unknown folder or a name that does not fit.
void *filewatcher_new(t_object *owner, const short path, const char *filename) {
    if (!owner)
        return nullptr;
    auto *w = static_cast<FileWatcher *>(object_alloc(watcherClass()));
    if (!w)
        return nullptr;
    w->owner = owner;
    w->path = path;
    const char *name = filename ? filename : "";
    if (std::strlen(name) >= sizeof w->filename ||
        path_toabsolutesystempath(path, name, w->full) != MAX_ERR_NONE) {
        object_error(owner, "filewatcher_new: no file \"%s\" in folder %d to watch", name, path);
        object_free(w);
        return nullptr;
    }
    std::strcpy(w->filename, name);
    w->clock = clock_new(w, reinterpret_cast<method>(watcherTick));
    if (!w->clock) {
        object_free(w);
        return nullptr;
    }
    return w;
}

// What the file is now is the state later changes are told against.
void filewatcher_start(void *x) {
    auto *w = static_cast<FileWatcher *>(x);
    if (!w || w->running)
        return;
    w->last = lookAt(w->full);
    w->running = true;
    clock_fdelay(w->clock, kPollMs);
}

void filewatcher_stop(void *x) {
    auto *w = static_cast<FileWatcher *>(x);
    if (!w)
        return;
    w->running = false;
    clock_unset(w->clock);
}

} // extern "C"
