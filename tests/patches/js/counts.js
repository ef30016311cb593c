// Counts, indices and positions far out of range, NaN and infinities: each meets the range
// check of its call (or JavaScript's own rule for NaN) instead of wrapping round a long.
function peek() {
    var b = new Buffer("counts");
    post("peek far " + b.peek(1, 9e18, 9e18).length + "\n");
    post("peek nan " + b.peek(1, NaN, 1e300).length + "\n");
    post("peek back " + b.peek(1, -1e300, 1e300).length + "\n");
}
function poke() {
    var b = new Buffer("counts");
    b.poke(1, 9e18, [1, 2]);
    b.poke(1, -Infinity, [1, 2]);
    post("poke " + b.peek(1, 0, 10) + "\n");
}
function repeat() {
    var t = new Task(function () {});
    t.repeat(1e300);
    t.cancel();
    post("repeat cancelled\n");
}
function channel() {
    var b = new Buffer("counts");
    try { b.peek(1e300, 0, 1); } catch (e) { post(e.message + "\n"); }
    try { b.peek(-1e300, 0, 1); } catch (e) { post(e.message + "\n"); }
}
