// Pop-up menus answered from the queue of picks, SVG images read, measured, drawn and remapped,
// and images as PNG and JPEG files and base64 text, through the C interface.
#include <gtest/gtest.h>

#include "ext.h"
#include "ext_boxstyle.h"
#include "ext_dynamiccolor.h"
#include "jgraphics.h"
#include "maxhost/ui_view.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A sample menu together with the process-wide menu state it needs: the queue of answers that
// stands in for the user, and the sink that receives the text of what was offered. Both are set up
// on construction and put back on destruction, so tests do not affect one another.
struct Menu {
    t_jpopupmenu *menu = jpopupmenu_create();
    std::vector<std::string> offered;
    Menu() {
        // The queue belongs to no particular menu, so an answer left by an earlier test would be
        // taken by this one's first popup.
        maxhost_clear_menu_answers();
        maxhost_set_menu_sink(
            [](void *ctx, const char *items) {
                static_cast<Menu *>(ctx)->offered.emplace_back(items);
            },
            this);
        jpopupmenu_addheader(menu, "Shapes");
        jpopupmenu_additem(menu, 1, "circle", nullptr, 1, 0, nullptr);
        // The last flag disables the item: it is listed as disabled, and picking it yields 0, not
        // its id 2.
        jpopupmenu_additem(menu, 2, "square", nullptr, 0, 1, nullptr);
        jpopupmenu_addseparator(menu);
        t_jpopupmenu *sub = jpopupmenu_create();
        jpopupmenu_additem(sub, 7, "red", nullptr, 0, 0, nullptr);
        jpopupmenu_addsubmenu(menu, "Colour", sub, 0);
        jpopupmenu_destroy(sub); // the menu holds a copy
    }
    ~Menu() {
        // The sink holds a pointer to this object, so it is removed before the object goes away.
        maxhost_set_menu_sink(nullptr, nullptr);
        maxhost_clear_menu_answers();
        jpopupmenu_destroy(menu);
    }
    // A copy would destroy the same menu twice, and the sink would still point at the original.
    Menu(const Menu &) = delete;
    Menu &operator=(const Menu &) = delete;
};

// An answer may be an item's text, its id or its path through submenus. A dismissal, a disabled
// item, an unknown text and a header give 0.
TEST(PopupMenus, EachPopupTakesTheNextPick) {
    Menu m;
    const struct {
        const char *answer; // null: dismissed
        int id;
    } picks[] = {{"circle", 1}, {"7", 7},      {"Colour > red", 7}, {"red", 7},
                 {nullptr, 0},  {"square", 0}, {"triangle", 0},     {"Shapes", 0}};
    // Queued in full before the first popup, so the loop below also proves that answers are taken
    // in order, one per popup.
    for (const auto &p : picks)
        maxhost_queue_menu_answer(p.answer);
    for (const auto &p : picks)
        EXPECT_EQ(jpopupmenu_popup(m.menu, {0, 0}, 1), p.id) << (p.answer ? p.answer : "cancel");
    EXPECT_EQ(jpopupmenu_popup_nearbox(m.menu, nullptr, nullptr, 1), 0); // none queued
    ASSERT_FALSE(m.offered.empty());
    // Submenu items appear with their path, and the separator is left out.
    EXPECT_EQ(m.offered[0], "Shapes | circle | square (disabled) | Colour > red");
    int w = 0, h = 0;
    jpopupmenu_estimatesize(m.menu, &w, &h);
    EXPECT_GT(w, 0);
    // The lines are the header, circle, square and the Colour entry: 4 * 18 + 6 = 78. The
    // submenu's own item adds nothing.
    EXPECT_EQ(h, 18 * 4 + 6); // four lines and a separator at 12 points
    jpopupmenu_clear(m.menu);
    // This answer matched item 1 earlier; with the items cleared it finds nothing.
    maxhost_queue_menu_answer("circle");
    EXPECT_EQ(jpopupmenu_popup_belowrect(m.menu, {0, 0, 10, 10}, 0), 0);
}

TEST(PopupMenus, NamedStylesAndColoursArePickedFromTheirMenus) {
    maxhost_clear_menu_answers();
    // The -1 is a value the call has to overwrite, so the 0 checked below is a real result.
    long selected = 0, headers = -1;
    t_jpopupmenu *styles = style_getmenu(nullptr, gensym("mystyle"), 0, &selected, &headers);
    ASSERT_NE(styles, nullptr);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(headers, 0);
    maxhost_queue_menu_answer("none");
    const int picked = jpopupmenu_popup(styles, {0, 0}, static_cast<int>(selected));
    // The menu can go before the pick is handled: style_handlemenu works from the id and changes
    // the symbol in place.
    jpopupmenu_destroy(styles);
    t_symbol *current = gensym("mystyle");
    style_handlemenu(nullptr, picked, &current);
    EXPECT_EQ(current, gensym(""));
    current = gensym("mystyle");
    style_handlemenu(nullptr, 0, &current); // dismissed: kept
    EXPECT_EQ(current, gensym("mystyle"));

    t_jpopupmenu *colours = dynamiccolor_getmenu(nullptr, nullptr, 0, &selected, &headers, 0);
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(selected, 1); // following nothing: "none"
    maxhost_queue_menu_answer("none");
    EXPECT_EQ(jpopupmenu_popup(colours, {0, 0}, 1), 1);
    jpopupmenu_destroy(colours);
}

