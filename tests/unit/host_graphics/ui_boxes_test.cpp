// UI boxes through the C interface, as an external and the host call it: the header jbox_new
// fills from a box dictionary, the rectangle in each mode of a view, layers kept from frame to
// frame until invalidated or resized, and the order in which gestures reach boxes.
#include <gtest/gtest.h>

#include "ext.h"
#include "ext_obex.h"
#include "jgraphics.h"
#include "jpatcher_api.h"
#include "maxhost/ui_view.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// object_alloc runs no C++ constructor, so the vector is held by pointer and belongs to whoever
// makes the probe. box must come first, as the object header is at its start.
struct Probe {
    t_jbox box;
    long layerPaints;
    std::vector<std::string> *events;
};

t_class *g_probe = nullptr;

// jbox_start_layer gives a context only when the layer has to be drawn anew, so layerPaints counts
// real repaints and not calls to paint.
void probe_paint(Probe *x, t_object *view) {
    t_rect r;
    jbox_get_rect_for_view(&x->box.b_ob, view, &r);
    // The size is part of the request: when the box goes from 10 to 12 wide, the kept layer no
    // longer fits and is drawn again.
    if (t_jgraphics *g = jbox_start_layer(&x->box.b_ob, view, gensym("bg"), r.width, r.height)) {
        ++x->layerPaints;
        jgraphics_set_source_rgba(g, 1, 0, 0, 1);
        jgraphics_paint(g);
        jbox_end_layer(&x->box.b_ob, view, gensym("bg"));
    }
    // Outside the if, because a kept layer must still be put on the canvas in each frame.
    jbox_paint_layer(&x->box.b_ob, view, gensym("bg"), 0, 0);
}

// An event becomes text such as "mousedown 4 4 18": name, point, modifiers. The casts cut off
// fractions, so the tests use whole coordinates.
void probe_event(Probe *x, const char *name, t_pt pt, long modifiers) {
    x->events->push_back(std::string(name) + " " + std::to_string(static_cast<int>(pt.x)) + " " +
                         std::to_string(static_cast<int>(pt.y)) + " " + std::to_string(modifiers));
}

// Makes one handler per mouse message. #name puts the message's own name into the event, so the
// recorded text cannot differ from the handler's name.
#define PROBE_MOUSE(name)                                                                          \
    void probe_##name(Probe *x, t_object *, t_pt pt, long modifiers) {                             \
        probe_event(x, #name, pt, modifiers);                                                      \
    }
PROBE_MOUSE(mousedown)
PROBE_MOUSE(mousedrag)
PROBE_MOUSE(mousedragdelta)
PROBE_MOUSE(mouseup)
PROBE_MOUSE(mouseenter)
PROBE_MOUSE(mouseleave)
PROBE_MOUSE(mousemove)

template <typename F>
method asMethod(F f) {
    return reinterpret_cast<method>(reinterpret_cast<void (*)()>(f));
}

// Can be called any number of times: the class is registered once, and g_probe is set last, when
// the class is complete.
void defineProbe() {
    if (g_probe)
        return;
    t_class *c = class_new("test.uiprobe", nullptr, nullptr, sizeof(Probe), nullptr, 0, 0);
    jbox_initclass(c, JBOX_COLOR | JBOX_FONTATTR);
    class_addmethod(c, asMethod(probe_paint), "paint", A_CANT, 0);
    class_addmethod(c, asMethod(probe_mousedown), "mousedown", A_CANT, 0);
    class_addmethod(c, asMethod(probe_mousedrag), "mousedrag", A_CANT, 0);
    class_addmethod(c, asMethod(probe_mousedragdelta), "mousedragdelta", A_CANT, 0);
    class_addmethod(c, asMethod(probe_mouseup), "mouseup", A_CANT, 0);
    class_addmethod(c, asMethod(probe_mouseenter), "mouseenter", A_CANT, 0);
    class_addmethod(c, asMethod(probe_mouseleave), "mouseleave", A_CANT, 0);
    class_addmethod(c, asMethod(probe_mousemove), "mousemove", A_CANT, 0);
    class_register(CLASS_NOBOX, c);
    g_probe = c;
}

