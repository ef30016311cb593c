// The virtual keyboard, mouse and display of the headless host: the modifiers and mouse
// position the last gesture of a script left (jkeyboard_*, jmouse_*), the one display they lie
// on (jmonitor_*), no windows (jwind_*), and the names of the font the host draws with.
#include "ui/input_state.h"
#include "ui/ui_record.h"

#include "ext.h"
#include "ext_obex.h"

namespace maxhost {

namespace {

// The one display of the host: 1920 by 1080 pixels at scale 1, its top left corner at 0 0. No
// dock or task bar, so its work area is the whole of it. Views stand on it at their rectangle.
constexpr t_rect kDisplay = {0., 0., 1920., 1080.};

struct InputState {
    long modifiers = 0;
    double x = 0, y = 0;        // on the display
    t_object *object = nullptr; // the box under the mouse, else null
    t_jmouse_cursortype cursor = JMOUSE_CURSOR_ARROW;
    t_object *cursorView = nullptr, *cursorBox = nullptr;
};

InputState &input() {
    static InputState s;
    return s;
}

// A point of a view's canvas on the display: the view's rectangle places it, its zoom scales.
t_pt canvasToDisplay(t_object *view, double cx, double cy) {
    const ViewRecord *v = viewRecord(view);
    if (!v)
        return {cx, cy};
    const double zoom = v->zoom > 0 ? v->zoom : 1.;
    return {v->rect.x + cx * zoom, v->rect.y + cy * zoom};
}

} // namespace

void noteGesture(t_object *view, t_object *box, t_pt pt, long modifiers) {
    InputState &s = input();
    s.modifiers = modifiers;
    t_rect r = {0, 0, 0, 0};
    if (box)
        jbox_get_rect_for_view(box, view, &r);
    const t_pt at = canvasToDisplay(view, r.x + pt.x, r.y + pt.y);
    s.x = at.x;
    s.y = at.y;
    const ViewRecord *v = viewRecord(view);
    s.object = v ? v->hovered : nullptr;
}

void noteKeys(long modifiers) {
    input().modifiers = modifiers;
}

void forgetBoxUnderMouse(t_object *box) {
    InputState &s = input();
    if (s.object == box)
        s.object = nullptr;
    if (s.cursorBox == box)
        s.cursorBox = nullptr;
}

} // namespace maxhost

extern "C" {

t_modifiers jkeyboard_getcurrentmodifiers(void) {
    return static_cast<t_modifiers>(maxhost::input().modifiers);
}

// Headless, the keys held now are the keys the last gesture held: nothing presses one between.
t_modifiers jkeyboard_getcurrentmodifiers_realtime(void) {
    return jkeyboard_getcurrentmodifiers();
}

void jmouse_getposition_global(int *x, int *y) {
    if (x)
        *x = static_cast<int>(maxhost::input().x);
    if (y)
        *y = static_cast<int>(maxhost::input().y);
}

// Moving the virtual mouse sends no event: a box hears the mouse only through a gesture.
void jmouse_setposition_global(int x, int y) {
    maxhost::InputState &s = maxhost::input();
    s.x = x;
    s.y = y;
    s.object = nullptr;
}

void jmouse_setposition_view(t_object *patcherview, double cx, double cy) {
    const t_pt at = maxhost::canvasToDisplay(patcherview, cx, cy);
    jmouse_setposition_global(static_cast<int>(at.x), static_cast<int>(at.y));
}

void jmouse_setposition_box(t_object *patcherview, t_object *box, double bx, double by) {
    t_rect r = {0, 0, 0, 0};
    if (box)
        jbox_get_rect_for_view(box, patcherview, &r);
    jmouse_setposition_view(patcherview, r.x + bx, r.y + by);
    maxhost::input().object = box;
}

void *jmouse_getobject(void) {
    return maxhost::input().object;
}

// There is no cursor to show: the choice is kept (maxhost_mouse_cursor answers it).
void jmouse_setcursor(t_object *patcherview, t_object *box, t_jmouse_cursortype type) {
    maxhost::InputState &s = maxhost::input();
    s.cursor = type;
    s.cursorView = patcherview;
    s.cursorBox = box;
}

int maxhost_mouse_cursor(void) {
    return static_cast<int>(maxhost::input().cursor);
}

t_object *jwind_getactive(void) {
    return nullptr;
}
long jwind_getcount(void) {
    return 0;
}
t_object *jwind_getat(long) {
    return nullptr;
}
long jwind_canfullscreen(void) {
    return 0;
}

long jmonitor_getnumdisplays(void) {
    return 1;
}
// Another index than 0 names no display: its rectangle is left as it was.
void jmonitor_getdisplayrect(long, long displayindex, t_rect *rect) {
    if (rect && displayindex == 0)
        *rect = maxhost::kDisplay;
}
void jmonitor_getdisplayrect_foralldisplays(long, t_rect *rect) {
    if (rect)
        *rect = maxhost::kDisplay;
}
// A point off the display is nearest to the one display there is.
void jmonitor_getdisplayrect_forpoint(long, t_pt, t_rect *rect) {
    if (rect)
        *rect = maxhost::kDisplay;
}
double jmonitor_getdisplayscalefactor(long) {
    return 1.;
}
double jmonitor_getdisplayscalefactor_forpoint(t_pt) {
    return 1.;
}
t_pt jmonitor_scale_pt(t_pt unscaled_pt) {
    return unscaled_pt;
}
t_pt jmonitor_unscale_pt(t_pt scaled_pt) {
    return scaled_pt;
}

// The host lays text out with pango in the family boxes default to; bold and light are that
// family at another weight (a jfont's weight chooses it), so the three names are one.
const char *systemfontname(void) {
    return "Arial";
}
const char *systemfontname_bold(void) {
    return "Arial";
}
const char *systemfontname_light(void) {
    return "Arial";
}
t_symbol *systemfontsym(void) {
    return gensym(systemfontname());
}

} // extern "C"
