// jgraphics through its C interface, as a paint method calls it: what lands in the pixels of an
// image surface after fills, strokes, clips, transforms, gradients and text, and the surfaces,
// colours and geometry around them.
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "ext.h"
#include "ext_obex.h"
#include "jgraphics.h"
#include "scratch_folder.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// A 40 x 40 transparent surface and a context on it, released at the end of the test.
struct Canvas {
    // Members initialise in declaration order, so surface has to stay above g: the context is
    // created from it.
    t_jsurface *surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 40, 40);
    t_jgraphics *g = jgraphics_create(surface);
    // The context goes before the surface it draws on.
    ~Canvas() {
        jgraphics_destroy(g);
        jgraphics_surface_destroy(surface);
    }
    // The colour starts uninitialised, so this relies on the library writing it even for a pixel
    // outside the surface; the test that reads x 99 expects clear there.
    t_jrgba at(int x, int y) const {
        t_jrgba c;
        jgraphics_image_surface_get_pixel(surface, x, y, &c);
        return c;
    }
};

// The tolerance is one and a half steps of an 8-bit channel, about 0.0059. A wanted 0.5 that is
// stored as 128/255 = 0.50196 passes, while a channel two steps off fails. EXPECT rather than
// ASSERT lets one bad pixel report its four channels together.
void expectColour(const t_jrgba &got, const t_jrgba &want, const char *where) {
    constexpr double kTolerance = 1.5 / 255;
    EXPECT_NEAR(got.red, want.red, kTolerance) << where;
    EXPECT_NEAR(got.green, want.green, kTolerance) << where;
    EXPECT_NEAR(got.blue, want.blue, kTolerance) << where;
    EXPECT_NEAR(got.alpha, want.alpha, kTolerance) << where;
}

const t_jrgba kRed = {1, 0, 0, 1};
const t_jrgba kClear = {0, 0, 0, 0};

// Each case draws into a fresh canvas; the probes name pixels and the colour they must hold.
struct Probe {
    // Surface pixels, read straight from the image: a transform set by the case does not apply to
    // them.
    int x, y;
    t_jrgba colour;
};
// The draw member is a plain function pointer, so a case's lambda cannot capture anything. It gets
// the context alone and must release whatever else it creates.
struct DrawCase {
    const char *name;
    void (*draw)(t_jgraphics *g);
    std::vector<Probe> probes;
};

