// A jsui button: a circle in the colour its arguments give, lit while pressed, a bang out of
// its outlet on each click.
mgraphics.init();
mgraphics.relative_coords = 1;
outlets = 1;
var colour = jsarguments.length >= 4 ? [jsarguments[1], jsarguments[2], jsarguments[3]] : [1, 1, 1];
var lit = 0;
function paint() {
    mgraphics.set_source_rgba(colour[0], colour[1], colour[2], lit ? 1 : 0.4);
    mgraphics.arc(0, 0, 0.8, 0, 2 * Math.PI);
    mgraphics.fill();
}
function onclick() { lit = 1; mgraphics.redraw(); outlet(0, "bang"); }
function ondrag(x, y, button) { if (!button) { lit = 0; mgraphics.redraw(); post("up\n"); } }
function bang() { onclick(); ondrag(0, 0, 0); }
