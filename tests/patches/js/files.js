// File and Folder: text and bytes written and read back in a folder the script is given.
function write(dir) {
    var f = new File(dir + "/notes.txt", "write");
    f.writeline("first line");
    f.writestring("second");
    f.writeline("");
    f.writebytes([65, 66, 10]);
    f.close();
    post("open after close", f.isopen, "\n");
}
function read(dir) {
    var f = new File(dir + "/notes.txt");
    post("length", f.eof, "\n");
    var line;
    while ((line = f.readline()) !== undefined) post("line", line, "\n");
    f.position = 6;
    post("at 6", f.readstring(4), f.position, "\n");
    f.reset();
    post("bytes", f.readbytes(3), "chars", f.readchars(2), "\n");
    f.close();
}
function list(dir) {
    var d = new Folder(dir);
    post("count", d.count, "\n");
    while (!d.end) { post(d.filename, d.filetype, d.extension, "\n"); d.next(); }
}
function missing() { var f = new File("/no/such/folder/file.txt"); post("open", f.isopen, "\n"); }
function unopened() { var f = new File(); f.readline(); }
