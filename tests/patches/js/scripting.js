// this.patcher: boxes made, connected, messaged, walked, found by name and removed.
var made = [];
function build() {
    var p = this.patcher;
    var m = p.newdefault(10, 10, "message", 5);
    var plus = p.newdefault(10, 40, "+", 10);
    var pr = p.newobject("newobj", 10, 70, 100, 196617, "print", "sum");
    p.connect(m, 0, plus, 0);
    p.connect(plus, 0, pr, 0);
    made = [m, plus, pr];
    post("made", m.maxclass, plus.maxclass, pr.maxclass, m.varname, "\n");
    m.bang();
    m.message("set", 7);
    m.message("bang");
    plus.message("int", 1);
    p.disconnect(plus, 0, pr, 0);
    plus.int(2);
}
function walk() {
    var names = [];
    for (var o = this.patcher.firstobject; o; o = o.nextobject) names.push(o.varname + ":" + o.maxclass);
    post("boxes", this.patcher.count, names.join(" "), "\n");
    var seen = 0;
    this.patcher.apply(function (b) { seen++; });
    post("applied", seen, "\n");
}
function find(name) {
    var o = this.patcher.getnamed(name);
    post("found", name, o ? o.maxclass : o, "\n");
    if (o) o.message("bang");
}
function clear() {
    for (var i = 0; i < made.length; i++) this.patcher.remove(made[i]);
    post("valid after remove", made[0].valid, "\n");
    made[0].bang();
}
function self() { this.patcher.remove(this.box); }
function where() { post("box", this.box.varname, "top", this.patcher.box, max.frontpatcher.count > 0, "\n"); }
function rename() {
    var t = this.patcher.newdefault(100, 100, "toggle");
    t.varname = "tog";
    t.rect = [10, 20, 40, 50];
    var found = this.patcher.getnamed("tog");
    post("renamed", found.maxclass, found.varname, "rect", found.rect, "hidden", found.hidden, "\n");
    found.hidden = 1;
    post("hidden", found.hidden, "\n");
    found.bang();
    found.colour = 3;
}