const DrawCase kDrawCases[] = {
    {"fill of a rectangle",
     [](t_jgraphics *g) {
         jgraphics_set_source_rgba(g, 1, 0, 0, 1);
         jgraphics_rectangle(g, 10, 10, 10, 10);
         jgraphics_fill(g);
     },
     {{15, 15, kRed}, {5, 5, kClear}, {25, 15, kClear}}},
    {"fill_preserve keeps the path for a stroke",
     [](t_jgraphics *g) {
         jgraphics_set_source_rgba(g, 1, 0, 0, 1);
         jgraphics_rectangle(g, 10, 10, 20, 20);
         jgraphics_fill_preserve(g);
         jgraphics_set_source_rgba(g, 0, 0, 1, 1);
         jgraphics_set_line_width(g, 2);
         jgraphics_stroke(g);
     },
     {{20, 20, kRed}, {10, 20, {0, 0, 1, 1}}}},
    {"fill without preserve empties the path",
     [](t_jgraphics *g) {
         jgraphics_set_source_rgba(g, 1, 0, 0, 1);
         jgraphics_rectangle(g, 0, 0, 10, 10);
         jgraphics_fill(g);
         jgraphics_set_source_rgba(g, 0, 0, 1, 1);
         // With the path used up by the first fill, the blue fill has nothing to cover. Had the
         // path been kept, (5, 5) would be blue.
         jgraphics_fill(g);
     },
     {{5, 5, kRed}}},
    {"a clip bounds a paint",
     [](t_jgraphics *g) {
         jgraphics_clip(g, 0, 0, 20, 40);
         jgraphics_set_source_rgba(g, 1, 0, 0, 1);
         jgraphics_paint(g);
     },
     {{10, 10, kRed}, {30, 10, kClear}}},
    {"restore undoes a clip and a colour",
     [](t_jgraphics *g) {
         jgraphics_set_source_rgba(g, 0, 1, 0, 1);
         // The save comes after green is set and before the clip and the red. A clip that survived
         // the restore would leave (30, 30) transparent, and a colour that survived would make it
         // red.
         jgraphics_save(g);
         jgraphics_clip(g, 0, 0, 1, 1);
         jgraphics_set_source_rgba(g, 1, 0, 0, 1);
         jgraphics_restore(g);
         jgraphics_paint(g);
     },
     {{30, 30, {0, 1, 0, 1}}}},
    {"a restore without a save leaves the context drawing",
     [](t_jgraphics *g) {
         // In plain cairo an unmatched restore puts the context into an error state in which later
         // drawing does nothing, so the paint below shows whether the context is still usable.
         jgraphics_restore(g);
         jgraphics_set_source_rgba(g, 1, 0, 0, 1);
         jgraphics_paint(g);
     },
     {{1, 1, kRed}}},
    {"translate and scale move a rectangle",
     [](t_jgraphics *g) {
         // The order matters: the scale applies to the point first and the translation after it,
         // so corner (5, 5) lands at 20 + 2 * 5 = 30 and the rectangle covers 20 to 30. Scaling
         // first would put it at 40 to 50, off the surface.
         jgraphics_translate(g, 20, 20);
         jgraphics_scale(g, 2, 2);
         jgraphics_set_source_rgba(g, 1, 0, 0, 1);
         jgraphics_rectangle(g, 0, 0, 5, 5);
         jgraphics_fill(g);
     },
     {{25, 25, kRed}, {15, 15, kClear}, {31, 31, kClear}}},
    {"an oval leaves its bounding box's corners",
     [](t_jgraphics *g) {
         jgraphics_set_source_rgba(g, 1, 0, 0, 1);
         // The box gives a circle of radius 20 around (20, 20). The centre of pixel (1, 1) is
         // about 26 away from there, well outside.
         jgraphics_oval(g, 0, 0, 40, 40);
         jgraphics_fill(g);
     },
     {{20, 20, kRed}, {1, 1, kClear}}},
    {"a rounded rectangle's corner stays empty",
     [](t_jgraphics *g) {
         jgraphics_set_source_rgba(g, 1, 0, 0, 1);
         // The probe at (20, 0) is in the middle of the top edge: the shape still reaches its
         // bounds between the corners it cuts.
         jgraphics_rectangle_rounded(g, 0, 0, 40, 40, 20, 20);
         jgraphics_fill(g);
     },
     {{20, 20, kRed}, {0, 0, kClear}, {20, 0, kRed}}},
    {"a dashed line has gaps",
     [](t_jgraphics *g) {
         double dashes[] = {4, 4};
         // Four units on and four off, starting at x 0: drawn from 0 to 4, empty from 4 to 8,
         // drawn again from 8 to 12. The probes at 2, 6 and 10 fall in the middle of these.
         jgraphics_set_dash(g, dashes, 2, 0);
         jgraphics_set_source_rgba(g, 1, 0, 0, 1);
         jgraphics_set_line_width(g, 4);
         jgraphics_move_to(g, 0, 20);
         jgraphics_line_to(g, 40, 20);
         jgraphics_stroke(g);
     },
     {{2, 20, kRed}, {6, 20, kClear}, {10, 20, kRed}}},
    {"dashes cairo refuses draw solid lines",
     [](t_jgraphics *g) {
         double dashes[] = {0, 0};
         // Dash lengths that are all zero are an error in cairo, which would stop the context from
         // drawing. The probe at x 6 lies where the previous case has its gap, so red there means
         // a solid line.
         jgraphics_set_dash(g, dashes, 2, 0);
         jgraphics_set_source_rgba(g, 1, 0, 0, 1);
         jgraphics_set_line_width(g, 4);
         jgraphics_move_to(g, 0, 20);
         jgraphics_line_to(g, 40, 20);
         jgraphics_stroke(g);
     },
     {{6, 20, kRed}}},
    {"fill with alpha halves the source",
     [](t_jgraphics *g) {
         jgraphics_set_source_rgba(g, 1, 0, 0, 1);
         jgraphics_rectangle(g, 0, 0, 40, 40);
         // The factor scales the alpha and not the colour: 0.5 * 255 rounds to 128, and red still
         // reads 1 because pixels come back unpremultiplied.
         jgraphics_fill_with_alpha(g, 0.5);
     },
     {{20, 20, {1, 0, 0, 128 / 255.}}}},
    {"a pie segment with a hole",
     [](t_jgraphics *g) {
         jgraphics_set_source_rgba(g, 1, 0, 0, 1);
         // The last argument is the hole's share of the radius: 0.5 of 20 leaves a ring from 10 to
         // 20. Pixel (35, 20) is about 15.5 from the centre, inside the ring.
         jgraphics_piesegment(g, 20, 20, 20, 0, JGRAPHICS_2PI, 0.5);
         jgraphics_fill(g);
     },
     {{20, 20, kClear}, {35, 20, kRed}}},
    {"a linear gradient runs from its first stop to its last",
     [](t_jgraphics *g) {
         t_jpattern *p = jgraphics_pattern_create_linear(0, 0, 40, 0);
         // Colours are sampled at pixel centres, so the end pixels are not pure. Pixel 0 has its
         // centre at 0.5 of 40, which is 0.0125 of the way, giving red 0.9875; pixel 39 mirrors it
         // in blue.
         jgraphics_pattern_add_color_stop_rgba(p, 0, 1, 0, 0, 1);
         jgraphics_pattern_add_color_stop_rgba(p, 1, 0, 0, 1, 1);
         jgraphics_set_source(g, p);
         jgraphics_pattern_destroy(p); // the context holds its own reference
         jgraphics_paint(g);
     },
     {{0, 5, {0.99, 0, 0.01, 1}}, {39, 5, {0.01, 0, 0.99, 1}}}},
    {"a surface as a source",
     [](t_jgraphics *g) {
         t_jsurface *s = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 10, 10);
         t_jgraphics *inner = jgraphics_create(s);
         jgraphics_set_source_rgba(inner, 1, 0, 0, 1);
         jgraphics_paint(inner);
         jgraphics_destroy(inner);
         // The 10 x 10 source is doubled to cover 20 to 40. The probe at (30, 30) is in its
         // middle, away from edges that filtering may soften.
         t_rect src = {0, 0, 10, 10}, dest = {20, 20, 20, 20};
         jgraphics_image_surface_draw(g, s, src, dest);
         jgraphics_surface_destroy(s);
     },
     {{30, 30, kRed}, {10, 10, kClear}}},
};

