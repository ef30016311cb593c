/*
 * demo.db: a list of takes in a database of its own, the database interface as the manual
 * teaches it.
 *
 * "add NAME SCORE" inserts a take (the name passed through %Q, so any text stays a name);
 * "best N" posts the N best takes; "named NAME" finds one by name; "rename OLD NEW" changes a
 * name inside a transaction; "count" posts how many takes the view of all takes holds, the
 * view kept up to date by the database. Two objects with the same database name share it.
 * "total" adds up the scores with a task pool of four workers, each summing its share of the
 * records.
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_database.h"
#include "ext_sysparallel.h"

typedef struct _db {
    t_object ob;
    t_database *db;
    t_db_view *all;
} t_db;

static t_class *db_class = NULL;

static void *db_new(t_symbol *s, long argc, t_atom *argv) {
    t_db *x = (t_db *)object_alloc(db_class);
    t_symbol *name = argc > 0 ? atom_getsym(argv) : gensym("demo.db.takes");
    (void)s;
    if (!x)
        return NULL;
    x->db = NULL;
    x->all = NULL;
    if (db_open(name, NULL, &x->db) != MAX_ERR_NONE) {
        object_error((t_object *)x, "cannot open %s", name->s_name);
        return x;
    }
    /* A second object of the same name finds the table there already. */
    db_query_silent(x->db, NULL,
                    "CREATE TABLE IF NOT EXISTS takes (id INTEGER PRIMARY KEY, name TEXT, "
                    "score INTEGER)");
    db_view_create(x->db, "SELECT id FROM takes", &x->all);
    return x;
}

static void db_free(t_db *x) {
    if (x->all)
        db_view_remove(x->db, &x->all);
    if (x->db)
        db_close(&x->db);
}

static void db_add(t_db *x, t_symbol *name, t_atom_long score) {
    long id = 0;
    if (db_query(x->db, NULL, "INSERT INTO takes (name, score) VALUES (%Q, %ld)", name->s_name,
                 (long)score) != MAX_ERR_NONE)
        return;
    db_query_getlastinsertid(x->db, &id);
    object_post((t_object *)x, "take %ld: %s", id, name->s_name);
}

static void db_best(t_db *x, t_atom_long n) {
    t_db_result *result = NULL;
    char **record;
    if (db_query(x->db, &result, "SELECT name, score FROM takes ORDER BY score DESC LIMIT %ld",
                 (long)n) != MAX_ERR_NONE)
        return;
    object_post((t_object *)x, "%ld best of %s:", db_result_numrecords(result),
                db_result_fieldname(result, 0));
    while ((record = db_result_nextrecord(result)))
        object_post((t_object *)x, "  %s %s", record[0], record[1]);
    object_free(result);
}

static void db_named(t_db *x, t_symbol *name) {
    t_db_result *result = NULL;
    if (db_query(x->db, &result, "SELECT score FROM takes WHERE name = %Q", name->s_name) !=
        MAX_ERR_NONE)
        return;
    if (db_result_numrecords(result) == 0)
        object_post((t_object *)x, "no take named %s", name->s_name);
    else
        object_post((t_object *)x, "%s scored %ld", name->s_name, db_result_long(result, 0, 0));
    object_free(result);
}

static void db_rename(t_db *x, t_symbol *from, t_symbol *to) {
    db_transaction_start(x->db);
    db_query(x->db, NULL, "UPDATE takes SET name = %Q WHERE name = %Q", to->s_name, from->s_name);
    db_transaction_end(x->db);
}

static void db_count(t_db *x) {
    t_db_result *result = NULL;
    db_view_getresult(x->all, &result);
    object_post((t_object *)x, "%ld takes", db_result_numrecords(result));
}

/* What the workers of "total" share: the scores, and one sum per worker (no lock needed). */
typedef struct _db_scores {
    long count;
    long *scores;
    long sums[4];
} t_db_scores;

static void db_total_worker(t_sysparallel_worker *w) {
    t_db_scores *s = (t_db_scores *)w->data;
    long i;
    s->sums[w->id] = 0;
    for (i = w->id; i < s->count; i += w->task->workercount)
        s->sums[w->id] += s->scores[i];
}

static void db_total(t_db *x) {
    t_db_result *result = NULL;
    t_db_scores s;
    t_sysparallel_task *task;
    long i;
    long total = 0;
    if (db_query(x->db, &result, "SELECT score FROM takes") != MAX_ERR_NONE)
        return;
    s.count = db_result_numrecords(result);
    s.scores = (long *)sysmem_newptr((t_ptr_size)(s.count + 1) * (t_ptr_size)sizeof(long));
    for (i = 0; i < s.count; i++)
        s.scores[i] = db_result_long(result, i, 0);
    object_free(result);
    task = sysparallel_task_new(&s, (method)db_total_worker, 4);
    sysparallel_task_execute(task);
    for (i = 0; i < task->workercount; i++)
        total += s.sums[i];
    object_post((t_object *)x, "total of %ld scores: %ld (%ld workers)", s.count, total,
                task->workercount);
    sysparallel_task_free(task);
    sysmem_freeptr(s.scores);
}

/* A raw SQL text, for showing what the console says of a faulty one. */
static void db_sql(t_db *x, t_symbol *text) {
    db_query_direct(x->db, NULL, text->s_name);
}

void ext_main(void *r) {
    t_class *c =
        class_new("demo.db", (method)db_new, (method)db_free, sizeof(t_db), 0L, A_GIMME, 0);
    (void)r;
    class_addmethod(c, (method)db_add, "add", A_SYM, A_LONG, 0);
    class_addmethod(c, (method)db_best, "best", A_LONG, 0);
    class_addmethod(c, (method)db_named, "named", A_SYM, 0);
    class_addmethod(c, (method)db_rename, "rename", A_SYM, A_SYM, 0);
    class_addmethod(c, (method)db_count, "count", 0);
    class_addmethod(c, (method)db_total, "total", 0);
    class_addmethod(c, (method)db_sql, "sql", A_SYM, 0);
    class_register(CLASS_BOX, c);
    db_class = c;
}
