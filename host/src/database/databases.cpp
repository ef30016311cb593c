// Opening and closing databases: one SQLite connection per name, shared by every db_open of
// that name and closed when the last of them closes.
#include "database/database_record.h"
#include "maxhost/safe_files.h"
#include "objects/nobox_class.h"
#include "system/path_table.h"

#include <map>
#include <mutex>
#include <new>

namespace {

t_class *cached_class = nullptr;

std::mutex registry_lock;

std::map<std::string, maxhost::DatabaseRecord *> &openDatabases() {
    static auto *databases = new std::map<std::string, maxhost::DatabaseRecord *>();
    return *databases;
}

void *databaseNewMethod() {
    return nullptr; // made by db_open only: it needs a name and a connection
}

// Also reached when an external frees the database with object_free instead of db_close:
// the connection closes either way, and nothing is left in the registry.
void databaseFreeMethod(maxhost::DatabaseRecord *x) {
    {
        std::lock_guard<std::mutex> guard(registry_lock);
        auto &databases = openDatabases();
        if (x->name) {
            auto found = databases.find(*x->name);
            if (found != databases.end() && found->second == x)
                databases.erase(found);
        }
    }
    if (x->views)
        maxhost::orphanViews(x);
    if (x->handle) {
        // An unbalanced transaction is committed, not dropped: losing what the external wrote
        // would be silent, a note on the console is not.
        if (x->transactionDepth > 0) {
            post("database %s: closed inside a transaction; its changes are committed",
                 x->name ? x->name->c_str() : "");
            sqlite3_exec(x->handle, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_close_v2(x->handle);
    }
    delete x->views;
    delete x->name;
}

t_class *databaseClass() {
    return maxhost::noboxClass(cached_class, "database", maxhost::asMethod(databaseNewMethod),
                               maxhost::asMethod(databaseFreeMethod),
                               sizeof(maxhost::DatabaseRecord));
}

// A host path ("Volume:/dir/file.db") or a file-system path, as a file-system path.
std::string fileOf(const char *fullpath) {
    std::string path(fullpath);
    std::string folder;
    std::string file;
    if (maxhost::splitPath(path, folder, file))
        return maxhost::fileSystemPath(folder) + (folder.back() == '/' ? "" : "/") + file;
    return path;
}

} // namespace

extern "C" {

t_max_err db_open(t_symbol *dbname, const char *fullpath, t_database **db) {
    return db_open_ext(dbname, fullpath, db, DB_OPEN_FLAGS_NONE);
}

t_max_err db_open_ext(t_symbol *dbname, const char *fullpath, t_database **db, long flags) {
    if (!db || !dbname)
        return MAX_ERR_INVALID_PTR;
    if (*db)
        db_close(db);
    // Released before a refused record is freed: its free method takes the lock too.
    std::unique_lock<std::mutex> guard(registry_lock);
    auto &databases = openDatabases();
    auto found = databases.find(dbname->s_name);
    if (found != databases.end()) {
        ++found->second->users;
        *db = &found->second->ob;
        return MAX_ERR_NONE;
    }
    t_class *c = databaseClass();
    auto *x = c ? static_cast<maxhost::DatabaseRecord *>(object_alloc(c)) : nullptr;
    if (!x)
        return MAX_ERR_OUT_OF_MEM;
    x->handle = nullptr;
    x->users = 1;
    x->transactionDepth = 0;
    x->name = new (std::nothrow) std::string(dbname->s_name);
    x->views = new (std::nothrow) std::vector<maxhost::DatabaseViewRecord *>();
    if (!x->name || !x->views) {
        guard.unlock();
        object_free(x);
        return MAX_ERR_OUT_OF_MEM;
    }
    // Without a path the database lives in memory, one per name.
    const std::string file = fullpath ? fileOf(fullpath) : std::string(":memory:");
    // A pipe or device named as the database is refused before SQLite opens it (its first read
    // would wait on a pipe for ever), and so is a link planted in a shared folder.
    if (fullpath) {
        std::string refusal = maxhost::linkRefusal(file);
        if (refusal.empty())
            refusal = maxhost::notARegularFileRefusal(file);
        if (!refusal.empty()) {
            error("db_open: cannot open %s: %s", file.c_str(), refusal.c_str());
            guard.unlock();
            object_free(x);
            return MAX_ERR_GENERIC;
        }
    }
    const int mode = (flags & DB_OPEN_FLAGS_READONLY)
                         ? SQLITE_OPEN_READONLY
                         : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(file.c_str(), &x->handle, mode | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        error("db_open: cannot open %s: %s", file.c_str(),
              x->handle ? sqlite3_errmsg(x->handle) : "out of memory");
        guard.unlock();
        object_free(x);
        return MAX_ERR_GENERIC;
    }
    databases[*x->name] = x;
    *db = &x->ob;
    return MAX_ERR_NONE;
}

t_max_err db_close(t_database **db) {
    if (!db || !*db)
        return MAX_ERR_INVALID_PTR;
    auto *x = reinterpret_cast<maxhost::DatabaseRecord *>(*db);
    *db = nullptr;
    bool last;
    {
        std::lock_guard<std::mutex> guard(registry_lock);
        last = --x->users <= 0;
    }
    if (last)
        object_free(x);
    return MAX_ERR_NONE;
}

} // extern "C"