// A new canvas for each case keeps a clip, transform or leftover path from reaching the next one.
// The case name and pixel go into the message, since the cases share one assertion site.
TEST(JgraphicsDrawing, EachCaseLandsInItsPixels) {
    for (const DrawCase &c : kDrawCases) {
        Canvas canvas;
        ASSERT_NE(canvas.g, nullptr);
        c.draw(canvas.g);
        for (const Probe &p : c.probes)
            expectColour(
                canvas.at(p.x, p.y), p.colour,
                (std::string(c.name) + " at " + std::to_string(p.x) + "," + std::to_string(p.y))
                    .c_str());
    }
}

// The path is a closed right triangle with corners (0, 0), (10, 0) and (10, 10). The copy belongs
// to the test and is used after the context's own path is cleared.
TEST(JgraphicsPaths, CopiedPathKeepsItsElementsAndHitTest) {
    Canvas canvas;
    jgraphics_move_to(canvas.g, 0, 0);
    jgraphics_line_to(canvas.g, 10, 0);
    jgraphics_line_to(canvas.g, 10, 10);
    jgraphics_close_path(canvas.g);
    t_jpath *path = jgraphics_copy_path(canvas.g);
    ASSERT_NE(path, nullptr);
    t_jgraphics_path_elem *elems = nullptr;
    const long count = jgraphics_path_getpathelems(path, &elems);
    // A lower bound, since cairo reports an extra move after a closed subpath. It is an ASSERT
    // because the lines below index the array.
    ASSERT_GE(count, 4);
    EXPECT_EQ(elems[0].type, JGRAPHICS_PATH_STARTNEWSUBPATH);
    EXPECT_EQ(elems[1].type, JGRAPHICS_PATH_LINETO);
    EXPECT_FLOAT_EQ(elems[1].x1, 10.f);
    sysmem_freeptr(elems);
    // The closing side counts: 10 + 10 along the legs and the square root of 200 back to the
    // start, about 34.14.
    EXPECT_NEAR(jgraphics_path_getlength(path), 20 + std::sqrt(200.), 1e-9);
    double px = 0, py = 0;
    // Distance 15 uses up the first side of 10 and goes 5 down the second, which gives (10, 5).
    jgraphics_path_getpointalongpath(path, 15, &px, &py);
    EXPECT_NEAR(px, 10, 1e-9);
    EXPECT_NEAR(py, 5, 1e-9);
    jgraphics_path_getpointalongpath(path, 1000, &px, &py); // beyond the end: the end
    EXPECT_NEAR(px, 0, 1e-9);
    EXPECT_NEAR(py, 0, 1e-9);
    // The diagonal y = x splits the square: (8, 2) is on the triangle's side and (2, 8) on the
    // other.
    EXPECT_EQ(jgraphics_path_contains(path, 8, 2), 1);
    EXPECT_EQ(jgraphics_path_contains(path, 2, 8), 0);
    // Emptied first, so that the hit below can come from the appended copy alone.
    jgraphics_new_path(canvas.g);
    jgraphics_append_path(canvas.g, path);
    EXPECT_EQ(jgraphics_in_fill(canvas.g, 8, 2), 1);
    jgraphics_path_destroy(path);
}

