// What jsui's mgraphics draws through the views' jgraphics, which no script line can read: the
// pixels of the box painted as any UI box is, after a script's paint(), in plain and in
// relative coordinates, at the box's size.
#include "builtins/builtin_classes.h"
#include "jgraphics.h"
#include "maxhost/host.h"
#include "maxhost/ui_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Paints a jsui box through the host's general call for UI boxes, onto an image the fixture owns,
// and reads the pixels back from that image. The box, the surface and the temporary folder last
// until TearDown, so pixel() works for the whole test once paint() has succeeded.
class JsuiPaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Collects each console message with a newline after it. The sink keeps the address of
        // console_, so TearDown removes it before the fixture is destroyed.
        maxhost_set_console_sink(
            [](void *ctx, int, t_object *, const char *text) {
                *static_cast<std::string *>(ctx) += std::string(text) + "\n";
            },
            &console_);
        maxhost_tool::registerBuiltinClasses();
        // Must be a writable array, since mkdtemp puts the chosen name in place of the X's.
        char pattern[] = "/tmp/jsui-canvas-test.XXXXXX";
        const char *made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        folder_ = made;
    }
    void TearDown() override {
        // Still null when paint() found no box, because the surface is made only after that.
        if (surface_)
            jgraphics_surface_destroy(surface_);
        if (box_)
            object_free(box_);
        maxhost_set_console_sink(nullptr, nullptr);
        std::system(("rm -rf '" + folder_ + "'").c_str());
    }

    // The box painted on an image of its size; false when there is no box or it cannot paint.
    bool paint(const std::string &script, int width, int height) {
        const std::string path = folder_ + "/ui.js";
        // The unnamed stream is closed by the end of the statement, so the box made below finds
        // the complete script.
        std::ofstream(path) << script;
        t_atom file;
        atom_setsym(&file, gensym(path.c_str()));
        box_ = static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym("jsui"), 1, &file));
        if (!box_)
            return false;
        t_atom rect[4];
        atom_setfloat(rect, 0);
        atom_setfloat(rect + 1, 0);
        atom_setfloat(rect + 2, width);
        atom_setfloat(rect + 3, height);
        object_attr_setvalueof(box_, gensym("patching_rect"), 4, rect);
        // The image has the same size as the box's rectangle, so pixel coordinates in the tests
        // are those of the box. A new image is transparent, which is what an untouched pixel is
        // compared with.
        surface_ = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, width, height);
        t_jgraphics *g = jgraphics_create(surface_);
        // The result is kept so that the drawing context can be destroyed on either outcome. The
        // surface stays, as the tests read it afterwards.
        const bool painted = maxhost_paint_box(box_, g, 0, 0) == MAX_ERR_NONE;
        jgraphics_destroy(g);
        return painted;
    }

    // The pixel at (x, y) as 0xAARRGGBB.
    std::uint32_t pixel(int x, int y) {
        t_jrgba c = {0, 0, 0, 0};
        jgraphics_image_surface_get_pixel(surface_, x, y, &c);
        // Turns a part from 0 to 1 into 0 to 255. Adding 0.5 before the cast, which cuts off the
        // fraction, rounds to the nearest: 0.5 gives 127.5 + 0.5 = 128.
        const auto byte = [](double v) { return static_cast<std::uint32_t>(v * 255 + 0.5); };
        // A shift binds tighter than |, so each byte is moved to its place before they are joined:
        // opaque red gives 0xffff0000.
        return byte(c.alpha) << 24 | byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
    }

    std::string console_;
    std::string folder_;
    t_object *box_ = nullptr;
    t_jsurface *surface_ = nullptr;
};

// In the order pixel() answers, 0xAARRGGBB: the two colours are opaque and kNone has no alpha at
// all.
constexpr std::uint32_t kRed = 0xffff0000, kBlue = 0xff0000ff, kNone = 0;

