// A jsui slider as help patches make them: drawn with mgraphics, dragged with the mouse, its
// value out of its outlet.
mgraphics.init();
mgraphics.relative_coords = 0;
mgraphics.autofill = 0;
outlets = 1;
var value = 0.25;

function paint() {
    var w = mgraphics.size[0], h = mgraphics.size[1];
    mgraphics.set_source_rgba(0.2, 0.2, 0.2, 1);
    mgraphics.rectangle(0, 0, w, h);
    mgraphics.fill();
    mgraphics.set_source_rgba(1, 0.5, 0, 1);
    mgraphics.rectangle(0, h * (1 - value), w, h * value);
    mgraphics.fill();
}
function set(v) { value = Math.max(0, Math.min(1, v)); mgraphics.redraw(); }
function msg_float(v) { set(v); bang(); }
function bang() { outlet(0, value); }
function onclick(x, y, button, cmd, shift) { ondrag(x, y, button); if (shift) post("shift click\n"); }
function ondrag(x, y, button) {
    set(1 - y / mgraphics.size[1]);
    if (button) bang(); else post("released at", value, "\n");
}
function onresize(w, h) { post("resized to", w, h, "\n"); }
function onidle(x, y) { post("hover", x, y, "\n"); }
function outside() { mgraphics.rectangle(0, 0, 1, 1); }
