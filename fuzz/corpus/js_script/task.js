function bang() { outlet(0, 1); }
function msg_int(n) { var t = new Task(function () { post(n); }); t.repeat(3); }
