// Queries: SQL run on a database's connection, formatted by SQLite's own printf.
//
// Why SQLite's printf and not the C library's: its %q, %Q and %w quote text for SQL (strings
// and names) in the library that reads the SQL, so a value passed through them stays a value
// whatever it holds; no quoting of ours that could be got round. The C forms (%s, %d, %ld,
// %f, ...) work as in the platform, and a %s of text from outside the program is as unsafe as
// it is there: it can change what the statement does. The interface has no form for bound
// parameters, so %q/%Q are the safe form. As a second guard, a format with conversions runs
// as one statement: text that ends it and starts another ("'; DROP TABLE t; --") is refused.
#include "database/database_record.h"

#include <cstring>

namespace {

maxhost::DatabaseRecord *recordOf(t_database *db) {
    return reinterpret_cast<maxhost::DatabaseRecord *>(db);
}

// True when the format converts an argument (anything but "%%").
bool hasConversions(const char *format) {
    for (const char *p = std::strchr(format, '%'); p; p = std::strchr(p, '%')) {
        if (p[1] != '%')
            return true;
        p += 2;
    }
    return false;
}

// Only white space and semicolons.
bool isEmptyTail(const char *tail) {
    for (; *tail; ++tail)
        if (!std::strchr(" \t\r\n;", *tail))
            return false;
    return true;
}

// A result for the caller: theirs cleared to be filled again, or a new one.
t_max_err resultFor(t_db_result **dbresult, maxhost::ResultRecord **out) {
    *out = nullptr;
    if (!dbresult)
        return MAX_ERR_NONE;
    if (*dbresult) {
        *out = reinterpret_cast<maxhost::ResultRecord *>(*dbresult);
        maxhost::clearResult(*out);
        return MAX_ERR_NONE;
    }
    *out = maxhost::newResult();
    if (!*out)
        return MAX_ERR_OUT_OF_MEM;
    *dbresult = &(*out)->ob;
    return MAX_ERR_NONE;
}

t_max_err formattedQuery(t_database *db, t_db_result **dbresult, const char *format, va_list ap,
                         bool silent, const char *caller) {
    if (!db || !format)
        return MAX_ERR_INVALID_PTR;
    char *sql = sqlite3_vmprintf(format, ap);
    if (!sql)
        return MAX_ERR_OUT_OF_MEM;
    maxhost::ResultRecord *result = nullptr;
    t_max_err err = resultFor(dbresult, &result);
    if (err == MAX_ERR_NONE)
        err = maxhost::runStatements(recordOf(db), sql, result, hasConversions(format), silent,
                                     caller);
    sqlite3_free(sql);
    return err;
}

t_max_err runSimple(t_database *db, const char *sql, const char *caller) {
    return maxhost::runStatements(recordOf(db), sql, nullptr, false, false, caller);
}

} // namespace

namespace maxhost {

t_max_err runStatements(DatabaseRecord *db, const char *sql, ResultRecord *result,
                        bool oneStatement, bool silent, const char *caller) {
    if (!db || !db->handle || !sql)
        return MAX_ERR_INVALID_PTR;
    const int changesBefore = sqlite3_total_changes(db->handle);
    const char *next = sql;
    t_max_err err = MAX_ERR_NONE;
    while (err == MAX_ERR_NONE && !isEmptyTail(next)) {
        sqlite3_stmt *statement = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(db->handle, next, -1, &statement, &tail) != SQLITE_OK) {
            if (!silent)
                error("%s: %s", caller, sqlite3_errmsg(db->handle));
            err = MAX_ERR_GENERIC;
            break;
        }
        // Refused before anything runs: the first statement may be the injected one's start.
        if (oneStatement && !isEmptyTail(tail)) {
            if (!silent)
                error("%s: refused: a formatted query runs one statement, and text follows it: %s",
                      caller, tail);
            sqlite3_finalize(statement);
            err = MAX_ERR_GENERIC;
            break;
        }
        next = tail;
        if (!statement)
            continue; // a comment alone
        const int columns = sqlite3_column_count(statement);
        ResultTable *table = result ? result->table : nullptr;
        if (table && columns > 0) {
            table->names.clear();
            table->rows.clear();
            table->next = 0;
            for (int c = 0; c < columns; ++c) {
                const char *name = sqlite3_column_name(statement, c);
                table->names.emplace_back(name ? name : "");
            }
        }
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            if (!table || columns <= 0)
                continue;
            auto row = std::make_unique<ResultRow>();
            row->texts.resize(static_cast<size_t>(columns));
            row->fields.resize(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                const auto *text = sqlite3_column_text(statement, c);
                if (text)
                    row->texts[static_cast<size_t>(c)] = reinterpret_cast<const char *>(text);
                row->fields[static_cast<size_t>(c)] =
                    text ? &row->texts[static_cast<size_t>(c)][0] : nullptr;
            }
            table->rows.push_back(std::move(row));
        }
        if (step != SQLITE_DONE) {
            if (!silent)
                error("%s: %s", caller, sqlite3_errmsg(db->handle));
            err = MAX_ERR_GENERIC;
        }
        sqlite3_finalize(statement);
    }
    if (sqlite3_total_changes(db->handle) != changesBefore)
        refreshViews(db);
    return err;
}

} // namespace maxhost

