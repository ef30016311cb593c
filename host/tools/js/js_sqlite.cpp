// SQLite and SQLResult, on the host's database interface (ext_database.h, SQLite itself):
// new SQLite; open(FILE[, ONDISK]) (ONDISK 0: a database in memory, the script's own),
// exec(SQL[, RESULT]), close(); new SQLResult; numrecords(), numfields(), fieldname(I),
// value(FIELD, RECORD) (a string, as the platform's results hold them).
// Chosen: a failed statement throws an Error with SQLite's reason (the host's console line
// says it too); a file is opened with the user's rights; two SQLite objects that open one file
// share the database, as the platform's db_open does.
#include <string>

#include "ext.h"
#include "ext_database.h"
#include "ext_obex.h"
#include "js/js_api.h"
#include "js/js_class_names.h"
#include "js/js_values.h"

namespace maxhost_tool {

namespace {

// The two class keys mark instances in constructWith and are checked again before a method uses
// `this`. The two properties hold raw native pointers on the script object, and null there means
// nothing is open or filled yet.
constexpr const char *kSqliteClassKey = "SQLite";
constexpr const char *kResultClassKey = "SQLResult";
constexpr const char *kDatabaseProperty = MAXHOST_JS_HIDDEN("database");
constexpr const char *kResultProperty = MAXHOST_JS_HIDDEN("result");

// Duktape gives null for a property that is missing or holds no pointer, so callers need only a
// null test. The stack is left as it was found.
void *pointerOf(duk_context *ctx, duk_idx_t idx, const char *key) {
    duk_get_prop_string(ctx, idx, key);
    void *p = duk_get_pointer(ctx, -1);
    duk_pop(ctx);
    return p;
}

// Null when no database is open: exec turns that into a script error, while open and close accept
// it.
t_database *databaseOfThis(duk_context *ctx, const char *method) {
    requireThisInstance(ctx, kSqliteClassKey, method);
    duk_push_this(ctx);
    auto *db = static_cast<t_database *>(pointerOf(ctx, -1, kDatabaseProperty));
    duk_pop(ctx);
    return db;
}

void closeOn(duk_context *ctx, duk_idx_t self) {
    // The pushes below would shift a negative index such as -1 onto another value, so it is made
    // absolute first.
    self = duk_normalize_index(ctx, self);
    auto *db = static_cast<t_database *>(pointerOf(ctx, self, kDatabaseProperty));
    if (db)
        db_close(&db);
    // Cleared so that a second close, or the finalizer after a close, finds null and does not
    // close the same database again.
    duk_push_pointer(ctx, nullptr);
    duk_put_prop_string(ctx, self, kDatabaseProperty);
}

duk_ret_t sqliteOpen(duk_context *ctx) {
    // Called for its check of `this`; the pointer is not needed here.
    databaseOfThis(ctx, "open");
    duk_push_this(ctx);
    // Whatever was open is closed before the arguments are read, so an open that fails leaves the
    // object with no database.
    closeOn(ctx, -1);
    const std::string file = duk_require_string(ctx, 0);
    // Only the number 0 selects memory; a missing second argument means on disk.
    const bool on_disk = !duk_is_number(ctx, 1) || duk_get_number(ctx, 1) != 0;
    // Databases are shared by name, so each one in memory gets a fresh number: open("a", 0) called
    // twice gives js-memory-1-a, then js-memory-2-a.
    static long memory_databases = 0;
    const std::string name =
        on_disk ? file : "js-memory-" + std::to_string(++memory_databases) + "-" + file;
    t_database *db = nullptr;
    if (db_open(gensym(name.c_str()), on_disk ? file.c_str() : nullptr, &db) != MAX_ERR_NONE)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "SQLite.open: cannot open %s", file.c_str());
    duk_push_this(ctx);
    duk_push_pointer(ctx, db);
    duk_put_prop_string(ctx, -2, kDatabaseProperty);
    return 0;
}

duk_ret_t sqliteExec(duk_context *ctx) {
    t_database *db = databaseOfThis(ctx, "exec");
    if (!db)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "SQLite.exec: no database is open");
    const char *sql = duk_require_string(ctx, 0);
    t_db_result *result = nullptr;
    // A missing second argument reads as undefined, which is no SQLResult, so the rows are then
    // dropped.
    const bool keep = isInstanceOf(ctx, 1, kResultClassKey);
    // A result from an earlier exec is handed back in to be refilled; with null, the query makes a
    // new one.
    if (keep)
        result = static_cast<t_db_result *>(pointerOf(ctx, 1, kResultProperty));
    const t_max_err err = db_query_direct(db, &result, sql);
    // Ownership is settled before the error test, because the throw leaves the function: a kept
    // result belongs to the SQLResult and is freed by its finalizer, any other is freed here.
    if (keep) {
        duk_push_pointer(ctx, result);
        duk_put_prop_string(ctx, 1, kResultProperty);
    } else if (result) {
        object_free(result);
    }
    if (err != MAX_ERR_NONE)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "SQLite.exec: the statement failed: %s", sql);
    return 0;
}

