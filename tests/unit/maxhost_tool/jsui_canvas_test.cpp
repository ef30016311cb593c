// What jsui's mgraphics draws, which no script line can read: the canvas's pixels after a
// script's paint(), in plain and in relative coordinates, its size following the box's, and
// its picture as PNG.
#include "builtins/builtin_classes.h"
#include "js/js_box.h"
#include "js/jsui_canvas.h"
#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Gives each test one jsui box, made by paint() from a script in a temporary folder, and gathers
// what the host posts to the console in console_, where a test can check for errors or for none at
// all.
class JsuiCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink adds a newline to each message, so a script's post of 2 reads "2\n". It holds
        // the address of console_, which is why TearDown has to take it away before the fixture
        // goes.
        maxhost_set_console_sink(
            [](void *ctx, int, t_object *, const char *text) {
                *static_cast<std::string *>(ctx) += std::string(text) + "\n";
            },
            &console_);
        maxhost_tool::registerBuiltinClasses();
        // mkdtemp writes the name it chose over the X's, so this must be an array that can be
        // written to and not a pointer to a literal.
        char pattern[] = "/tmp/jsui-canvas-test.XXXXXX";
        const char *made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        folder_ = made;
    }
    void TearDown() override {
        // The box goes while the sink is still in place, so a message posted as it is freed still
        // lands in console_.
        if (box_)
            object_free(box_);
        maxhost_set_console_sink(nullptr, nullptr);
        std::system(("rm -rf '" + folder_ + "'").c_str());
    }

    // Writes the script to ui.js, makes a jsui box with that path as its one argument, sizes the
    // box and answers its canvas, or null when no box could be made. The fixture keeps the box and
    // frees it in TearDown, so a test must not use the canvas after that, and should call this
    // once, since a second call would replace box_.
    maxhost_tool::JsuiCanvas *paint(const std::string &script, double width, double height) {
        const std::string path = folder_ + "/ui.js";
        // The unnamed stream closes at the end of this statement, so the whole script is on disk
        // before the box is made and can read it.
        std::ofstream(path) << script;
        t_atom file;
        atom_setsym(&file, gensym(path.c_str()));
        box_ = static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym("jsui"), 1, &file));
        if (!box_)
            return nullptr;
        maxhost_add_box_attributes(box_);
        t_atom rect[4];
        atom_setfloat(rect, 0);
        atom_setfloat(rect + 1, 0);
        atom_setfloat(rect + 2, width);
        atom_setfloat(rect + 3, height);
        object_attr_setvalueof(box_, gensym("patching_rect"), 4, rect);
        // Asked for only after the rectangle is set, so that the canvas has the size the test gave
        // and not a default one.
        return maxhost_tool::jsuiCanvasOf(box_);
    }

    std::string console_;
    std::string folder_;
    t_object *box_ = nullptr;
};

// Pixels are 0xAARRGGBB, so both colours are fully opaque and kNone is fully transparent.
constexpr std::uint32_t kRed = 0xffff0000, kBlue = 0xff0000ff, kNone = 0;

// The ellipse fills the frame from (20, 10) to (40, 20), with its centre at (30, 15) and radii 10
// and 5. The middle of pixel (21, 11) is 8.5 left of the centre and 3.5 above it: 0.85² + 0.7² is
// about 1.21, more than 1 and so outside.
TEST_F(JsuiCanvasTest, PaintFillsWhatTheScriptDrawsInTheBoxsPixels) {
    maxhost_tool::JsuiCanvas *canvas = paint("mgraphics.init();\n"
                                             "function paint() {\n"
                                             "  mgraphics.set_source_rgba(1, 0, 0, 1);\n"
                                             "  mgraphics.rectangle(0, 0, 20, 10);\n"
                                             "  mgraphics.fill();\n"
                                             "  mgraphics.set_source_rgb([0, 0, 1]);\n"
                                             "  mgraphics.ellipse(20, 10, 20, 10);\n"
                                             "  mgraphics.fill();\n"
                                             "}\n",
                                             40, 20);
    ASSERT_NE(canvas, nullptr) << console_;
    EXPECT_EQ(canvas->width(), 40);
    EXPECT_EQ(canvas->height(), 20);
    EXPECT_EQ(canvas->pixel(5, 5), kRed);
    EXPECT_EQ(canvas->pixel(30, 15), kBlue);
    EXPECT_EQ(canvas->pixel(30, 5), kNone);  // left as it was: transparent
    EXPECT_EQ(canvas->pixel(21, 11), kNone); // outside the ellipse, in its corner
    // A script error would have been posted, so an empty console shows that the whole script ran.
    EXPECT_EQ(console_, "");
}

