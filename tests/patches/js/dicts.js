// Dict on the host's named dictionaries: shared with dict boxes of the same name.
var shared = new Dict("shared");
function fill() {
    shared.clear();
    shared.set("n", 3);
    shared.set("list", 1, 2.5, "three");
    shared.set("sub", { a: 1, b: [1, 2] });
    shared.replace("path::to::leaf", "deep");
    shared.append("list", 4);
    outlet(0, shared);
}
function show() {
    post("keys", shared.getkeys(), "\n");
    post("n", shared.get("n"), shared.gettype("n"), "\n");
    post("list", shared.get("list"), shared.getsize("list"), shared.gettype("list"), "\n");
    var sub = shared.get("sub");
    post("sub", sub.get("a"), sub.get("b"), shared.gettype("sub"), "\n");
    post("leaf", shared.get("path::to::leaf"), shared.contains("path::to::leaf"), "\n");
    post("missing", shared.get("nope"), shared.contains("nope"), "\n");
}
function json() { post(shared.stringify(), "\n"); }
function fromjson() {
    var d = new Dict();
    d.parse('{"x": 5, "y": "why"}');
    post("parsed", d.get("x"), d.get("y"), d.name.length > 0, "\n");
    shared.remove("sub");
    shared.setparse("msg", "hello 1 2");
    post("after", shared.getkeys(), shared.get("msg"), "\n");
}
function readbox() { post("from the box:", new Dict("shared").get("boxkey"), "\n"); }
function bad() { shared.parse("{not json"); }
