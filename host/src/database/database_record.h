// The records behind the database objects: an open SQLite database, a query's result and a
// view, each a host object (freed with object_free) holding its C++ state by pointer.
#pragma once

#include "ext.h"
#include "ext_database.h"

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace maxhost {

struct DatabaseViewRecord;

// One row of a result: its texts, and the C strings db_result_nextrecord hands out (null for
// a SQL NULL).
struct ResultRow {
    std::vector<std::string> texts;
    std::vector<char *> fields;
};

struct ResultTable {
    std::vector<std::string> names;
    std::vector<std::unique_ptr<ResultRow>> rows;
    size_t next = 0; // the row db_result_nextrecord gives next
};

struct ResultRecord {
    t_object ob;
    ResultTable *table;
};

struct DatabaseRecord {
    t_object ob;
    sqlite3 *handle;
    std::string *name;
    long users;            // db_open calls for this name not yet closed
    long transactionDepth; // db_transaction_start calls not yet ended
    std::vector<DatabaseViewRecord *> *views;
};

struct DatabaseViewRecord {
    t_object ob;
    DatabaseRecord *database; // null once the database has closed
    std::string *query;
    t_db_result *result;
};

t_class *resultClass();
t_class *viewClass();

// A fresh empty result, or null when memory runs out.
ResultRecord *newResult();
void clearResult(ResultRecord *result);

// Runs every statement of sql, the rows of the last one with columns going into result (when
// not null). With oneStatement, text after the first statement is refused. Errors go to the
// console unless silent, prefixed with caller.
t_max_err runStatements(DatabaseRecord *db, const char *sql, ResultRecord *result,
                        bool oneStatement, bool silent, const char *caller);

// Runs every view's query again and tells its listeners; called after a change.
void refreshViews(DatabaseRecord *db);

// Detaches the views of a database that closes: they answer empty results from then on.
void orphanViews(DatabaseRecord *db);

} // namespace maxhost