TEST(JgraphicsMatrices, InvertMultiplyAndTransformPoints) {
    t_jmatrix m, r;
    jgraphics_matrix_init_translate(&m, 5, 7);
    // The later call acts on the point first: 2 * 1 + 5 = 7 and 3 * 1 + 7 = 10. The opposite order
    // would give 12 and 24.
    jgraphics_matrix_scale(&m, 2, 3);
    double x = 1, y = 1;
    jgraphics_matrix_transform_point(&m, &x, &y);
    EXPECT_DOUBLE_EQ(x, 7);
    EXPECT_DOUBLE_EQ(y, 10);
    // Inversion works in place, so it is done on a copy; m is still needed for the product, which
    // should be the identity.
    t_jmatrix inv = m;
    jgraphics_matrix_invert(&inv);
    jgraphics_matrix_multiply(&r, &m, &inv);
    EXPECT_NEAR(r.xx, 1, 1e-12);
    EXPECT_NEAR(r.yy, 1, 1e-12);
    EXPECT_NEAR(r.x0, 0, 1e-12);
    // A matrix with no inverse is left as it was.
    t_jmatrix flat;
    // A zero x scale makes the determinant 0 * 1 = 0. Dividing by it would leave infinities or NaN
    // where xx must still read 0.
    jgraphics_matrix_init_scale(&flat, 0, 1);
    jgraphics_matrix_invert(&flat);
    EXPECT_EQ(flat.xx, 0);
    // A context refuses it, and keeps drawing.
    Canvas canvas;
    jgraphics_set_matrix(canvas.g, &flat);
    jgraphics_set_source_rgba(canvas.g, 1, 0, 0, 1);
    jgraphics_paint(canvas.g);
    expectColour(canvas.at(3, 3), kRed, "after a singular matrix");
}

TEST(JgraphicsSurfaces, PixelsRoundTripUnpremultiplied) {
    Canvas canvas;
    // cairo's ARGB32 holds colour multiplied by alpha, so half-transparent green 0.5 is stored as
    // about 64 and has to be divided by the alpha of about 128 on the way back.
    jgraphics_image_surface_set_pixel(canvas.surface, 3, 4, {1, 0.5, 0, 0.5});
    expectColour(canvas.at(3, 4), {1, 0.5, 0, 0.5}, "set pixel");
    jgraphics_image_surface_set_pixel(canvas.surface, 99, 4, kRed); // outside: nothing happens
    expectColour(canvas.at(99, 4), kClear, "outside");
    EXPECT_EQ(jgraphics_image_surface_get_width(canvas.surface), 40);
    EXPECT_EQ(jgraphics_image_surface_get_height(canvas.surface), 40);
    jgraphics_image_surface_clear(canvas.surface, 0, 0, 40, 40);
    expectColour(canvas.at(3, 4), kClear, "cleared");
}

int g_freed = 0;
// Adding the value behind the pointer, not a fixed 1, makes the count prove two things: the
// callback ran once and it was given the caller's argument.
void freePixels(void *arg) {
    g_freed += *static_cast<int *>(arg);
}