// In a box of 20 by 20 the origin is at pixel (10, 10), and the unit square covers x from 10 to 20
// and y from 0 to 10. Pixel (15, 15) would be red if y still went down, and (5, 5) if x went the
// wrong way.
TEST_F(JsuiCanvasTest, RelativeCoordinatesPutTheOriginInTheMiddleWithYUp) {
    maxhost_tool::JsuiCanvas *canvas = paint("mgraphics.init();\n"
                                             "mgraphics.relative_coords = 1;\n"
                                             "function paint() {\n"
                                             "  mgraphics.set_source_rgba(1, 0, 0, 1);\n"
                                             "  mgraphics.rectangle(0, 0, 1, 1);\n" // top right
                                             "  mgraphics.fill();\n"
                                             "}\n",
                                             20, 20);
    ASSERT_NE(canvas, nullptr) << console_;
    EXPECT_EQ(canvas->pixel(15, 5), kRed);
    EXPECT_EQ(canvas->pixel(5, 5), kNone);
    EXPECT_EQ(canvas->pixel(15, 15), kNone);
}

// The script never calls fill(), so the blue pixel can only come from autofill.
TEST_F(JsuiCanvasTest, AutofillFillsEachShapeAndThePictureIsPng) {
    maxhost_tool::JsuiCanvas *canvas = paint("mgraphics.init();\n"
                                             "mgraphics.autofill = 1;\n"
                                             "function paint() {\n"
                                             "  mgraphics.set_source_rgba(0, 0, 1, 1);\n"
                                             "  mgraphics.rectangle(0, 0, 4, 4);\n"
                                             "}\n",
                                             8, 8);
    ASSERT_NE(canvas, nullptr) << console_;
    EXPECT_EQ(canvas->pixel(1, 1), kBlue);
    const std::string png = canvas->png();
    ASSERT_GT(png.size(), 8u);
    // A PNG file starts with a signature of eight bytes, whose first is not a letter and whose
    // next three spell PNG. The size check above asks for more than that signature.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

// The gradient runs over x from 0 to 20. The middle of pixel 1 is at 1.5 / 20 = 0.075, which gives
// red near 236 and blue near 19, and pixel 18 at 0.925 gives the reverse. The limits of 200 and 50
// leave room for rounding.
TEST_F(JsuiCanvasTest, ALinearGradientGoesFromItsFirstColourToItsLast) {
    maxhost_tool::JsuiCanvas *canvas =
        paint("mgraphics.init();\n"
              "var g = mgraphics.pattern_create_linear(0, 0, 20, 0);\n"
              "g.add_color_stop_rgba(0, 1, 0, 0, 1);\n"
              "g.add_color_stop_rgba(1, 0, 0, 1, 1);\n"
              "function paint() {\n"
              "  mgraphics.set_source(g);\n"
              "  mgraphics.rectangle(0, 0, 20, 4);\n"
              "  mgraphics.fill();\n"
              "  post(mgraphics.get_line_width());\n"
              "}\n",
              20, 4);
    ASSERT_NE(canvas, nullptr) << console_;
    const auto red = [](std::uint32_t p) { return (p >> 16) & 0xff; };
    const auto blue = [](std::uint32_t p) { return p & 0xff; };
    EXPECT_GT(red(canvas->pixel(1, 1)), 200u);
    EXPECT_LT(blue(canvas->pixel(1, 1)), 50u);
    EXPECT_GT(blue(canvas->pixel(18, 1)), 200u);
    // The exact match also shows that paint() ran once, since another run would post a second
    // line.
    EXPECT_EQ(console_, "2\n"); // cairo's line width until set
}

// The fault is inside paint(), so the script loads and the box exists. The message must name the
// second line, where paint() stands, and the canvas stays empty.
TEST_F(JsuiCanvasTest, AnErrorInPaintIsReportedAndLeavesTheBox) {
    maxhost_tool::JsuiCanvas *canvas =
        paint("mgraphics.init();\nfunction paint() { nothing(); }\n", 10, 10);
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(console_.find("ui.js:2: ReferenceError"), std::string::npos) << console_;
    EXPECT_EQ(canvas->pixel(1, 1), kNone);
}

} // namespace
