// include(): a file beside this one run in this script's global scope.
include("helper.js");
function bang() { outlet(0, helperValue()); }
function missing() { include("not_there.js"); }
