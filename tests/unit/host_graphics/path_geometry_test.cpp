// The path geometry cairo does not give, through the C interface: stroke outlines with each join
// and cap, the nearest point of a path, paths crossing lines, rounded corners, the bubble and
// the diagonal line fill; a text layout's characters, their boxes and its outline as a path.
#include <gtest/gtest.h>

#include "jgraphics.h"

namespace {

struct Context {
    t_jsurface *s = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 40, 40);
    t_jgraphics *g = jgraphics_create(s);
    ~Context() {
        jgraphics_destroy(g);
        jgraphics_surface_destroy(s);
    }
    Context() = default;
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;
};

t_jpath *ell(Context &c) { // (0 0) to (10 0) to (10 10)
    jgraphics_move_to(c.g, 0, 0);
    jgraphics_line_to(c.g, 10, 0);
    jgraphics_line_to(c.g, 10, 10);
    t_jpath *p = jgraphics_copy_path(c.g);
    jgraphics_new_path(c.g);
    return p;
}

TEST(PathGeometry, AStrokedPathCoversTheStroke) {
    Context c;
    t_jpath *p = ell(c);
    const struct {
        t_jgraphics_line_join join;
        t_jgraphics_line_cap cap;
        double x, y;
        long inside;
    } cases[] = {
        {JGRAPHICS_LINE_JOIN_MITER, JGRAPHICS_LINE_CAP_BUTT, 5, 1.5, 1},     // along a line
        {JGRAPHICS_LINE_JOIN_MITER, JGRAPHICS_LINE_CAP_BUTT, 5, 2.5, 0},     // beside it
        {JGRAPHICS_LINE_JOIN_MITER, JGRAPHICS_LINE_CAP_BUTT, -1, 0, 0},      // past the end
        {JGRAPHICS_LINE_JOIN_MITER, JGRAPHICS_LINE_CAP_SQUARE, -1, 0, 1},    // in the square cap
        {JGRAPHICS_LINE_JOIN_MITER, JGRAPHICS_LINE_CAP_ROUND, -1.5, 0, 1},   // in the round cap
        {JGRAPHICS_LINE_JOIN_MITER, JGRAPHICS_LINE_CAP_ROUND, -1.9, 1.9, 0}, // outside its disc
        {JGRAPHICS_LINE_JOIN_MITER, JGRAPHICS_LINE_CAP_BUTT, 11.8, -1.8, 1}, // the miter's point
        {JGRAPHICS_LINE_JOIN_BEVEL, JGRAPHICS_LINE_CAP_BUTT, 11.8, -1.8, 0},
        {JGRAPHICS_LINE_JOIN_BEVEL, JGRAPHICS_LINE_CAP_BUTT, 10.8, -0.8, 1},
        {JGRAPHICS_LINE_JOIN_ROUND, JGRAPHICS_LINE_CAP_BUTT, 11.8, -1.8, 0},
        {JGRAPHICS_LINE_JOIN_ROUND, JGRAPHICS_LINE_CAP_BUTT, 11.3, -1.3, 1},
    };
    for (const auto &k : cases) {
        t_jpath *stroked = jgraphics_path_createstroked(p, 4, k.join, k.cap);
        ASSERT_NE(stroked, nullptr);
        EXPECT_EQ(jgraphics_path_contains(stroked, k.x, k.y), k.inside)
            << k.join << " " << k.cap << " at " << k.x << " " << k.y;
        jgraphics_path_destroy(stroked);
    }
    EXPECT_EQ(
        jgraphics_path_createstroked(p, 0, JGRAPHICS_LINE_JOIN_MITER, JGRAPHICS_LINE_CAP_BUTT),
        nullptr);
    jgraphics_path_destroy(p);
}

TEST(PathGeometry, NearestPointsAndCrossings) {
    Context c;
    t_jpath *p = ell(c);
    double x = -1, y = -1;
    EXPECT_DOUBLE_EQ(jgraphics_path_getnearestpoint(p, 12, 5, &x, &y), 15);
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_DOUBLE_EQ(y, 5);
    EXPECT_DOUBLE_EQ(jgraphics_path_getnearestpoint(p, -3, -4, &x, &y), 0);
    EXPECT_EQ(jgraphics_path_intersectsline(p, 5, -5, 5, 5), 1);
    EXPECT_EQ(jgraphics_path_intersectsline(p, 5, 1, 5, 5), 0);     // stops short
    EXPECT_EQ(jgraphics_path_intersectsline(p, 0, 5, 12, 5), 1);    // crosses the second line
    EXPECT_EQ(jgraphics_path_intersectsline(p, 10, 10, 20, 20), 1); // touches its end
    jgraphics_path_destroy(p);
    jgraphics_rectangle(c.g, 20, 20, 10, 10);
    EXPECT_EQ(jgraphics_path_intersects_line(c.g, 25, 25, 40, 25), 1); // the closing side counts
    EXPECT_EQ(jgraphics_path_intersects_line(c.g, 22, 22, 28, 28), 0); // inside, no side
}