const char *kSquare = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                      "<rect x='0' y='0' width='20' height='10' fill='#ff0000'/></svg>";

// Draws the image into the full 40 x 40 surface and samples one pixel. The 20 x 10 image must
// stretch by 2 across and 4 down to reach (30, 30); at its own size, or scaled evenly and centred,
// it would miss that pixel and leave it transparent.
t_jrgba pixelAfter(t_jsvg *svg, double opacity) {
    t_jsurface *s = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 40, 40);
    t_jgraphics *g = jgraphics_create(s);
    t_rect r = {0, 0, 40, 40};
    jgraphics_draw_jsvg(g, svg, &r, 0, opacity);
    jgraphics_destroy(g);
    t_jrgba c = {0, 0, 0, 0};
    jgraphics_image_surface_get_pixel(s, 30, 30, &c); // stretched: the rectangle fills it
    jgraphics_surface_destroy(s);
    return c;
}

TEST(SvgImages, ReadMeasuredDrawnAndRemapped) {
    t_jsvg *svg = jsvg_create_from_xmlstring(kSquare);
    ASSERT_NE(svg, nullptr);
    double w = 0, h = 0;
    jsvg_get_size(svg, &w, &h);
    EXPECT_DOUBLE_EQ(w, 20);
    EXPECT_DOUBLE_EQ(h, 10);
    t_jrgba c = pixelAfter(svg, 1);
    EXPECT_NEAR(c.red, 1, 0.01);
    EXPECT_NEAR(c.alpha, 1, 0.01);
    EXPECT_NEAR(pixelAfter(svg, 0.5).alpha, 0.5, 0.02);

    t_jsvg_remap *remap = jsvg_remap_create(svg);
    t_jrgba red = {1, 0, 0, 1}, blue = {0, 0, 1, 1};
    // The match is on the colour in the file: its #ff0000 is this red.
    jsvg_remap_addcolor(remap, &red, &blue);
    t_jsvg *blued = nullptr;
    jsvg_remap_perform(remap, &blued);
    // The remapped image is a separate one, drawn after the remap is gone and destroyed apart from
    // the original.
    jsvg_remap_destroy(remap);
    ASSERT_NE(blued, nullptr);
    c = pixelAfter(blued, 1);
    EXPECT_NEAR(c.blue, 1, 0.01);
    EXPECT_NEAR(c.red, 0, 0.01);
    jsvg_destroy(blued);
    jsvg_destroy(svg);

    EXPECT_EQ(jsvg_create_from_xmlstring("not an image"), nullptr);
    EXPECT_EQ(jsvg_create_from_file("no-such-file.svg", 0), nullptr);
}

} // namespace

namespace {

// A surface half red, half transparent, through each file format and base64 and back.
TEST(ImageFiles, PngAndJpegThroughBytesAndBase64) {
    // The right half is never written and keeps the transparency of a new surface.
    t_jsurface *s = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            jgraphics_image_surface_set_pixel(s, x, y, {1, 0, 0, 1});
    const struct {
        long format;
        double transparentAlpha; // JPEG has no alpha: transparent comes back white
    } formats[] = {{JGRAPHICS_FILEFORMAT_PNG, 0}, {JGRAPHICS_FILEFORMAT_JPEG, 1}};
    for (const auto &f : formats) {
        char *text = nullptr;
        long size = 0;
        jgraphics_write_image_surface_to_base64(s, f.format, &text, &size);
        ASSERT_GT(size, 0) << f.format;
        t_jsurface *back =
            jgraphics_image_surface_create_from_base64(text, static_cast<unsigned long>(size));
        sysmem_freeptr(text);
        ASSERT_NE(back, nullptr) << f.format;
        EXPECT_EQ(jgraphics_image_surface_get_width(back), 16);
        t_jrgba red = {0, 0, 0, 0}, clear = {0, 0, 0, 0};
        // Both probes keep well away from the colour change at x 8, where lossy JPEG may blur. The
        // 0.05 tolerance allows for the rest of its error.
        jgraphics_image_surface_get_pixel(back, 2, 4, &red);
        jgraphics_image_surface_get_pixel(back, 13, 4, &clear);
        EXPECT_NEAR(red.red, 1, 0.05) << f.format;
        EXPECT_NEAR(red.green, 0, 0.05) << f.format;
        EXPECT_NEAR(clear.alpha, f.transparentAlpha, 0.01) << f.format;
        jgraphics_surface_destroy(back);
    }
    EXPECT_EQ(jgraphics_image_surface_create_from_base64("bm90IGFuIGltYWdl", 16), nullptr);
    // A JPEG file written, then read by its bytes whatever its name says.
    const std::string file = "/tmp/maxhost-jpeg-" + std::to_string(getpid()) + ".png";
    ASSERT_EQ(jgraphics_image_surface_writejpeg(s, file.c_str(), 0), MAX_ERR_NONE);
    short folder = 0;
    char name[MAX_PATH_CHARS] = "";
    ASSERT_EQ(path_frompathname(file.c_str(), &folder, name), 0);
    t_jsurface *read = jgraphics_image_surface_create_from_file(name, folder);
    // Removed before the ASSERT, so a failed read leaves no file behind.
    std::remove(file.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(jgraphics_image_surface_get_height(read), 8);
    jgraphics_surface_destroy(read);
    jgraphics_surface_destroy(s);
}

} // namespace