TEST(JgraphicsSurfaces, CallersPixelsAreUsedAndHandedBack) {
    std::vector<unsigned char> pixels(4 * 4 * 4, 0);
    // Red at half alpha, not premultiplied, in cairo's native order (B, G, R, A in memory on a
    // little-endian machine).
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i + 2] = 255;
        pixels[i + 3] = 128;
    }
    int one = 1;
    // The counter outlives the test, so a repeated run in the same process needs this reset.
    g_freed = 0;
    // The stride of 16 is 4 pixels of 4 bytes. The surface works on the vector's own memory, so
    // pixels and one must live until the last reference is gone.
    t_jsurface *s = jgraphics_image_surface_create_for_data(
        pixels.data(), JGRAPHICS_FORMAT_ARGB32, 4, 4, 16,
        reinterpret_cast<method>(reinterpret_cast<void (*)()>(freePixels)), &one);
    ASSERT_NE(s, nullptr);
    t_jrgba c;
    jgraphics_image_surface_get_pixel(s, 1, 1, &c);
    expectColour(c, {1, 0, 0, 128 / 255.}, "caller's pixel");
    t_jsurface *again = jgraphics_surface_reference(s);
    jgraphics_surface_destroy(s);
    EXPECT_EQ(g_freed, 0); // a reference is still held
    jgraphics_surface_destroy(again);
    EXPECT_EQ(g_freed, 1);
}

TEST(JgraphicsSurfaces, PngFilesAndDataRoundTrip) {
    ScratchFolder folder("jgraphics");
    ASSERT_TRUE(folder.made());
    Canvas canvas;
    jgraphics_set_source_rgba(canvas.g, 0, 0, 1, 1);
    jgraphics_rectangle(canvas.g, 0, 0, 20, 40);
    jgraphics_fill(canvas.g);
    const std::string file = folder / "picture.png";
    // The left half is blue and the right half untouched: the file is checked at (5, 5) and the
    // in-memory copy at (30, 5), so colour and transparency are both covered.
    ASSERT_EQ(jgraphics_image_surface_writepng(canvas.surface, file.c_str(), 0, 72), MAX_ERR_NONE);
    t_jsurface *read = jgraphics_image_surface_create_from_file(file.c_str(), 0);
    ASSERT_NE(read, nullptr);
    t_jrgba c;
    jgraphics_image_surface_get_pixel(read, 5, 5, &c);
    expectColour(c, {0, 0, 1, 1}, "read back");
    jgraphics_surface_destroy(read);

    void *data = nullptr;
    long size = 0;
    jgraphics_write_image_surface_to_filedata(canvas.surface, JGRAPHICS_FILEFORMAT_PNG, &data,
                                              &size);
    // A PNG signature takes 8 bytes, so a larger size means there is something after it.
    ASSERT_GT(size, 8);
    t_jsurface *fromData = jgraphics_image_surface_create_from_filedata(data, size);
    ASSERT_NE(fromData, nullptr);
    jgraphics_image_surface_get_pixel(fromData, 30, 5, &c);
    expectColour(c, kClear, "from data");
    jgraphics_surface_destroy(fromData);
    sysmem_freeptr(data);

    // The size still holds the PNG's length from above, so reading 0 shows that the call resets it
    // when it refuses a format.
    jgraphics_write_image_surface_to_filedata(canvas.surface, 99, &data, &size);
    EXPECT_EQ(size, 0); // no format of the platform's
    EXPECT_EQ(jgraphics_image_surface_create_from_file((folder / "none.png").c_str(), 0), nullptr);
    // A pipe named as a picture is refused at once, read or written, never waited on.
    const std::string pipe = folder / "pipe.png";
    // A blocking open of a pipe waits for the other end, which nobody opens here, so it would hang
    // the test instead of failing it. The ASSERT matters: with no pipe made, the null below would
    // merely mean a missing file.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(jgraphics_image_surface_create_from_file(pipe.c_str(), 0), nullptr);
    EXPECT_NE(jgraphics_image_surface_writepng(canvas.surface, pipe.c_str(), 0, 72), MAX_ERR_NONE);
    const char garbage[] = "not a png";
    EXPECT_EQ(jgraphics_image_surface_create_from_filedata(garbage, sizeof garbage), nullptr);
}

