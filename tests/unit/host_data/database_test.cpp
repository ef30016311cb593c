// Databases on SQLite through the platform's interface: queries and their formats, results,
// transactions, views, sharing by name, and text from outside that must stay a value.
#include "host_data_support.h"

#include "ext_database.h"
#include "ext_obex.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

class Database : public HostDataTest {
protected:
    void SetUp() override {
        // The database classes exist before the object count is taken.
        t_database *warm = nullptr;
        db_open(gensym("warmup"), nullptr, &warm);
        t_db_view *view = nullptr;
        // Opening alone is not enough: the view and its result have classes of their own, so a
        // query is run through one as well.
        db_view_create(warm, "SELECT 1", &view);
        db_view_remove(warm, &view);
        db_close(&warm);
        HostDataTest::SetUp();
        ASSERT_EQ(db_open(gensym("scratch"), nullptr, &db_), MAX_ERR_NONE);
        // Several statements can go in one db_query_direct call. Tests count on these two rows, a
        // (60, 0.5) and b (62, 0.25), in that order of id.
        ASSERT_EQ(db_query_direct(db_, nullptr,
                                  "CREATE TABLE notes (id INTEGER PRIMARY KEY, name TEXT, "
                                  "pitch INTEGER, gain REAL);"
                                  "INSERT INTO notes (name, pitch, gain) VALUES ('a', 60, 0.5);"
                                  "INSERT INTO notes (name, pitch, gain) VALUES ('b', 62, 0.25)"),
                  MAX_ERR_NONE);
    }
    void TearDown() override {
        // A test may close the database itself. db_close sets the pointer to null, so it is not
        // closed twice.
        if (db_)
            db_close(&db_);
        HostDataTest::TearDown();
    }

    // The table name goes in with %s, as a name is part of the statement and not a value; pass it
    // just names written in the tests. The null r makes db_query create a result, which is freed
    // here.
    long count(const char *table = "notes") {
        t_db_result *r = nullptr;
        db_query(db_, &r, "SELECT COUNT(*) FROM %s", table);
        const long n = db_result_long(r, 0, 0);
        object_free(r);
        return n;
    }

    t_database *db_ = nullptr;
};

TEST_F(Database, ResultsReadByRecordAndByCell) {
    t_db_result *r = nullptr;
    // The L matters: %ld reads a long from the variable arguments. Both rows pass the test on
    // pitch, and the order by id fixes which is record 0.
    ASSERT_EQ(db_query(db_, &r,
                       "SELECT name, pitch, gain FROM notes WHERE pitch >= %ld ORDER BY id", 60L),
              MAX_ERR_NONE);
    EXPECT_EQ(db_result_numrecords(r), 2);
    EXPECT_EQ(db_result_numfields(r), 3);
    EXPECT_STREQ(db_result_fieldname(r, 1), "pitch");
    EXPECT_EQ(db_result_fieldname(r, 3), nullptr);
    EXPECT_STREQ(db_result_string(r, 1, 0), "b");
    EXPECT_EQ(db_result_long(r, 1, 1), 62);
    EXPECT_FLOAT_EQ(db_result_float(r, 0, 2), 0.5f);
    // Outside the result: nothing, not a read past it.
    EXPECT_EQ(db_result_string(r, 2, 0), nullptr);
    EXPECT_EQ(db_result_long(r, -1, 0), 0);

    std::string walked;
    // The result keeps its own place, and a null record ends the walk. A record is an array of
    // strings in the order of the fields, so numbers come as text too: "a" and "60".
    for (char **record; (record = db_result_nextrecord(r));)
        walked += std::string(record[0]) + record[1] + " ";
    EXPECT_EQ(walked, "a60 b62 ");
    // The walk has used up the records, so without the reset the next call would answer null.
    db_result_reset(r);
    EXPECT_STREQ(db_result_nextrecord(r)[0], "a");

    // A result passed in is filled again.
    t_db_result *same = r;
    ASSERT_EQ(db_query(db_, &r, "SELECT NULL AS blank"), MAX_ERR_NONE);
    EXPECT_EQ(r, same);
    EXPECT_EQ(db_result_numrecords(r), 1);
    EXPECT_EQ(db_result_string(r, 0, 0), nullptr); // SQL NULL
    db_result_clear(r);
    EXPECT_EQ(db_result_numrecords(r), 0);
    object_free(r);
}

