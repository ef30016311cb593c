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
// Typed numbers in both byte orders: the bytes show the order, the reads give the values back
// (an int16 keeps its low bits; a float32 its nearest value); the last number is cut short.
function numbers(dir) {
    var f = new File(dir + "/numbers.bin", "write");
    f.byteorder = "big";
    f.writeint16([1, -2, 40000]);
    f.writeint32(-3);
    f.byteorder = "little";
    f.writefloat32([0.5, 0.1]);
    f.writefloat64(2.25);
    f.writebytes([1]);
    f.close();
    f = new File(dir + "/numbers.bin");
    post("order", f.byteorder, "length", f.eof, "\n");
    post("bytes", f.readbytes(4), "\n");
    f.reset();
    f.byteorder = "big";
    post("int16", f.readint16(3), "int32", f.readint32(), "\n");
    f.byteorder = "little";
    post("float32", f.readfloat32(2), "float64", f.readfloat64(5), "\n");
    post("at the end", f.readint16(2).length, "\n");
    f.close();
}
function list(dir) {
    var d = new Folder(dir);
    post("count", d.count, "\n");
    while (!d.end) { post(d.filename, d.filetype, d.extension, "\n"); d.next(); }
}
function missing() { var f = new File("/no/such/folder/file.txt"); post("open", f.isopen, "\n"); }
function unopened() { var f = new File(); f.readline(); }
