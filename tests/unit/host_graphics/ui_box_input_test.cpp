// A UI box's text field, inlets and outlets, and the virtual keyboard, mouse and display, through
// the C interface: typing into a field with the key gesture (keyfilter, enter, backspace, a
// read-only field), the mouse and modifiers the gestures leave, and colours kept in range.
#include <gtest/gtest.h>

#include "ext.h"
#include "ext_obex.h"
#include "jgraphics.h"
#include "jpatcher_api.h"
#include "maxhost/ui_view.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// The t_jbox must stay the first member: one allocation is used both as a Field and as the
// t_object at the head of box. Nothing here sets enters, so the count of 1 a test expects relies
// on object_alloc handing out zeroed memory.
struct Field {
    t_jbox box;
    void *proxy;
    void *outlet;
    long enters;
};

// Filled by the first MadeField and shared by the tests that follow in the same process.
t_class *g_field = nullptr;

// Takes the key "#" (answers 1): the field never sees it.
long field_keyfilter(Field *, t_object *, long *keycode, long *, long *) {
    return *keycode == '#' ? 1 : 0;
}
// The count tells a return key that reached the owner from one typed into the field as a line
// feed.
void field_enter(Field *x) {
    ++x->enters;
}
// Empty because the mouse test reads the state the host keeps, not what the box is told.
void field_mousedown(Field *, t_object *, t_pt, long) {}

// The step through void (*)() avoids the warning GCC gives for a direct cast between unlike
// function types. The cast checks nothing: a handler's signature must match the message it is
// registered for.
template <typename F>
method asMethod(F f) {
    return reinterpret_cast<method>(reinterpret_cast<void (*)()>(f));
}

// Builds a box in the order a class's new method would: allocate, fill the header from a
// dictionary, add the inlet and outlet, then jbox_ready. The destructor takes it apart again, so
// each test has its own box.
struct MadeField {
    Field *x = nullptr;
    MadeField() {
        if (!g_field) {
            g_field = class_new("test.uifield", nullptr, nullptr, sizeof(Field), nullptr, 0, 0);
            jbox_initclass(g_field, JBOX_FONTATTR);
            class_addmethod(g_field, asMethod(field_keyfilter), "keyfilter", A_CANT, 0);
            class_addmethod(g_field, asMethod(field_enter), "enter", A_CANT, 0);
            class_addmethod(g_field, asMethod(field_mousedown), "mousedown", A_CANT, 0);
            class_register(CLASS_NOBOX, g_field);
        }
        x = static_cast<Field *>(object_alloc(g_field));
        t_dictionary *d = dictionary_new();
        t_atom rect[4];
        // The mouse test depends on these numbers: the point 5 6 in the box is 25 36 in global
        // coordinates, and the box ends at x 120 and y 52.
        const double r[4] = {20, 30, 100, 22};
        for (int i = 0; i < 4; ++i)
            atom_setfloat(rect + i, r[i]);
        dictionary_appendatoms(d, gensym("patching_rect"), 4, rect);
        t_atom a;
        atom_setobj(&a, d);
        // JBOX_TEXTFIELD asks for the text field that field() returns.
        jbox_new(&x->box, JBOX_TEXTFIELD, 1, &a);
        x->proxy = proxy_new(x, 1, nullptr);
        x->outlet = outlet_new(x, nullptr);
        jbox_ready(&x->box);
        // The dictionary is only the source for jbox_new; this test object keeps no pointer to it.
        object_free(d);
    }
    ~MadeField() {
        // The proxy points at its owner, so it goes first. Then jbox_free lets go of what the
        // header holds while the object still exists, and object_free gives back the memory.
        object_free(x->proxy);
        jbox_free(&x->box);
        object_free(&x->box.b_ob);
    }
    // A copy would hold the same x, and the second destructor would free it again.
    MadeField(const MadeField &) = delete;
    MadeField &operator=(const MadeField &) = delete;
    t_object *ob() { return &x->box.b_ob; }
    t_object *field() { return x->box.b_textfield; }
    std::string text() {
        char *text = nullptr;
        long size = -1;
        object_method(field(), gensym("gettextptr"), &text, &size);
        return text ? std::string(text, static_cast<std::size_t>(size)) : "<none>";
    }
    // The character comes before the modifiers here but after them in maxhost_box_key. ASSERT_EQ
    // needs a function that returns void, and a failure leaves only this function, not the test.
    // The call must answer MAX_ERR_NONE even when nothing is typed, as with "#" or a read-only
    // field.
    void type(long keycode, long character, long modifiers = 0) {
        ASSERT_EQ(maxhost_box_key(ob(), keycode, modifiers, character, nullptr), MAX_ERR_NONE);
    }
};

