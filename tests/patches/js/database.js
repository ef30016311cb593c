// SQLite in memory: a table made, filled and queried.
function run() {
    var db = new SQLite;
    var result = new SQLResult;
    db.open("notes", 0);
    db.exec("CREATE TABLE notes (id INTEGER, name TEXT)");
    db.exec("INSERT INTO notes VALUES (1, 'first'), (2, 'second')");
    db.exec("SELECT id, name FROM notes ORDER BY id", result);
    post("records", result.numrecords(), "fields", result.numfields(),
         result.fieldname(0), result.fieldname(1), "\n");
    for (var r = 0; r < result.numrecords(); r++) post(result.value(0, r), result.value(1, r), "\n");
    db.close();
}
function bad() { var db = new SQLite; db.open("other", 0); db.exec("SELEKT nothing"); }