duk_ret_t sqliteClose(duk_context *ctx) {
    databaseOfThis(ctx, "close");
    duk_push_this(ctx);
    closeOn(ctx, -1);
    return 0;
}

duk_ret_t sqliteFinalize(duk_context *ctx) {
    closeOn(ctx, 0);
    return 0;
}

// Null until an exec has been given this SQLResult; the readers below then answer 0 or undefined.
t_db_result *resultOfThis(duk_context *ctx, const char *method) {
    requireThisInstance(ctx, kResultClassKey, method);
    duk_push_this(ctx);
    auto *r = static_cast<t_db_result *>(pointerOf(ctx, -1, kResultProperty));
    duk_pop(ctx);
    return r;
}

duk_ret_t resultNumrecords(duk_context *ctx) {
    t_db_result *r = resultOfThis(ctx, "numrecords");
    duk_push_number(ctx, r ? static_cast<double>(db_result_numrecords(r)) : 0);
    return 1;
}

duk_ret_t resultNumfields(duk_context *ctx) {
    t_db_result *r = resultOfThis(ctx, "numfields");
    duk_push_number(ctx, r ? static_cast<double>(db_result_numfields(r)) : 0);
    return 1;
}

duk_ret_t resultFieldname(duk_context *ctx) {
    t_db_result *r = resultOfThis(ctx, "fieldname");
    const long i = wholeNumberAt(ctx, 0);
    // Returning 0 hands the script undefined. With 3 fields, 0 to 2 are valid and 3 is not; a
    // missing index becomes NaN, which wholeNumberAt turns into 0, the first field.
    if (!r || i < 0 || i >= db_result_numfields(r))
        return 0;
    duk_push_string(ctx, db_result_fieldname(r, i));
    return 1;
}

duk_ret_t resultValue(duk_context *ctx) {
    t_db_result *r = resultOfThis(ctx, "value");
    const long field = wholeNumberAt(ctx, 0);
    const long record = wholeNumberAt(ctx, 1);
    if (!r || field < 0 || field >= db_result_numfields(r) || record < 0 ||
        record >= db_result_numrecords(r))
        return 0;
    // The script gives field then record, the database call takes record then field.
    const char *s = db_result_string(r, record, field);
    // A null value reaches the script as an empty string.
    duk_push_string(ctx, s ? s : "");
    return 1;
}

duk_ret_t resultFinalize(duk_context *ctx) {
    if (auto *r = static_cast<t_db_result *>(pointerOf(ctx, 0, kResultProperty)))
        object_free(r);
    return 0;
}

duk_ret_t constructWith(duk_context *ctx, const char *key, const char *property,
                        duk_c_function finalize) {
    if (!duk_is_constructor_call(ctx))
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR, "%s must be called with new", key);
    duk_push_this(ctx);
    markInstance(ctx, -1, key);
    // The property is set before the finalizer is attached, so the finalizer has a null to read
    // even if the object is never used.
    duk_push_pointer(ctx, nullptr);
    duk_put_prop_string(ctx, -2, property);
    duk_push_c_function(ctx, finalize, 1);
    duk_set_finalizer(ctx, -2);
    return 0;
}

duk_ret_t sqliteConstructor(duk_context *ctx) {
    return constructWith(ctx, kSqliteClassKey, kDatabaseProperty, sqliteFinalize);
}

duk_ret_t resultConstructor(duk_context *ctx) {
    return constructWith(ctx, kResultClassKey, kResultProperty, resultFinalize);
}

struct Method {
    const char *name;
    duk_c_function fn;
    // Duktape fills missing arguments with undefined up to this count and drops extra ones, so a
    // method may read every index below it.
    duk_idx_t nargs;
};

void installClass(duk_context *ctx, const char *name, duk_c_function constructor,
                  std::initializer_list<Method> methods) {
    duk_push_c_function(ctx, constructor, 0);
    duk_push_object(ctx);
    for (const Method &m : methods) {
        duk_push_c_function(ctx, m.fn, m.nargs);
        duk_put_prop_string(ctx, -2, m.name);
    }
    // The stack holds the constructor with the prototype above it; this pops the prototype into
    // the constructor, and the next line pops the constructor into the global object.
    duk_put_prop_string(ctx, -2, "prototype");
    duk_put_global_string(ctx, name);
}

} // namespace

void installSqliteClasses(duk_context *ctx) {
    installClass(ctx, "SQLite", sqliteConstructor,
                 {{"open", sqliteOpen, 2}, {"exec", sqliteExec, 2}, {"close", sqliteClose, 0}});
    installClass(ctx, "SQLResult", resultConstructor,
                 {{"numrecords", resultNumrecords, 0},
                  {"numfields", resultNumfields, 0},
                  {"fieldname", resultFieldname, 1},
                  {"value", resultValue, 2}});
}

} // namespace maxhost_tool