extern "C" {

t_max_err db_query(t_database *db, t_db_result **dbresult, const char *sql, ...) {
    va_list ap;
    va_start(ap, sql);
    const t_max_err err = formattedQuery(db, dbresult, sql, ap, false, "db_query");
    va_end(ap);
    return err;
}

t_max_err db_vquery(t_database *db, t_db_result **dbresult, const char *s, va_list ap) {
    return formattedQuery(db, dbresult, s, ap, false, "db_query");
}

t_max_err db_query_silent(t_database *db, t_db_result **dbresult, const char *sql, ...) {
    va_list ap;
    va_start(ap, sql);
    const t_max_err err = formattedQuery(db, dbresult, sql, ap, true, "db_query");
    va_end(ap);
    return err;
}

// The text as it is: no formatting, and every statement it holds runs.
t_max_err db_query_direct(t_database *db, t_db_result **dbresult, const char *sql) {
    if (!db || !sql)
        return MAX_ERR_INVALID_PTR;
    maxhost::ResultRecord *result = nullptr;
    const t_max_err err = resultFor(dbresult, &result);
    if (err != MAX_ERR_NONE)
        return err;
    return maxhost::runStatements(recordOf(db), sql, result, false, false, "db_query_direct");
}

t_max_err db_query_getlastinsertid(t_database *db, long *id) {
    if (!db || !id || !recordOf(db)->handle)
        return MAX_ERR_INVALID_PTR;
    *id = static_cast<long>(sqlite3_last_insert_rowid(recordOf(db)->handle));
    return MAX_ERR_NONE;
}

// The names go through %w, SQLite's quoting of names. The column's type and flags are SQL by
// nature (a type, constraints) and go in as they are: they are the program's, not a user's.
t_max_err db_query_table_new(t_database *db, const char *tablename) {
    if (!db || !tablename)
        return MAX_ERR_INVALID_PTR;
    char *sql = sqlite3_mprintf("CREATE TABLE \"%w\" (\"%w_id\" INTEGER PRIMARY KEY AUTOINCREMENT)",
                                tablename, tablename);
    if (!sql)
        return MAX_ERR_OUT_OF_MEM;
    const t_max_err err = runSimple(db, sql, "db_query_table_new");
    sqlite3_free(sql);
    return err;
}

t_max_err db_query_table_addcolumn(t_database *db, const char *tablename, const char *columnname,
                                   const char *columntype, const char *flags) {
    if (!db || !tablename || !columnname || !columntype)
        return MAX_ERR_INVALID_PTR;
    char *sql = sqlite3_mprintf("ALTER TABLE \"%w\" ADD COLUMN \"%w\" %s %s", tablename, columnname,
                                columntype, flags ? flags : "");
    if (!sql)
        return MAX_ERR_OUT_OF_MEM;
    const t_max_err err = runSimple(db, sql, "db_query_table_addcolumn");
    sqlite3_free(sql);
    return err;
}

// Transactions nest by count: the outermost start begins one, its end commits it.
t_max_err db_transaction_start(t_database *db) {
    if (!db)
        return MAX_ERR_INVALID_PTR;
    auto *x = recordOf(db);
    if (x->transactionDepth == 0) {
        const t_max_err err = runSimple(db, "BEGIN", "db_transaction_start");
        if (err != MAX_ERR_NONE)
            return err;
    }
    ++x->transactionDepth;
    return MAX_ERR_NONE;
}

t_max_err db_transaction_end(t_database *db) {
    if (!db)
        return MAX_ERR_INVALID_PTR;
    auto *x = recordOf(db);
    if (x->transactionDepth <= 0) {
        error("db_transaction_end: no transaction was started");
        return MAX_ERR_GENERIC;
    }
    if (--x->transactionDepth == 0)
        return runSimple(db, "COMMIT", "db_transaction_end");
    return MAX_ERR_NONE;
}

// Commits what the open transaction holds so far and goes on in a new one.
t_max_err db_transaction_flush(t_database *db) {
    if (!db)
        return MAX_ERR_INVALID_PTR;
    if (recordOf(db)->transactionDepth <= 0)
        return MAX_ERR_NONE;
    return runSimple(db, "COMMIT; BEGIN", "db_transaction_flush");
}

} // extern "C"
