// The headless patcher views: objects of the nobox class "patcherview", one for each patcher a
// UI box asked about, and the host's top view for boxes that belong to no patcher object. A
// view has a mode (patching or presentation, locked, zoom), the context of the painting under
// way, and the boxes the mouse and keys are with.
#include "ui/ui_record.h"

#include "ext.h"
#include "ext_obex.h"

#include <cmath>
#include <new>
#include <unordered_map>

namespace maxhost {

namespace {

t_class *viewClass() {
    static t_class *c = [] {
        t_class *made =
            class_new("patcherview", nullptr, nullptr, sizeof(ViewRecord), nullptr, 0, 0);
        if (made)
            class_register(CLASS_NOBOX, made);
        return made;
    }();
    return c;
}

t_object *makeView(t_object *patcher) {
    t_class *c = viewClass();
    auto *v = c ? static_cast<ViewRecord *>(object_alloc(c)) : nullptr;
    if (!v)
        return nullptr;
    v->patcher = patcher;
    v->rect = {0., 0., 640., 480.};
    v->zoom = 1.;
    v->locked = 1; // a patch runs locked
    v->visible = 1;
    return &v->ob;
}

// The views of patchers, by patcher; never destroyed, as the views live as long as the host.
std::unordered_map<t_object *, t_object *> &patcherViews() {
    static auto *map = new std::unordered_map<t_object *, t_object *>;
    return *map;
}

t_object *topView() {
    static t_object *view = makeView(nullptr);
    return view;
}

} // namespace

ViewRecord *viewRecord(t_object *view) {
    if (!view || object_class(view) != viewClass())
        return nullptr;
    return reinterpret_cast<ViewRecord *>(view);
}

t_object *viewOfBox(t_object *box) {
    t_object *patcher = nullptr;
    if (box && class_is_ui(object_class(box)))
        patcher = reinterpret_cast<t_jbox *>(box)->b_patcher;
    return patcher ? jpatcher_get_firstview(patcher) : topView();
}

void forgetBoxInViews(t_object *box) {
    auto forget = [box](t_object *view) {
        ViewRecord *v = viewRecord(view);
        if (!v)
            return;
        if (v->hovered == box)
            v->hovered = nullptr;
        if (v->pressed == box)
            v->pressed = nullptr;
        if (v->focused == box)
            v->focused = nullptr;
    };
    forget(topView());
    for (const auto &entry : patcherViews())
        forget(entry.second);
}

} // namespace maxhost

extern "C" {

t_object *jpatcher_get_firstview(t_object *p) {
    if (!p)
        return nullptr;
    try {
        t_object *&view = maxhost::patcherViews()[p];
        if (!view)
            view = maxhost::makeView(p);
        return view;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

t_object *patcherview_get_nextview(t_object *pv) {
    maxhost::ViewRecord *v = maxhost::viewRecord(pv);
    return v ? v->next : nullptr;
}

t_object *patcherview_get_jgraphics(t_object *pv) {
    maxhost::ViewRecord *v = maxhost::viewRecord(pv);
    return v ? v->graphics : nullptr;
}

t_max_err patcherview_set_jgraphics(t_object *pv, t_object *po) {
    maxhost::ViewRecord *v = maxhost::viewRecord(pv);
    if (!v)
        return MAX_ERR_INVALID_PTR;
    v->graphics = po;
    return MAX_ERR_NONE;
}

t_object *patcherview_get_patcher(t_object *pv) {
    maxhost::ViewRecord *v = maxhost::viewRecord(pv);
    return v ? v->patcher : nullptr;
}

// The views all stand on the one display at their rectangle (0 0 640 480 unless set), so they
// overlap: the host's top view answers first, then the patchers' views in no set order.
t_object *patcherview_findpatcherview(int x, int y) {
    auto holds = [x, y](t_object *view) {
        const maxhost::ViewRecord *v = maxhost::viewRecord(view);
        return v && x >= v->rect.x && y >= v->rect.y && x < v->rect.x + v->rect.width &&
               y < v->rect.y + v->rect.height;
    };
    if (holds(maxhost::topView()))
        return maxhost::topView();
    for (const auto &entry : maxhost::patcherViews())
        if (holds(entry.second))
            return entry.second;
    return nullptr;
}

// Headless views are never inside one another: each is its own top view.
t_object *patcherview_get_topview(t_object *pv) {
    return maxhost::viewRecord(pv) ? pv : nullptr;
}

char patcherview_get_visible(t_object *pv) {
    maxhost::ViewRecord *v = maxhost::viewRecord(pv);
    return v ? v->visible : 0;
}

t_max_err patcherview_set_visible(t_object *pv, char c) {
    maxhost::ViewRecord *v = maxhost::viewRecord(pv);
    if (!v)
        return MAX_ERR_INVALID_PTR;
    v->visible = c ? 1 : 0;
    return MAX_ERR_NONE;
}

t_max_err patcherview_get_rect(t_object *pv, t_rect *pr) {
    maxhost::ViewRecord *v = maxhost::viewRecord(pv);
    if (!v || !pr)
        return MAX_ERR_INVALID_PTR;
    *pr = v->rect;
    return MAX_ERR_NONE;
}

t_max_err patcherview_set_rect(t_object *pv, t_rect *pr) {
    maxhost::ViewRecord *v = maxhost::viewRecord(pv);
    if (!v || !pr)
        return MAX_ERR_INVALID_PTR;
    v->rect = *pr;
    return MAX_ERR_NONE;
}

char patcherview_get_locked(t_object *p) {
    maxhost::ViewRecord *v = maxhost::viewRecord(p);
    return v ? v->locked : 0;
}

t_max_err patcherview_set_locked(t_object *p, char c) {
    maxhost::ViewRecord *v = maxhost::viewRecord(p);
    if (!v)
        return MAX_ERR_INVALID_PTR;
    v->locked = c ? 1 : 0;
    return MAX_ERR_NONE;
}

char patcherview_get_presentation(t_object *pv) {
    maxhost::ViewRecord *v = maxhost::viewRecord(pv);
    return v ? v->presentation : 0;
}

t_max_err patcherview_set_presentation(t_object *p, char c) {
    maxhost::ViewRecord *v = maxhost::viewRecord(p);
    if (!v)
        return MAX_ERR_INVALID_PTR;
    v->presentation = c ? 1 : 0;
    return MAX_ERR_NONE;
}

double patcherview_get_zoomfactor(t_object *pv) {
    maxhost::ViewRecord *v = maxhost::viewRecord(pv);
    return v ? v->zoom : 1.;
}

// A zoom of 0, a negative one or one that is not a number would make the screen points
// meaningless: refused.
t_max_err patcherview_set_zoomfactor(t_object *pv, double d) {
    maxhost::ViewRecord *v = maxhost::viewRecord(pv);
    if (!v)
        return MAX_ERR_INVALID_PTR;
    if (!(d > 0) || !std::isfinite(d))
        return MAX_ERR_GENERIC;
    v->zoom = d;
    return MAX_ERR_NONE;
}

void patcherview_canvas_to_screen(t_object *pv, double cx, double cy, long *sx, long *sy) {
    const double zoom = patcherview_get_zoomfactor(pv);
    if (sx)
        *sx = std::lround(cx * zoom);
    if (sy)
        *sy = std::lround(cy * zoom);
}

void patcherview_screen_to_canvas(t_object *pv, long sx, long sy, double *cx, double *cy) {
    const double zoom = patcherview_get_zoomfactor(pv);
    if (cx)
        *cx = static_cast<double>(sx) / zoom;
    if (cy)
        *cy = static_cast<double>(sy) / zoom;
}

} // extern "C"