TEST(UiBoxInput, AKeyGestureTypesIntoTheTextField) {
    MadeField made;
    ASSERT_NE(made.field(), nullptr);
    EXPECT_EQ(textfield_get_owner(made.field()), made.ob());
    EXPECT_EQ(made.text(), "");
    made.type('h', 'h');
    made.type('i', 'i');
    made.type('#', '#'); // the owner's keyfilter takes it
    // One code point, U+00E9, which the field stores as the two UTF-8 bytes c3 a9.
    made.type(0x00e9, 0x00e9);
    EXPECT_EQ(made.text(), "hi\xc3\xa9");
    made.type(JKEY_BACKSPACE, 0); // the whole of a character of two bytes
    EXPECT_EQ(made.text(), "hi");
    made.type('c', 'c', eCommandKey); // a shortcut types nothing
    EXPECT_EQ(made.text(), "hi");
    made.type(JKEY_RETURN, 0);
    EXPECT_EQ(made.x->enters, 1);
    EXPECT_EQ(made.text(), "hi"); // return ends the editing rather than typing a line
    // The same key now has the other effect: with wantsreturn set it adds "\n" to the text.
    textfield_set_wantsreturn(made.field(), 1);
    made.type(JKEY_RETURN, 0);
    EXPECT_EQ(made.text(), "hi\n");
    textfield_set_readonly(made.field(), 1);
    made.type('x', 'x');
    EXPECT_EQ(made.text(), "hi\n");
    // Read-only holds back keys, not the program: settext still replaces the whole text.
    object_method(made.field(), gensym("settext"), "set");
    EXPECT_EQ(made.text(), "set");
}

TEST(UiBoxInput, TheFieldKeepsWhatItIsGiven) {
    MadeField made;
    t_object *f = made.field();
    double m[4] = {0, 0, 0, 0};
    // The margins come in the order left, top, right, bottom, so m[2] below is the right one, set
    // to 3.
    textfield_get_textmargins(f, m, m + 1, m + 2, m + 3);
    EXPECT_DOUBLE_EQ(m[0], TEXTFIELD_DEF_LEFTMARGIN);
    EXPECT_DOUBLE_EQ(m[3], TEXTFIELD_DEF_BOTTOMMARGIN);
    textfield_set_textmargins(f, 1, 2, 3, 4);
    textfield_get_textmargins(f, m, m + 1, m + 2, m + 3);
    EXPECT_DOUBLE_EQ(m[2], 3);
    t_jrgba red = {1, 0, 0, 1}, got = {0, 0, 0, 0};
    textfield_set_textcolor(f, &red);
    textfield_get_textcolor(f, &got);
    EXPECT_DOUBLE_EQ(got.red, 1);
    // An empty text never set reads as the empty symbol, not null. Comparing pointers is enough
    // because gensym gives one symbol per name.
    EXPECT_EQ(textfield_get_emptytext(f), gensym(""));
    textfield_set_emptytext(f, gensym("type here"));
    EXPECT_EQ(textfield_get_emptytext(f), gensym("type here"));
    // What is no text field is refused rather than written into.
    EXPECT_EQ(textfield_set_readonly(made.ob(), 1), MAX_ERR_INVALID_PTR);
    // This getter returns the value itself and has no room for an error, so a refused object reads
    // as 0.
    EXPECT_EQ(textfield_get_readonly(made.ob()), 0);
    EXPECT_EQ(textfield_get_owner(nullptr), nullptr);
}