// The rectangle ends at x = 20 and the ellipse starts at y = 10, so (30, 5) is touched by neither.
// Pixel (21, 11) is inside the ellipse's frame but beyond its curve: with radii 10 and 5 around
// (30, 15), 0.85² + 0.7² is about 1.21, and only values up to 1 are inside.
TEST_F(JsuiPaintTest, PaintFillsWhatTheScriptDrawsInTheBoxsPixels) {
    ASSERT_TRUE(paint("mgraphics.init();\n"
                      "function paint() {\n"
                      "  mgraphics.set_source_rgba(1, 0, 0, 1);\n"
                      "  mgraphics.rectangle(0, 0, 20, 10);\n"
                      "  mgraphics.fill();\n"
                      "  mgraphics.set_source_rgb([0, 0, 1]);\n"
                      "  mgraphics.ellipse(20, 10, 20, 10);\n"
                      "  mgraphics.fill();\n"
                      "}\n",
                      40, 20))
        << console_;
    EXPECT_EQ(pixel(5, 5), kRed);
    EXPECT_EQ(pixel(30, 15), kBlue);
    EXPECT_EQ(pixel(30, 5), kNone);  // left as it was: transparent
    EXPECT_EQ(pixel(21, 11), kNone); // outside the ellipse, in its corner
    EXPECT_EQ(console_, "");
}

// The origin falls on pixel (10, 10) of 20 by 20, so the unit square covers the top right quarter
// alone. One red pixel and two empty ones, left of it and below it, settle the direction of both
// axes.
TEST_F(JsuiPaintTest, RelativeCoordinatesPutTheOriginInTheMiddleWithYUp) {
    ASSERT_TRUE(paint("mgraphics.init();\n"
                      "mgraphics.relative_coords = 1;\n"
                      "function paint() {\n"
                      "  mgraphics.set_source_rgba(1, 0, 0, 1);\n"
                      "  mgraphics.rectangle(0, 0, 1, 1);\n" // top right
                      "  mgraphics.fill();\n"
                      "}\n",
                      20, 20))
        << console_;
    EXPECT_EQ(pixel(15, 5), kRed);
    EXPECT_EQ(pixel(5, 5), kNone);
    EXPECT_EQ(pixel(15, 15), kNone);
}

// No fill() in the script: the rectangle is painted only because autofill is on.
TEST_F(JsuiPaintTest, AutofillFillsEachShape) {
    ASSERT_TRUE(paint("mgraphics.init();\n"
                      "mgraphics.autofill = 1;\n"
                      "function paint() {\n"
                      "  mgraphics.set_source_rgba(0, 0, 1, 1);\n"
                      "  mgraphics.rectangle(0, 0, 4, 4);\n"
                      "}\n",
                      8, 8))
        << console_;
    EXPECT_EQ(pixel(1, 1), kBlue);
}

// The pattern is made once as the script loads and used later by paint(), so it has to outlive the
// loading. At pixel 1 the position is 1.5 / 20 = 0.075, nearly all red, and at pixel 18 it is
// 0.925, nearly all blue.
TEST_F(JsuiPaintTest, ALinearGradientGoesFromItsFirstColourToItsLast) {
    ASSERT_TRUE(paint("mgraphics.init();\n"
                      "var g = mgraphics.pattern_create_linear(0, 0, 20, 0);\n"
                      "g.add_color_stop_rgba(0, 1, 0, 0, 1);\n"
                      "g.add_color_stop_rgba(1, 0, 0, 1, 1);\n"
                      "function paint() {\n"
                      "  mgraphics.set_source(g);\n"
                      "  mgraphics.rectangle(0, 0, 20, 4);\n"
                      "  mgraphics.fill();\n"
                      "  post(mgraphics.get_line_width());\n"
                      "}\n",
                      20, 4))
        << console_;
    const auto red = [](std::uint32_t p) { return (p >> 16) & 0xff; };
    const auto blue = [](std::uint32_t p) { return p & 0xff; };
    EXPECT_GT(red(pixel(1, 1)), 200u);
    EXPECT_LT(blue(pixel(1, 1)), 50u);
    EXPECT_GT(blue(pixel(18, 1)), 200u);
    EXPECT_EQ(console_, "1\n"); // a UI box's paint starts with lines one pixel wide
}

// Painting still answers true: an error in the script is posted to the console and is not a
// failure of the host's paint call. Nothing was drawn before the error, so the image stays
// transparent.
TEST_F(JsuiPaintTest, AnErrorInPaintIsReportedAndLeavesTheBox) {
    ASSERT_TRUE(paint("mgraphics.init();\nfunction paint() { nothing(); }\n", 10, 10));
    EXPECT_NE(console_.find("ui.js:2: ReferenceError"), std::string::npos) << console_;
    EXPECT_EQ(pixel(1, 1), kNone);
}

} // namespace
