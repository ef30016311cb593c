// declareattribute: one attribute kept in a global variable, one through a setter.
var gain = 1;
var mode = "plain";
declareattribute("gain");
declareattribute("mode", "getmode", "setmode");
function getmode() { return mode; }
function setmode(v) { mode = v; post("mode set to", v, "\n"); }
function bang() { outlet(0, "gain", gain, "mode", mode); }
