// Global: properties shared between the scripts of different boxes.
var g = new Global("shared_ns");
function write(v) { g.count = v; g.list = [1, "two", 3]; g.obj = { a: 1 }; }
function read() {
    post("count", g.count, "list", g.list, "obj", g.obj && g.obj.a, "has", "count" in g, "\n");
    post("keys", Object.keys(g).join(" "), "\n");
}
function forget() { delete g.count; post("after delete", g.count, "\n"); }
function fn() { g.f = function () {}; }
function send() { g.sendnamed("out", "list"); }
