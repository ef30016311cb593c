// Handlers, inlets and outlets, and what outlet() sends for each kind of value.
inlets = 2;
outlets = 2;
post("loaded with", jsarguments.length, "arguments:", jsarguments.join(" "), "\n");
setinletassist(0, "numbers in");
setoutletassist(1, "what was received");

function bang() { outlet(0, "bang"); }
function msg_int(v) { outlet(0, v + 1); outlet(1, "inlet", inlet); }
function msg_float(v) { outlet(0, v * 2); }
function list() { outlet(0, arrayfromargs(arguments).reverse()); }
function anything() {
    var a = arrayfromargs(messagename, arguments);
    outlet(1, "anything", a);
}
function sum(a, b) { outlet(0, a + b); }
function kinds() {
    outlet(0, 3);
    outlet(0, 2.5);
    outlet(0, "foo", 1, 2);
    outlet(0, [1, "two", 3.5]);
    outlet(0, true);
    outlet(0, [[1, 2], 3]);
    outlet(0);
}
function secret() { outlet(0, "should not run"); }
secret.local = 1;
// A handler replaced after messages have reached it: the next message finds the new one.
function swap() { msg_int = function (v) { outlet(0, "swapped", v); }; }
function loadbang() { post("loadbang ran"); post(); }
function chatter() { post("a"); post("b", 2); post("\n"); post("no line end"); }
function getvalueof() { return [7, 8]; }
function setvalueof(a, b) { post("set to", a, b, "\n"); }
function notifydeleted() { post("deleted\n"); }
function tell() { messnamed("there", "hello", 1, 2); }