TEST_F(Database, InsertIdsTablesAndErrors) {
    ASSERT_EQ(db_query_table_new(db_, "takes"), MAX_ERR_NONE);
    // The new table already has a key column, takes_id, named after the table, so label is the one
    // column to add.
    ASSERT_EQ(db_query_table_addcolumn(db_, "takes", "label", "VARCHAR", nullptr), MAX_ERR_NONE);
    ASSERT_EQ(db_query(db_, nullptr, "INSERT INTO takes (label) VALUES (%Q)", "first"),
              MAX_ERR_NONE);
    ASSERT_EQ(db_query(db_, nullptr, "INSERT INTO takes (label) VALUES (%Q)", "second"),
              MAX_ERR_NONE);
    long id = 0;
    EXPECT_EQ(db_query_getlastinsertid(db_, &id), MAX_ERR_NONE);
    // The key counts up from 1, so the second row inserted has id 2.
    EXPECT_EQ(id, 2);
    t_db_result *r = nullptr;
    db_query(db_, &r, "SELECT takes_id, label FROM takes WHERE takes_id = %d", 2);
    EXPECT_STREQ(db_result_string(r, 0, 1), "second");
    object_free(r);

    lines.clear();
    EXPECT_EQ(db_query(db_, nullptr, "SELECT * FROM missing"), MAX_ERR_GENERIC);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("no such table"), std::string::npos) << lines[0].text;
    lines.clear();
    // The same failure and the same answer as above, but with nothing posted.
    EXPECT_EQ(db_query_silent(db_, nullptr, "SELECT * FROM missing"), MAX_ERR_GENERIC);
    EXPECT_TRUE(lines.empty());
}

// Text from outside the program: through %q/%Q it stays a value; through %s it could end the
// statement, and the statement it would start is refused.
TEST_F(Database, OutsideTextCannotChangeTheStatement) {
    // Put in with %s, the quote after x would end the text and "); " the INSERT, leaving DROP
    // TABLE as a second statement. %Q and %q double the quote, so it stays part of the name. %Q
    // also adds the outer quotes, which is why '%q' has its own in the statement.
    const char *hostile = "x'); DROP TABLE notes; --";
    ASSERT_EQ(db_query(db_, nullptr, "INSERT INTO notes (name) VALUES (%Q)", hostile),
              MAX_ERR_NONE);
    ASSERT_EQ(db_query(db_, nullptr, "INSERT INTO notes (name) VALUES ('%q')", hostile),
              MAX_ERR_NONE);
    t_db_result *r = nullptr;
    db_query(db_, &r, "SELECT COUNT(*) FROM notes WHERE name = %Q", hostile);
    // Both inserts stored the very same text, so the search finds two rows.
    EXPECT_EQ(db_result_long(r, 0, 0), 2);
    object_free(r);

    lines.clear();
    EXPECT_EQ(db_query(db_, nullptr, "INSERT INTO notes (name) VALUES ('%s')", hostile),
              MAX_ERR_GENERIC);
    // Two rows from SetUp and the two stored above. A fifth would mean that the first half of the
    // refused text had been run.
    EXPECT_EQ(count(), 4) << "the table survived and nothing was added";
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].text.find("one statement"), std::string::npos) << lines[0].text;

    // Without conversions (and in db_query_direct) several statements are the caller's own.
    EXPECT_EQ(db_query(db_, nullptr, "DELETE FROM notes WHERE pitch IS NULL; SELECT 1"),
              MAX_ERR_NONE);
    EXPECT_EQ(count(), 2);
    // "%%" converts nothing.
    EXPECT_EQ(db_query(db_, nullptr, "SELECT 'a%%'; SELECT 2"), MAX_ERR_NONE);
}

TEST_F(Database, ANameOpenTwiceIsOneDatabase) {
    t_database *again = nullptr;
    // The second open answers the same database, and each open needs its own close: the one below
    // clears its pointer, but the database stays for db_.
    ASSERT_EQ(db_open(gensym("scratch"), nullptr, &again), MAX_ERR_NONE);
    EXPECT_EQ(again, db_);
    db_close(&again);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(count(), 2) << "still open for its first user";

    t_database *other = nullptr;
    ASSERT_EQ(db_open(gensym("other"), nullptr, &other), MAX_ERR_NONE);
    EXPECT_NE(other, db_);
    // Another name is another database, so the table is not found there.
    EXPECT_EQ(db_query_silent(other, nullptr, "SELECT * FROM notes"), MAX_ERR_GENERIC);
    db_close(&other);
}

