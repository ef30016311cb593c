// A script whose functions fail in each way the console reports.
function thrower() { throw new Error("thrown on purpose"); }
function typo() { undefinedFunction(3); }
function spin() { while (true) {} }
function spinCaught() {
    // The stop cannot be caught and the loop resumed.
    for (;;) { try { while (true) {} } catch (e) { post("caught", e, "\n"); } }
}
function thing() { throw "a plain string"; }
function reach() {
    post(typeof require, typeof process, typeof print, typeof alert, "\n");
}
function badoutlet() { outlet(5, 1); }
function ok() { outlet(0, "still", "here"); }
function recompile() { this.box.message("compile"); }
function msg_int(n) { outlet(0, n + 1); }
function deep() { (function f() { f(); })(); }
