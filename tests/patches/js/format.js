// Formats a number as text for the patch to show, as help patches do for a comment or a
// message box: "set LABEL: VALUE" with two decimals; the label is the box's argument.
outlets = 1;
var label = jsarguments.length > 1 ? jsarguments[1] : "value";
setinletassist(0, "a number to show");
function msg_float(v) { outlet(0, "set", label + ": " + v.toFixed(2)); }
function msg_int(v) { msg_float(v); }
function loadbang() { outlet(0, "set", label + ": ready"); }