TEST_F(Database, FileDatabaseKeepsCommittedTransactions) {
    // mkdtemp writes the folder's real name over the X's, so this must be an array that can be
    // written to.
    char folder[] = "/tmp/maxhost-db-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string file = std::string(folder) + "/takes.db";
    t_database *disk = nullptr;
    ASSERT_EQ(db_open(gensym("disk"), file.c_str(), &disk), MAX_ERR_NONE);
    db_query(disk, nullptr, "CREATE TABLE t (v INTEGER)");
    // Nested: only the outer end commits.
    db_transaction_start(disk);
    db_transaction_start(disk);
    db_query(disk, nullptr, "INSERT INTO t VALUES (%d)", 1);
    db_transaction_end(disk);
    // The depth goes 1, 2 and back to 1 before this. The flush leaves the outer transaction open:
    // the end after the second insert still succeeds, and the one after that has nothing to end.
    db_transaction_flush(disk);
    db_query(disk, nullptr, "INSERT INTO t VALUES (%d)", 2);
    EXPECT_EQ(db_transaction_end(disk), MAX_ERR_NONE);
    lines.clear();
    EXPECT_EQ(db_transaction_end(disk), MAX_ERR_GENERIC);
    EXPECT_EQ(lines.size(), 1u);
    // This must be closed before the file is opened for reading under the same name, since a name
    // that is still open would give back the same writable database.
    db_close(&disk);

    t_database *reader = nullptr;
    ASSERT_EQ(db_open_ext(gensym("disk"), file.c_str(), &reader, DB_OPEN_FLAGS_READONLY),
              MAX_ERR_NONE);
    t_db_result *r = nullptr;
    db_query(reader, &r, "SELECT SUM(v) FROM t");
    // 1 + 2: the row before the flush and the one after it both reached the file.
    EXPECT_EQ(db_result_long(r, 0, 0), 3);
    object_free(r);
    lines.clear();
    EXPECT_EQ(db_query(reader, nullptr, "INSERT INTO t VALUES (3)"), MAX_ERR_GENERIC);
    db_close(&reader);
    // The file goes first, because rmdir removes only an empty folder.
    std::remove(file.c_str());
    rmdir(folder);
}

struct Listener {
    t_object ob;
};

TEST_F(Database, ViewsFollowChanges) {
    t_db_view *view = nullptr;
    ASSERT_EQ(db_view_create(db_, "SELECT name FROM notes ORDER BY id", &view), MAX_ERR_NONE);
    t_db_result *r = nullptr;
    // Unlike one filled by db_query, a result got from a view is not freed by these tests.
    db_view_getresult(view, &r);
    EXPECT_EQ(db_result_numrecords(r), 2);
    db_query(db_, nullptr, "INSERT INTO notes (name) VALUES (%Q)", "c");
    // The insert changed the table, so the view now answers three records without being told to
    // run again.
    db_view_getresult(view, &r);
    EXPECT_EQ(db_result_numrecords(r), 3);
    EXPECT_STREQ(db_result_string(r, 2, 0), "c");
    // A query that changes nothing leaves it as it was.
    db_query(db_, nullptr, "SELECT 1");
    EXPECT_EQ(db_result_numrecords(r), 3);
    char query[] = "SELECT name FROM notes WHERE name = 'a'";
    // The new query takes the place of the old one in the same view, and just the row named a
    // matches it.
    db_view_setquery(view, query);
    db_view_getresult(view, &r);
    EXPECT_EQ(db_result_numrecords(r), 1);
    db_view_remove(db_, &view);
    EXPECT_EQ(view, nullptr);
    // A change made after the view is removed must not try to update it.
    db_query(db_, nullptr, "DELETE FROM notes");
}

TEST_F(Database, AViewOutlivingItsDatabaseIsEmpty) {
    t_db_view *view = nullptr;
    db_view_create(db_, "SELECT * FROM notes", &view);
    // The database goes first here. db_ becomes null, so TearDown leaves it alone.
    db_close(&db_);
    t_db_result *r = nullptr;
    db_view_getresult(view, &r);
    EXPECT_EQ(db_result_numrecords(r), 0);
    // The view must still be removed, with null for the database that is gone.
    db_view_remove(nullptr, &view);
}

// A plain TEST without the fixture: the conversions need no open database.
TEST(DatabaseDates, SqlTextAndSecondsRoundTrip) {
    t_ptr_uint seconds = 1;
    db_util_stringtodate("2001-02-03 04:05:06", &seconds);
    // Seconds since the start of 1970, with the text read as UTC: 11356 days of 86400 seconds, and
    // 14706 for 04:05:06.
    EXPECT_EQ(seconds, 981173106u);
    // The text is 19 characters long, and the zero makes 20.
    char text[20];
    db_util_datetostring(seconds, text);
    EXPECT_STREQ(text, "2001-02-03 04:05:06");
    db_util_stringtodate("1970-01-02", &seconds);
    // A date without a time means midnight, so one day after the start is 86400.
    EXPECT_EQ(seconds, 86400u);
    db_util_stringtodate("no date", &seconds);
    // Text that is no date writes 0 over the 86400 left from before.
    EXPECT_EQ(seconds, 0u);
}

} // namespace
