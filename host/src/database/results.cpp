// Query results: the rows of a statement as texts, walked record by record or read by cell,
// and the dates SQL writes as text.
#include "database/database_record.h"
#include "objects/nobox_class.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

namespace {

t_class *cached_class = nullptr;

void *resultNewMethod() {
    return maxhost::newResult();
}

void resultFreeMethod(maxhost::ResultRecord *x) {
    delete x->table;
}

maxhost::ResultTable *tableOf(t_db_result *result) {
    return result ? reinterpret_cast<maxhost::ResultRecord *>(result)->table : nullptr;
}

// The cell's text; null for a SQL NULL and for a cell outside the result (an error is better
// than a read past the table, and the caller cannot tell the two apart anyway).
const char *cellOf(t_db_result *result, long record, long field) {
    const maxhost::ResultTable *table = tableOf(result);
    if (!table || record < 0 || field < 0 || static_cast<size_t>(record) >= table->rows.size() ||
        static_cast<size_t>(field) >= table->names.size())
        return nullptr;
    return table->rows[static_cast<size_t>(record)]->fields[static_cast<size_t>(field)];
}

} // namespace

namespace maxhost {

t_class *resultClass() {
    return noboxClass(cached_class, "dbresult", asMethod(resultNewMethod),
                      asMethod(resultFreeMethod), sizeof(ResultRecord));
}

ResultRecord *newResult() {
    t_class *c = resultClass();
    auto *x = c ? static_cast<ResultRecord *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    x->table = new (std::nothrow) ResultTable();
    if (!x->table) {
        object_free(x);
        return nullptr;
    }
    return x;
}

void clearResult(ResultRecord *result) {
    if (!result || !result->table)
        return;
    result->table->names.clear();
    result->table->rows.clear();
    result->table->next = 0;
}

} // namespace maxhost

extern "C" {

// NULL after the last record.
char **db_result_nextrecord(t_db_result *result) {
    maxhost::ResultTable *table = tableOf(result);
    if (!table || table->next >= table->rows.size())
        return nullptr;
    return table->rows[table->next++]->fields.data();
}

void db_result_reset(t_db_result *result) {
    if (maxhost::ResultTable *table = tableOf(result))
        table->next = 0;
}

void db_result_clear(t_db_result *result) {
    maxhost::clearResult(reinterpret_cast<maxhost::ResultRecord *>(result));
}

long db_result_numrecords(t_db_result *result) {
    const maxhost::ResultTable *table = tableOf(result);
    return table ? static_cast<long>(table->rows.size()) : 0;
}

long db_result_numfields(t_db_result *result) {
    const maxhost::ResultTable *table = tableOf(result);
    return table ? static_cast<long>(table->names.size()) : 0;
}

char *db_result_fieldname(t_db_result *result, long fieldindex) {
    maxhost::ResultTable *table = tableOf(result);
    if (!table || fieldindex < 0 || static_cast<size_t>(fieldindex) >= table->names.size())
        return nullptr;
    return &table->names[static_cast<size_t>(fieldindex)][0];
}

char *db_result_string(t_db_result *result, long recordindex, long fieldindex) {
    return const_cast<char *>(cellOf(result, recordindex, fieldindex));
}

long db_result_long(t_db_result *result, long recordindex, long fieldindex) {
    const char *cell = cellOf(result, recordindex, fieldindex);
    return cell ? std::strtol(cell, nullptr, 10) : 0;
}

float db_result_float(t_db_result *result, long recordindex, long fieldindex) {
    const char *cell = cellOf(result, recordindex, fieldindex);
    return cell ? std::strtof(cell, nullptr) : 0.0f;
}

t_ptr_uint db_result_datetimeinseconds(t_db_result *result, long recordindex, long fieldindex) {
    t_ptr_uint date = 0;
    const char *cell = cellOf(result, recordindex, fieldindex);
    if (cell)
        db_util_stringtodate(cell, &date);
    return date;
}

// SQL's datetime text ("YYYY-MM-DD HH:MM:SS", or the date alone) read as UTC, the zone SQLite's
// own datetime() writes; 0 for text that is no date.
void db_util_stringtodate(const char *string, t_ptr_uint *date) {
    if (!date)
        return;
    *date = 0;
    if (!string)
        return;
    std::tm parts{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const int read =
        std::sscanf(string, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
    if (read != 3 && read != 6)
        return;
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    const time_t seconds = timegm(&parts);
    if (seconds >= 0)
        *date = static_cast<t_ptr_uint>(seconds);
}

// The string needs room for 20 characters ("YYYY-MM-DD HH:MM:SS" and its end).
void db_util_datetostring(const t_ptr_uint date, char *string) {
    if (!string)
        return;
    const time_t seconds = static_cast<time_t>(date);
    std::tm parts{};
    if (!gmtime_r(&seconds, &parts) || !std::strftime(string, 20, "%Y-%m-%d %H:%M:%S", &parts))
        string[0] = '\0';
}

} // extern "C"
