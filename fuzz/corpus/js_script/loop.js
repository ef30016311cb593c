var d = new Dict("fz"); d.set("a", 1, 2); function list() { outlet(0, arguments); }
function anything() { while (true) {} }