// Measures are compared with one another instead of fixed numbers, so the checks do not hang on
// the exact metrics of the font found for Arial.
TEST(JgraphicsText, MeasuresGrowWithTextAndWrap) {
    Canvas canvas;
    jgraphics_select_font_face(canvas.g, "Arial", JGRAPHICS_FONT_SLANT_NORMAL,
                               JGRAPHICS_FONT_WEIGHT_NORMAL);
    jgraphics_set_font_size(canvas.g, 12);
    double w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    jgraphics_text_measure(canvas.g, "ab", &w1, &h1);
    jgraphics_text_measure(canvas.g, "abababab", &w2, &h2);
    EXPECT_GT(w1, 0);
    // Eight letters are four times two; asking for three times leaves room for spacing and
    // rounding.
    EXPECT_GT(w2, 3 * w1);
    EXPECT_DOUBLE_EQ(h1, h2);
    double ww = 0, wh = 0;
    long lines = 0;
    jgraphics_text_measuretext_wrapped(canvas.g, "one two three four", 30, 0, &ww, &wh, &lines);
    EXPECT_GT(lines, 1);
    EXPECT_GT(wh, h1);

    t_jfont *font =
        jfont_create("Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, 24);
    double fw = 0, fh = 0;
    jfont_text_measure(font, "ab", &fw, &fh);
    EXPECT_GT(fh, h1); // twice the size
    t_jgraphics_font_extents ext;
    jfont_extents(font, &ext);
    EXPECT_GT(ext.ascent, 0);
    // The height is the ascent plus the descent, with no extra gap between lines included.
    EXPECT_NEAR(ext.height, ext.ascent + ext.descent, 1e-9);
    jfont_destroy(font);
}

TEST(JgraphicsText, ShowTextDrawsAndAdvancesTheCurrentPoint) {
    Canvas canvas;
    jgraphics_set_source_rgba(canvas.g, 0, 0, 0, 1);
    jgraphics_set_font_size(canvas.g, 20);
    // The point is the start of the baseline, so the letters rise above y 30. Showing text moves x
    // on and leaves y alone.
    jgraphics_move_to(canvas.g, 2, 30);
    jgraphics_show_text(canvas.g, "WW");
    double x = 0, y = 0;
    jgraphics_get_current_point(canvas.g, &x, &y);
    EXPECT_GT(x, 10);
    EXPECT_DOUBLE_EQ(y, 30);
    // The canvas starts transparent, so pixels more than half opaque come from the text. Asking
    // for over 20 rules out a few stray dots without fixing the glyph shapes.
    int inked = 0;
    for (int py = 0; py < 40; ++py)
        for (int px = 0; px < 40; ++px)
            inked += canvas.at(px, py).alpha > 0.5;
    EXPECT_GT(inked, 20);

    t_jtextlayout *tl = jtextlayout_create();
    t_jfont *font =
        jfont_create("Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_BOLD, 12);
    jtextlayout_set(tl, "héllo", font, 0, 0, 40, 20, JGRAPHICS_TEXT_JUSTIFICATION_CENTERED,
                    JGRAPHICS_TEXTLAYOUT_USEELLIPSIS);
    // The accented letter takes two bytes in UTF-8, so a count of bytes would give 6.
    EXPECT_EQ(jtextlayout_getnumchars(tl), 5);
    long lines = 0;
    jtextlayout_measuretext(tl, 0, 5, 1, nullptr, nullptr, &lines);
    EXPECT_EQ(lines, 1);
    jtextlayout_draw(tl, canvas.g);
    jtextlayout_destroy(tl);
    jfont_destroy(font);
}

TEST(JgraphicsColours, ConversionsAndMixes) {
    t_jrgba c;
    t_atom three[3];
    // Floats and integers may be mixed. The 7 is cut to 1, and with three atoms the alpha becomes
    // 1.
    atom_setfloat(three, 0.2);
    atom_setlong(three + 1, 1);
    atom_setfloat(three + 2, 7.);
    ASSERT_EQ(atoms_to_jrgba(3, three, &c), MAX_ERR_NONE);
    expectColour(c, {0.2, 1, 1, 1}, "three atoms, clipped");
    // A symbol is refused even when it names a colour.
    atom_setsym(three + 1, gensym("red"));
    EXPECT_NE(atoms_to_jrgba(3, three, &c), MAX_ERR_NONE);
    EXPECT_NE(atoms_to_jrgba(2, three, &c), MAX_ERR_NONE);

    t_jrgba orange = {1, 0.5, 0, 1};
    double h, s, b;
    jgraphics_jrgba_gethsb(&orange, &h, &s, &b);
    expectColour(jgraphics_jrgba_fromhsb(h, s, b, 1), orange, "hsb round trip");
    char *hex = jgraphics_jrgba_tohexstring(&orange, 0);
    // Half of 255 is 127.5 and rounds up to 128, hex 80; cutting it off would give 7f. The string
    // is the caller's to free.
    EXPECT_STREQ(hex, "#ff8000");
    sysmem_freeptr(hex);
    t_jrgba black = {0, 0, 0, 1}, white = {1, 1, 1, 1};
    expectColour(jgraphics_jrgba_interpolate(&black, &white, 0.5), {0.5, 0.5, 0.5, 1}, "mix");
    expectColour(jgraphics_jrgba_darker(&white, 0.25), {0.75, 0.75, 0.75, 1}, "darker");
    expectColour(jgraphics_jrgba_contrasting(&black, 1), white, "contrast on black");
    t_jrgba half_red = {1, 0, 0, 0.5};
    // The second colour lies over the first: green is 0 * 0.5 + 1 * 0.5 = 0.5, while red stays 1.
    expectColour(jgraphics_jrgba_overlay(&white, &half_red), {1, 0.5, 0.5, 1}, "overlay");
    // Equal gives 1, the opposite of strcmp.
    EXPECT_EQ(jrgba_compare(&black, &black), 1);
    EXPECT_EQ(jrgba_compare(&black, &white), 0);
}

TEST(JgraphicsGeometry, PointsLinesAndRectangles) {
    // Position and size, not two corners: the rectangle spans 10 to 30 both ways. Its left and top
    // edges belong to it.
    const t_rect r = {10, 10, 20, 20};
    EXPECT_EQ(jgraphics_ptinrect({10, 10}, r), 1);
    EXPECT_EQ(jgraphics_ptinrect({30, 10}, r), 0); // the right edge is outside
    EXPECT_EQ(jgraphics_ptinroundedrect({10.5, 10.5}, r, 10, 10), 0);
    EXPECT_EQ(jgraphics_ptinroundedrect({20, 10.5}, r, 10, 10), 1);
    double ix = 0, iy = 0;
    EXPECT_EQ(jgraphics_lines_intersect(0, 0, 10, 10, 0, 10, 10, 0, &ix, &iy), 1);
    EXPECT_DOUBLE_EQ(ix, 5);
    EXPECT_DOUBLE_EQ(iy, 5);
    EXPECT_EQ(jgraphics_lines_intersect(0, 0, 10, 0, 0, 1, 10, 1, &ix, &iy), 0);
    // y grows downwards, so the point at y 0 is above a line at y 5.
    EXPECT_EQ(jgraphics_ptaboveline({5, 0}, 0, 5, 10, 5), 1);
    EXPECT_EQ(jgraphics_line_intersects_rect(0, 15, 50, 15, r, &ix, &iy), 1);
    EXPECT_DOUBLE_EQ(ix, 10); // the left edge, met first
    EXPECT_DOUBLE_EQ(iy, 15);
    EXPECT_EQ(jgraphics_line_intersects_rect(0, 0, 5, 5, r, &ix, &iy), 0);
    t_rect a = {0, 0, 10, 10}, b = {5, 5, 10, 10}, c = {10, 0, 5, 5}, inner = {2, 2, 3, 3};
    EXPECT_EQ(jgraphics_rectintersectsrect(&a, &b), 1);
    EXPECT_EQ(jgraphics_rectintersectsrect(&a, &c), 0); // touching edges
    EXPECT_EQ(jgraphics_rectcontainsrect(&a, &inner), 1);
    // b overlaps a but runs on to 15, past a's edge at 10.
    EXPECT_EQ(jgraphics_rectcontainsrect(&a, &b), 0);
    // Halves go up; rounding half to even would give 2.
    EXPECT_EQ(jgraphics_round(2.5), 3);
}

} // namespace