// A probe made as its class's new function would make it, from the box dictionary d.
struct Made {
    Probe *x = nullptr;
    // Must outlive the probe, which points at it. The destructor's body frees the probe before
    // members are destroyed, so an event sent during the free still has a vector to go to.
    std::vector<std::string> events;
    explicit Made(long flags = 0, t_dictionary *d = nullptr) {
        defineProbe();
        x = static_cast<Probe *>(object_alloc(g_probe));
        // Set before any gesture can arrive, since probe_event follows this pointer without a
        // check.
        x->events = &events;
        t_atom a;
        atom_setobj(&a, d);
        // Without a dictionary no atom is passed at all, and the tests then write b_patching_rect
        // themselves.
        jbox_new(&x->box, flags, d ? 1 : 0, d ? &a : nullptr);
        jbox_ready(&x->box);
    }
    ~Made() {
        // jbox_free comes first, while the object is still valid, so that the view can drop it as
        // the pressed box or the one under the mouse.
        jbox_free(&x->box);
        object_free(&x->box.b_ob);
    }
    // A copy would free the same probe twice, and its events would still go to the first object's
    // vector.
    Made(const Made &) = delete;
    Made &operator=(const Made &) = delete;
    t_object *ob() { return &x->box.b_ob; }
};

TEST(UiBoxes, TheHeaderComesFromTheBoxDictionary) {
    t_dictionary *d = dictionary_new();
    t_atom rect[4], colour[4];
    // The two rectangles differ only in x, so 5 or 100 tells which one a view has picked.
    const double patching[4] = {5, 6, 70, 30}, presentation[4] = {100, 6, 70, 30};
    for (int i = 0; i < 4; ++i)
        atom_setfloat(rect + i, patching[i]);
    dictionary_appendatoms(d, gensym("patching_rect"), 4, rect);
    for (int i = 0; i < 4; ++i)
        atom_setfloat(rect + i, presentation[i]);
    dictionary_appendatoms(d, gensym("presentation_rect"), 4, rect);
    dictionary_appendfloat(d, gensym("fontsize"), 18);
    // Face 3 is bold (1) plus italic (2), which is why both are checked below.
    dictionary_appendlong(d, gensym("fontface"), 3);
    // Only green is 1, so a mix-up in the order of the components would show.
    for (int i = 0; i < 4; ++i)
        atom_setfloat(colour + i, i == 1 ? 1. : 0.5);
    dictionary_appendatoms(d, gensym("color"), 4, colour);
    {
        // The inner scope frees the box before the dictionary, which also serves as the box's
        // patcher.
        Made made(JBOX_HILITE, d);
        const t_jbox &b = made.x->box;
        EXPECT_DOUBLE_EQ(b.b_patching_rect.width, 70);
        EXPECT_DOUBLE_EQ(b.b_fontsize, 18);
        EXPECT_EQ(jbox_get_font_weight(made.ob()), JGRAPHICS_FONT_WEIGHT_BOLD);
        EXPECT_EQ(jbox_get_font_slant(made.ob()), JGRAPHICS_FONT_SLANT_ITALIC);
        EXPECT_DOUBLE_EQ(b.b_color.green, 1);
        EXPECT_EQ(b.b_hilitable, 1);
        EXPECT_TRUE(class_is_ui(object_class(made.ob())));
        // The attributes jbox_initclass gives read the header (the colour's four doubles are
        // a list of fixed size: nothing is written over the object's header).
        double v[4] = {0, 0, 0, 0};
        EXPECT_EQ(object_attr_getdouble_array(made.ob(), gensym("patching_rect"), 4, v), 4);
        EXPECT_DOUBLE_EQ(v[1], 6);
        t_atom grey[4];
        for (t_atom &a : grey)
            atom_setfloat(&a, 0.25);
        EXPECT_EQ(object_attr_setvalueof(made.ob(), gensym("color"), 4, grey), MAX_ERR_NONE);
        EXPECT_EQ(object_attr_getdouble_array(made.ob(), gensym("color"), 4, v), 4);
        EXPECT_DOUBLE_EQ(v[0], 0.25);
        EXPECT_EQ(object_class(made.ob()), g_probe);

        // The view's mode picks the rectangle.
        t_object *view = jpatcher_get_firstview(reinterpret_cast<t_object *>(d));
        ASSERT_NE(view, nullptr);
        t_rect r;
        jbox_get_rect_for_view(made.ob(), view, &r);
        EXPECT_DOUBLE_EQ(r.x, 5);
        patcherview_set_presentation(view, 1);
        jbox_get_rect_for_view(made.ob(), view, &r);
        EXPECT_DOUBLE_EQ(r.x, 100);
        patcherview_set_presentation(view, 0);
        // A zoom factor of 0 is refused with an error.
        EXPECT_EQ(patcherview_set_zoomfactor(view, 0), MAX_ERR_GENERIC);
        EXPECT_EQ(patcherview_get_patcher(view), reinterpret_cast<t_object *>(d));
    }
    object_free(d);
}

