// Task on the host's logical time: a repeating task, one scheduled once, and one that stops
// itself through arguments.callee.task.
var ticks = new Task(tick, this, "tick");
ticks.interval = 100;
function tick(word) { outlet(0, word, ticks.iterations); }
function start() { ticks.repeat(3); }
function forever() { ticks.repeat(); }
function stop() { ticks.cancel(); post("running", ticks.running, "\n"); }

var later = new Task(function () { outlet(0, "later", this.label); }, { label: "once" });
function once(ms) { later.schedule(ms); }

function selfstop() {
    var t = new Task(function () {
        outlet(0, "self", arguments.callee.task.iterations);
        if (arguments.callee.task.iterations == 2) arguments.callee.task.cancel();
    });
    t.interval = 50;
    t.repeat();
    t = null; // still runs: the host holds a running task
}
function now() { ticks.execute(); }
function freed() { later.freepeer(); later.schedule(10); }
