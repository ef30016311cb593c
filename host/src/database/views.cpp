// Views: a query kept with its result, run again after every change to its database, its
// listeners told with "dbview_update".
#include "database/database_record.h"
#include "objects/nobox_class.h"

#include <algorithm>
#include <new>

namespace {

t_class *cached_class = nullptr;

void *viewNewMethod() {
    return nullptr; // made by db_view_create only
}

void viewFreeMethod(maxhost::DatabaseViewRecord *x) {
    if (x->database && x->database->views) {
        auto &views = *x->database->views;
        views.erase(std::remove(views.begin(), views.end(), x), views.end());
    }
    if (x->result)
        object_free(x->result);
    delete x->query;
}

// Runs the view's query into its result; a failing query leaves the result empty, with the
// error on the console.
void runView(maxhost::DatabaseViewRecord *x) {
    auto *result = reinterpret_cast<maxhost::ResultRecord *>(x->result);
    maxhost::clearResult(result);
    if (x->database && x->query)
        maxhost::runStatements(x->database, x->query->c_str(), result, false, false, "db_view");
}

} // namespace

namespace maxhost {

t_class *viewClass() {
    return noboxClass(cached_class, "dbview", asMethod(viewNewMethod), asMethod(viewFreeMethod),
                      sizeof(DatabaseViewRecord));
}

void refreshViews(DatabaseRecord *db) {
    if (!db->views)
        return;
    // A listener may query the database (which would refresh again) or remove a view: walk a
    // copy, and skip views gone meanwhile.
    const std::vector<DatabaseViewRecord *> views = *db->views;
    for (DatabaseViewRecord *view : views) {
        if (std::find(db->views->begin(), db->views->end(), view) == db->views->end())
            continue;
        runView(view);
        object_notify(view, gensym("dbview_update"), nullptr);
    }
}

void orphanViews(DatabaseRecord *db) {
    for (DatabaseViewRecord *view : *db->views) {
        view->database = nullptr;
        clearResult(reinterpret_cast<ResultRecord *>(view->result));
    }
    db->views->clear();
}

} // namespace maxhost

extern "C" {

t_max_err db_view_create(t_database *db, const char *sql, t_db_view **dbview) {
    if (!db || !sql || !dbview)
        return MAX_ERR_INVALID_PTR;
    auto *database = reinterpret_cast<maxhost::DatabaseRecord *>(db);
    t_class *c = maxhost::viewClass();
    auto *x = c ? static_cast<maxhost::DatabaseViewRecord *>(object_alloc(c)) : nullptr;
    if (!x)
        return MAX_ERR_OUT_OF_MEM;
    x->database = nullptr;
    x->result = nullptr;
    x->query = new (std::nothrow) std::string(sql);
    maxhost::ResultRecord *result = maxhost::newResult();
    x->result = result ? &result->ob : nullptr;
    if (!x->query || !x->result) {
        object_free(x);
        return MAX_ERR_OUT_OF_MEM;
    }
    database->views->push_back(x);
    x->database = database;
    runView(x);
    *dbview = &x->ob;
    return MAX_ERR_NONE;
}

t_max_err db_view_remove(t_database *, t_db_view **dbview) {
    if (!dbview || !*dbview)
        return MAX_ERR_INVALID_PTR;
    object_free(*dbview);
    *dbview = nullptr;
    return MAX_ERR_NONE;
}

// The view's own result, valid until the view is removed: not for the caller to free.
t_max_err db_view_getresult(t_db_view *dbview, t_db_result **result) {
    if (!dbview || !result)
        return MAX_ERR_INVALID_PTR;
    *result = reinterpret_cast<maxhost::DatabaseViewRecord *>(dbview)->result;
    return MAX_ERR_NONE;
}

t_max_err db_view_setquery(t_db_view *dbview, char *newquery) {
    if (!dbview || !newquery)
        return MAX_ERR_INVALID_PTR;
    auto *x = reinterpret_cast<maxhost::DatabaseViewRecord *>(dbview);
    x->query->assign(newquery);
    runView(x);
    object_notify(x, gensym("dbview_update"), nullptr);
    return MAX_ERR_NONE;
}

} // extern "C"