// The flush makes cairo finish pending drawing before its memory is read. The stride is in bytes,
// so the row is found with a byte pointer and only then indexed by pixel. ARGB32 is one native
// 32-bit word, alpha on top: opaque red is 0xffff0000. x and y must lie inside the surface, as
// nothing checks them.
uint32_t pixel(cairo_surface_t *s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char *row =
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t *>(row)[x];
}

TEST(UiBoxes, LayersArePaintedOnceUntilInvalidatedOrResized) {
    Made made;
    made.x->box.b_patching_rect = {0, 0, 10, 10};
    cairo_surface_t *canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    t_jgraphics *g = maxhost_jgraphics_on_cairo(canvas);
    ASSERT_EQ(maxhost_paint_box(made.ob(), g, 20, 20), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_paint_box(made.ob(), g, 20, 20), MAX_ERR_NONE);
    EXPECT_EQ(made.x->layerPaints, 1);
    // The name must be the one probe_paint uses. A null view still reaches the layer made while
    // painting, as the count of 2 shows.
    jbox_invalidate_layer(made.ob(), nullptr, gensym("bg"));
    maxhost_paint_box(made.ob(), g, 20, 20);
    EXPECT_EQ(made.x->layerPaints, 2);
    made.x->box.b_patching_rect.width = 12;
    maxhost_paint_box(made.ob(), g, 20, 20);
    EXPECT_EQ(made.x->layerPaints, 3);
    // The layer landed at the box's place, clipped to it.
    EXPECT_EQ(pixel(canvas, 25, 25), 0xffff0000u);
    // This pixel would be red if the box were drawn at its own 0 0 instead of at the 20 20 given
    // to maxhost_paint_box.
    EXPECT_EQ(pixel(canvas, 5, 5), 0u);
    // The last paint is 12 wide and covers x from 20 to 31, so 35 stays empty.
    EXPECT_EQ(pixel(canvas, 35, 25), 0u);
    // Outside painting there is no context to paint a layer into.
    EXPECT_EQ(jbox_paint_layer(made.ob(), nullptr, gensym("bg"), 0, 0), MAX_ERR_GENERIC);
    // No layer named "none" was ever started, so there is nothing to end.
    EXPECT_EQ(jbox_end_layer(made.ob(), nullptr, gensym("none")), MAX_ERR_GENERIC);
    jgraphics_destroy(g);
    cairo_surface_destroy(canvas);
}

TEST(UiBoxes, GesturesComeInTheOrderOfARealMouse) {
    // Only b asks for drag deltas, so its drag arrives as mousedragdelta.
    Made a, b(JBOX_MOUSEDRAGDELTA);
    // Both boxes cover the same area: a gesture goes to the box it names, not to one found by
    // position.
    a.x->box.b_patching_rect = {0, 0, 20, 20};
    b.x->box.b_patching_rect = {0, 0, 20, 20};
    const char *problem = nullptr;
    // The first move onto a box gives only mouseenter; the second gives mousemove.
    EXPECT_EQ(maxhost_box_gesture(a.ob(), MAXHOST_GESTURE_MOVE, 1, 1, 0, &problem), MAX_ERR_NONE);
    EXPECT_EQ(maxhost_box_gesture(a.ob(), MAXHOST_GESTURE_MOVE, 2, 2, 0, &problem), MAX_ERR_NONE);
    // The mouse moves on to b: a hears it leave.
    EXPECT_EQ(maxhost_box_gesture(b.ob(), MAXHOST_GESTURE_PRESS, 4, 4, eShiftKey, &problem),
              MAX_ERR_NONE);
    // The refused drag sends a no event and leaves b pressed, so b's own drag still works.
    EXPECT_NE(maxhost_box_gesture(a.ob(), MAXHOST_GESTURE_DRAG, 5, 5, 0, &problem), MAX_ERR_NONE);
    EXPECT_STREQ(problem, "the mouse was not pressed on this box");
    EXPECT_EQ(maxhost_box_gesture(b.ob(), MAXHOST_GESTURE_DRAG, 7, 10, 0, &problem), MAX_ERR_NONE);
    EXPECT_EQ(maxhost_box_gesture(b.ob(), MAXHOST_GESTURE_RELEASE, 30, 30, 0, &problem),
              MAX_ERR_NONE);
    // a hears the leave at the point of the press on b, with shift (2) but not yet the button.
    const std::vector<std::string> wantA = {"mouseenter 1 1 0", "mousemove 2 2 0",
                                            "mouseleave 4 4 2"};
    // Enter has shift alone (2); the press adds the left button (16) to make 18. The drag passes
    // no shift, leaving 16, and its point is the distance from the press: 7 - 4 and 10 - 4 give 3
    // 6. The release at 30 30 is outside the 20 by 20 box, so mouseleave follows mouseup.
    const std::vector<std::string> wantB = {"mouseenter 4 4 2", "mousedown 4 4 18",
                                            "mousedragdelta 3 6 16", "mouseup 30 30 0",
                                            "mouseleave 30 30 0"};
    EXPECT_EQ(a.events, wantA);
    EXPECT_EQ(b.events, wantB);
}