TEST(PathGeometry, RoundedCornersBubblesAndDiagonalLines) {
    Context c;
    jgraphics_rectangle(c.g, 0, 0, 10, 10);
    jgraphics_path_roundcorners(c.g, 3);
    EXPECT_FALSE(jgraphics_in_fill(c.g, 0.5, 0.5)); // the corner is cut
    EXPECT_TRUE(jgraphics_in_fill(c.g, 1, 1));
    EXPECT_TRUE(jgraphics_in_fill(c.g, 9.5, 5));
    jgraphics_new_path(c.g);

    jgraphics_bubble(c.g, 0, 0, 20, 10, 2, 10, 20, JGRAPHICS_BUBBLE_SIDE_BOTTOM, 0.5, 6);
    EXPECT_TRUE(jgraphics_in_fill(c.g, 10, 5));
    EXPECT_TRUE(jgraphics_in_fill(c.g, 10, 15)); // in the arrow
    EXPECT_FALSE(jgraphics_in_fill(c.g, 3, 15));
    jgraphics_new_path(c.g);

    jgraphics_rectangle(c.g, 0, 0, 5, 5);
    jgraphics_set_source_rgba(c.g, 0, 0, 0, 1);
    jgraphics_diagonal_line_fill(c.g, 4, 10, 10, 20, 20);
    EXPECT_TRUE(jgraphics_in_fill(c.g, 2, 2)); // the path is kept
    t_jrgba inside = {0, 0, 0, 0}, outside = {0, 0, 0, 0};
    jgraphics_image_surface_get_pixel(c.s, 20, 27, &inside); // its centre on x + y = 48
    jgraphics_image_surface_get_pixel(c.s, 35, 35, &outside);
    EXPECT_GT(inside.alpha, 0.2);
    EXPECT_EQ(outside.alpha, 0);
}

TEST(PathGeometry, ATextLayoutsCharactersBoxesAndPath) {
    t_jfont *font =
        jfont_create("Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, 20);
    t_jtextlayout *tl = jtextlayout_create();
    jtextlayout_set(tl,
                    "a\xc3\xa9"
                    "b",
                    font, 10, 5, 200, 40, JGRAPHICS_TEXT_JUSTIFICATION_LEFT,
                    JGRAPHICS_TEXTLAYOUT_NOWRAP);
    long ch = 0;
    EXPECT_EQ(jtextlayout_getchar(tl, 1, &ch), MAX_ERR_NONE);
    EXPECT_EQ(ch, 0xe9);
    EXPECT_EQ(jtextlayout_getchar(tl, 3, &ch), MAX_ERR_GENERIC);
    t_rect first = {0, 0, 0, 0}, second = {0, 0, 0, 0};
    ASSERT_EQ(jtextlayout_getcharbox(tl, 0, &first), MAX_ERR_NONE);
    ASSERT_EQ(jtextlayout_getcharbox(tl, 1, &second), MAX_ERR_NONE);
    EXPECT_DOUBLE_EQ(first.x, 10); // where the layout's rectangle starts
    EXPECT_DOUBLE_EQ(first.y, 5);
    EXPECT_GT(first.width, 0);
    EXPECT_NEAR(second.x, first.x + first.width, 0.01);
    t_jpath *path = jtextlayout_createpath(tl);
    ASSERT_NE(path, nullptr);
    EXPECT_GT(jgraphics_path_getlength(path), 0);
    double x = 0, y = 0;
    jgraphics_path_getnearestpoint(path, 0, 0, &x, &y);
    EXPECT_GE(x, 10); // the glyphs lie inside the layout's rectangle
    EXPECT_GE(y, 5);
    jgraphics_path_destroy(path);
    jtextlayout_destroy(tl);
    jfont_destroy(font);
}

TEST(PathGeometry, GroupsAsSurfacesAndScrolledPixels) {
    Context c;
    jgraphics_push_group(c.g);
    jgraphics_set_source_rgba(c.g, 0, 1, 0, 1);
    jgraphics_rectangle(c.g, 0, 0, 4, 4);
    jgraphics_fill(c.g);
    t_jsurface *group = jgraphics_pop_group_surface(c.g);
    ASSERT_NE(group, nullptr);
    t_jrgba green = {0, 0, 0, 0};
    jgraphics_image_surface_get_pixel(group, 1, 1, &green);
    EXPECT_DOUBLE_EQ(green.green, 1);
    jgraphics_surface_destroy(group);

    // A red column at x 2 of the rectangle 0 0 10 10 scrolled right by 3 and down by 1.
    for (int y = 0; y < 10; ++y)
        jgraphics_image_surface_set_pixel(c.s, 2, y, {1, 0, 0, 1});
    t_jpath *left = nullptr;
    jgraphics_image_surface_scroll(c.s, 0, 0, 10, 10, 3, 1, &left);
    t_jrgba moved = {0, 0, 0, 0}, outside = {0, 0, 0, 0};
    jgraphics_image_surface_get_pixel(c.s, 5, 4, &moved);
    jgraphics_image_surface_get_pixel(c.s, 12, 4, &outside);
    EXPECT_DOUBLE_EQ(moved.red, 1);
    EXPECT_DOUBLE_EQ(outside.alpha, 0); // nothing leaves the rectangle
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(jgraphics_path_contains(left, 1, 5));   // the strip on the left
    EXPECT_TRUE(jgraphics_path_contains(left, 6, 0.5)); // and at the top
    EXPECT_FALSE(jgraphics_path_contains(left, 6, 5));
    jgraphics_path_destroy(left);
}

} // namespace