TEST(UiBoxInput, InletsAndOutletsByPosition) {
    MadeField made;
    t_jbox *b = &made.x->box;
    // Inlet 0 is the box itself; the proxy made with number 1 is the next one, and a position past
    // the last gives null.
    EXPECT_EQ(jbox_getinlet(b, 0), made.ob());
    EXPECT_EQ(jbox_getinlet(b, 1), made.x->proxy);
    EXPECT_EQ(jbox_getinlet(b, 2), nullptr);
    EXPECT_EQ(jbox_getinletindex(b, made.x->proxy), 1);
    EXPECT_EQ(jbox_getoutlet(b, 0), made.x->outlet);
    EXPECT_EQ(jbox_getoutlet(b, 1), nullptr);
    EXPECT_EQ(jbox_getoutletindex(b, made.x->outlet), 0);
    // -1 means not found, since 0 is a real position.
    EXPECT_EQ(jbox_getoutletindex(b, made.x->proxy), -1);
}

TEST(UiBoxInput, TheMouseIsWhereTheLastGestureLeftIt) {
    MadeField made;
    t_object *view = patcherview_findpatcherview(1, 1);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(maxhost_box_gesture(made.ob(), MAXHOST_GESTURE_PRESS, 5, 6, eShiftKey, nullptr),
              MAX_ERR_NONE);
    int x = 0, y = 0;
    jmouse_getposition_global(&x, &y);
    EXPECT_EQ(x, 25); // the box's corner (20 30) and the point in it
    EXPECT_EQ(y, 36);
    // The press adds the left button to the modifiers the caller passed.
    EXPECT_EQ(jkeyboard_getcurrentmodifiers(), eShiftKey | eLeftButton);
    EXPECT_EQ(jmouse_getobject(), made.ob());
    // The box is 100 wide, so 200 is past its right edge. The release drops the button, and with
    // modifiers 0 nothing is left.
    maxhost_box_gesture(made.ob(), MAXHOST_GESTURE_RELEASE, 200, 6, 0, nullptr);
    EXPECT_EQ(jkeyboard_getcurrentmodifiers_realtime(), 0);
    EXPECT_EQ(jmouse_getobject(), nullptr); // released outside the box: it left
    // The point is relative to the box: 20 + 1 gives the global x of 21. Moving the mouse this way
    // also puts the box under it again.
    jmouse_setposition_box(view, made.ob(), 1, 2);
    jmouse_getposition_global(&x, &y);
    EXPECT_EQ(x, 21);
    EXPECT_EQ(jmouse_getobject(), made.ob());
    // 700 is far right of the box, which ends at x 120, so no object is under the mouse.
    jmouse_setposition_global(700, 10);
    EXPECT_EQ(jmouse_getobject(), nullptr);
    jmouse_setcursor(view, made.ob(), JMOUSE_CURSOR_IBEAM);
    EXPECT_EQ(maxhost_mouse_cursor(), JMOUSE_CURSOR_IBEAM);
    EXPECT_EQ(patcherview_findpatcherview(5000, 5000), nullptr);
}

TEST(UiBoxInput, OneDisplayAndNoWindows) {
    EXPECT_EQ(jmonitor_getnumdisplays(), 1);
    // The -1 values show whether the call wrote into the rectangle.
    t_rect r = {-1, -1, -1, -1};
    // The second argument is the display's index, counted from 0.
    jmonitor_getdisplayrect(1, 0, &r);
    EXPECT_DOUBLE_EQ(r.width, 1920);
    t_rect none = {-1, -1, -1, -1};
    jmonitor_getdisplayrect(0, 1, &none); // no second display: left as it was
    EXPECT_DOUBLE_EQ(none.width, -1);
    EXPECT_DOUBLE_EQ(jmonitor_getdisplayscalefactor(0), 1);
    EXPECT_EQ(jwind_getcount(), 0);
    EXPECT_EQ(jwind_getactive(), nullptr);
    EXPECT_STREQ(systemfontname(), systemfontsym()->s_name);
}

TEST(UiBoxInput, ColoursAreClippedIntoRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN fails every ordered comparison, so a clamp made of two plain tests can let it through;
    // the last case requires 0 for it.
    const struct { double in, out; } cases[] = {{-0.5, 0}, {0.25, 0.25}, {1.5, 1}, {nan, 0}};
    for (const auto &c : cases) {
        t_jrgba rgba = {c.in, c.in, c.in, c.in};
        jgraphics_clip_rgba(&rgba);
        EXPECT_DOUBLE_EQ(rgba.red, c.out) << c.in;
        EXPECT_DOUBLE_EQ(rgba.alpha, c.out) << c.in;
    }
}

} // namespace