TEST(UiBoxes, AFreedBoxIsForgottenByItsView) {
    const char *problem = nullptr;
    {
        Made gone;
        gone.x->box.b_patching_rect = {0, 0, 20, 20};
        maxhost_box_gesture(gone.ob(), MAXHOST_GESTURE_PRESS, 1, 1, 0, &problem);
    }
    // The view held the freed box as pressed and under the mouse: a new box is pressed and
    // entered as if the mouse came from nowhere, and no event reaches the freed one.
    Made next;
    next.x->box.b_patching_rect = {0, 0, 20, 20};
    EXPECT_EQ(maxhost_box_gesture(next.ob(), MAXHOST_GESTURE_PRESS, 2, 2, 0, &problem),
              MAX_ERR_NONE);
    // The allocator may give next the address gone had. A pointer still held by the view would
    // then pass for next, and mouseenter would be missing.
    const std::vector<std::string> want = {"mouseenter 2 2 0", "mousedown 2 2 16"};
    EXPECT_EQ(next.events, want);
    // Lets the button go, so the test does not end in the middle of a press.
    maxhost_box_gesture(next.ob(), MAXHOST_GESTURE_RELEASE, 2, 2, 0, &problem);
}

// An external that forgets jbox_free in its free method: the view must not call the freed box
// when the mouse moves on.
TEST(UiBoxes, ABoxFreedWithoutJboxFreeIsNotCalledAgain) {
    defineProbe();
    std::vector<std::string> events;
    // Built by hand because Made's destructor would call jbox_free. The vector belongs to the test
    // and outlives the probe.
    auto *forgetful = static_cast<Probe *>(object_alloc(g_probe));
    forgetful->events = &events;
    jbox_new(&forgetful->box, 0, 0, nullptr);
    forgetful->box.b_patching_rect = {0, 0, 20, 20};
    const char *problem = nullptr;
    maxhost_box_gesture(&forgetful->box.b_ob, MAXHOST_GESTURE_MOVE, 1, 1, 0, &problem);
    // Shows that the view really has this box under the mouse; without that, the rest of the test
    // would prove nothing.
    ASSERT_EQ(events.size(), 1u);
    object_free(&forgetful->box.b_ob);
    Made next;
    next.x->box.b_patching_rect = {0, 0, 20, 20};
    EXPECT_EQ(maxhost_box_gesture(next.ob(), MAXHOST_GESTURE_MOVE, 3, 3, 0, &problem),
              MAX_ERR_NONE);
    const std::vector<std::string> want = {"mouseenter 3 3 0"};
    EXPECT_EQ(next.events, want);
    // Still 1: moving on to next sent no mouseleave to the freed box.
    EXPECT_EQ(events.size(), 1u);
    // Takes the mouse off the box. The mouseleave this may record comes after the comparison and
    // does not affect it.
    maxhost_box_gesture(next.ob(), MAXHOST_GESTURE_LEAVE, 0, 0, 0, &problem);
}

} // namespace
