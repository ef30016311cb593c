/*
 * Host interface: drawing. A UI object's paint method draws with these calls into the graphics
 * context its patcher view hands it; the same calls draw into image surfaces of its own. The
 * model is cairo's (a current path, a source, fills and strokes, a transform), and the host
 * draws with cairo: a t_jgraphics is a cairo context, a t_jsurface a cairo surface.
 *
 * What the platform declares here and the host does not build is absent: desktop windows
 * (jdesktopui_*), resources of a module's bundle, the font lists of a desktop, the platform's
 * colour scheme (jcolor_*), the mouse cursor and DPI contexts (docs/platform-interface.md).
 */
#ifndef MAXHOST_JGRAPHICS_H
#define MAXHOST_JGRAPHICS_H

#include "ext_prefix.h"
#include "jpatcher_api.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(push, 2)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack(2)
#endif

/* Opaque to an external: each is one of the host's records (src/graphics/graphics_record.h). */
#ifdef __cplusplus
struct t_jgraphics;
struct t_jpath;
struct t_jpattern;
struct t_jfont;
struct t_jtextlayout;
struct t_jsurface;
struct t_jpopupmenu;
struct t_jsvg;
struct t_jsvg_remap;
#else
typedef struct _jgraphics t_jgraphics;
typedef struct _jpath t_jpath;
typedef struct _jpattern t_jpattern;
typedef struct _jfont t_jfont;
typedef struct _jtextlayout t_jtextlayout;
typedef struct _jsurface t_jsurface;
typedef struct _jpopupmenu t_jpopupmenu;
typedef struct _jsvg t_jsvg;
typedef struct _jsvg_remap t_jsvg_remap;
#endif

#define JGRAPHICS_RECT_BOTTOM(rect) (((rect)->y) + ((rect)->height))
#define JGRAPHICS_RECT_RIGHT(rect) (((rect)->x) + ((rect)->width))
#define JGRAPHICS_PI (3.1415926535897932384626433832795028842)
#define JGRAPHICS_2PI (2. * 3.1415926535897932384626433832795028842)
#define JGRAPHICS_PIOVER2 (0.5 * 3.1415926535897932384626433832795028842)
#define JGRAPHICS_3PIOVER2 ((3.0 * JGRAPHICS_PI) / 2.0)

typedef enum _jgraphics_line_join {
    JGRAPHICS_LINE_JOIN_MITER,
    JGRAPHICS_LINE_JOIN_ROUND,
    JGRAPHICS_LINE_JOIN_BEVEL
} t_jgraphics_line_join;

typedef enum _jgraphics_line_cap {
    JGRAPHICS_LINE_CAP_BUTT,
    JGRAPHICS_LINE_CAP_ROUND,
    JGRAPHICS_LINE_CAP_SQUARE
} t_jgraphics_line_cap;

typedef enum _jgraphics_bubble_side {
    JGRAPHICS_BUBBLE_SIDE_TOP,
    JGRAPHICS_BUBBLE_SIDE_LEFT,
    JGRAPHICS_BUBBLE_SIDE_BOTTOM,
    JGRAPHICS_BUBBLE_SIDE_RIGHT
} t_jgraphics_bubble_side;

typedef enum _jgraphics_path_elemtype {
    JGRAPHICS_PATH_STARTNEWSUBPATH,
    JGRAPHICS_PATH_LINETO,
    JGRAPHICS_PATH_QUADRATICTO,
    JGRAPHICS_PATH_CUBICTO,
    JGRAPHICS_PATH_CLOSEPATH
} t_jgraphics_path_type;

/* Pixels of 32 bits with alpha, 32 bits without, or 8 bits of alpha alone. */
typedef enum _jgraphics_format {
    JGRAPHICS_FORMAT_ARGB32,
    JGRAPHICS_FORMAT_RGB24,
    JGRAPHICS_FORMAT_A8
} t_jgraphics_format;

typedef enum _jgraphics_fileformat {
    JGRAPHICS_FILEFORMAT_PNG,
    JGRAPHICS_FILEFORMAT_JPEG
} t_jgraphics_fileformat;

typedef struct _jgraphics_path_elem {
    float x1;
    float y1;
    float x2;
    float y2;
    float x3;
    float y3;
    t_jgraphics_path_type type;
} t_jgraphics_path_elem;

typedef enum _jgraphics_font_slant {
    JGRAPHICS_FONT_SLANT_NORMAL,
    JGRAPHICS_FONT_SLANT_ITALIC
} t_jgraphics_font_slant;

typedef enum _jgraphics_font_weight {
    JGRAPHICS_FONT_WEIGHT_NORMAL,
    JGRAPHICS_FONT_WEIGHT_BOLD
} t_jgraphics_font_weight;

/* A font's measures in pixels; the two advances are not filled. */
typedef struct _jgraphics_font_extents {
    double ascent;
    double descent;
    double height;
    double max_x_advance;
    double max_y_advance;
} t_jgraphics_font_extents;

/* Flags of a text layout's placement; CENTERED is both centrings. */
typedef enum _jgraphics_text_justification {
    JGRAPHICS_TEXT_JUSTIFICATION_LEFT = 1,
    JGRAPHICS_TEXT_JUSTIFICATION_RIGHT = 2,
    JGRAPHICS_TEXT_JUSTIFICATION_HCENTERED = 4,
    JGRAPHICS_TEXT_JUSTIFICATION_TOP = 8,
    JGRAPHICS_TEXT_JUSTIFICATION_BOTTOM = 16,
    JGRAPHICS_TEXT_JUSTIFICATION_VCENTERED = 32,
    JGRAPHICS_TEXT_JUSTIFICATION_HJUSTIFIED = 64,
    JGRAPHICS_TEXT_JUSTIFICATION_CENTERED =
        JGRAPHICS_TEXT_JUSTIFICATION_HCENTERED + JGRAPHICS_TEXT_JUSTIFICATION_VCENTERED
} t_jgraphics_text_justification;

/* USEELLIPSIS holds the bit of NOWRAP: a line cut short with "..." is one line. */
typedef enum _jgraphics_textlayout_flags {
    JGRAPHICS_TEXTLAYOUT_NOWRAP = 1,
    JGRAPHICS_TEXTLAYOUT_USEELLIPSIS = 3
} t_jgraphics_textlayout_flags;

/* An affine transform: x' = xx * x + xy * y + x0, y' = yx * x + yy * y + y0. */
typedef struct {
    double xx;
    double yx;
    double xy;
    double yy;
    double x0;
    double y0;
} t_jmatrix;

typedef enum _jgraphics_pattern_type {
    JGRAPHICS_PATTERN_TYPE_SOLID,
    JGRAPHICS_PATTERN_TYPE_SURFACE,
    JGRAPHICS_PATTERN_TYPE_LINEAR,
    JGRAPHICS_PATTERN_TYPE_RADIAL
} t_jgraphics_pattern_type;

typedef enum _jgraphics_extend {
    JGRAPHICS_EXTEND_NONE,
    JGRAPHICS_EXTEND_REPEAT,
    JGRAPHICS_EXTEND_REFLECT,
    JGRAPHICS_EXTEND_PAD
} t_jgraphics_extend;

#define JGRAPHICS_EXTEND_GRADIENT_DEFAULT JGRAPHICS_EXTEND_PAD
#define JGRAPHICS_EXTEND_SURFACE_DEFAULT JGRAPHICS_EXTEND_NONE

typedef enum _jgraphics_fill_rule {
    JGRAPHICS_FILL_RULE_WINDING,
    JGRAPHICS_FILL_RULE_EVEN_ODD
} t_jgraphics_fill_rule;

/* A colour attribute: four doubles, set through jgraphics_attr_setrgba, repainting the box. */
#define CLASS_ATTR_RGBA(c, attrname, flags, structname, structmember)                              \
    {                                                                                              \
        CLASS_ATTR_DOUBLE_ARRAY(c, attrname, flags, structname, structmember, 4);                  \
        CLASS_ATTR_ACCESSORS(c, attrname, NULL, jgraphics_attr_setrgba);                           \
        CLASS_ATTR_PAINT(c, attrname, 0);                                                          \
    }

/* A colour attribute with a second name of old patches that sets red, green and blue alone. */
#define CLASS_ATTR_RGBA_LEGACY(c, attrname, aliasname, flags, structname, structmember)            \
    {                                                                                              \
        CLASS_ATTR_RGBA(c, attrname, flags, structname, structmember);                             \
        CLASS_ATTR_ALIAS(c, attrname, aliasname);                                                  \
        CLASS_ATTR_INVISIBLE(c, aliasname, 0);                                                     \
        CLASS_ATTR_ACCESSORS(c, aliasname, NULL, jgraphics_attr_setrgb_alias);                     \
    }

#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(pop)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack()
#endif
#endif /* MAXHOST_TYPES_FROM_PLATFORM */

/* ---- geometry ---- */
/* src/graphics/geometry.cpp */
int jgraphics_round(double d);
int jgraphics_ptinrect(t_pt pt, t_rect rect);
int jgraphics_lines_intersect(double l1x1, double l1y1, double l1x2, double l1y2, double l2x1,
                              double l2y1, double l2x2, double l2y2, double *ix, double *iy);
/* Where the segment first meets the rectangle's edge, going from its first point: 1 with the
 * point, 0 when it meets none. */
int jgraphics_line_intersects_rect(double linex1, double liney1, double linex2, double liney2,
                                   t_rect r, double *ix, double *iy);
int jgraphics_ptaboveline(t_pt pt, double lx1, double ly1, double lx2, double ly2);
int jgraphics_points_on_same_side_of_line(t_pt a, t_pt b, double lx1, double ly1, double lx2,
                                          double ly2);
int jgraphics_ptinroundedrect(t_pt pt, t_rect rect, double ovalwidth, double ovalheight);
long jgraphics_rectintersectsrect(t_rect *r1, t_rect *r2);
long jgraphics_rectcontainsrect(t_rect *outer, t_rect *inner);

/* ---- surfaces ---- */
/* src/graphics/surfaces.cpp; PNG and JPEG files and data: src/graphics/surface_files.cpp */
/* A surface starts with one reference; jgraphics_surface_destroy lets one go. */
t_jsurface *jgraphics_image_surface_create(t_jgraphics_format format, int width, int height);
/* A PNG or JPEG file found by name in the folder `path` (0: the search path). Null when there
 * is none. */
t_jsurface *jgraphics_image_surface_create_referenced(const char *filename, short path);
t_jsurface *jgraphics_image_surface_create_from_file(const char *filename, short path);
/* Pixels the caller keeps; freefun(freearg) is called when the surface goes. */
t_jsurface *jgraphics_image_surface_create_for_data(unsigned char *data, t_jgraphics_format format,
                                                    int width, int height, int stride,
                                                    method freefun, void *freearg);
t_jsurface *jgraphics_image_surface_create_for_data_premult(unsigned char *data,
                                                            t_jgraphics_format format, int width,
                                                            int height, int stride, method freefun,
                                                            void *freearg);
/* The bytes of a PNG or JPEG file (told apart by their first bytes; JPEG through gdk-pixbuf),
 * as from_file reads them. */
t_jsurface *jgraphics_image_surface_create_from_filedata(const void *data, unsigned long datalen);
/* The same written as base64 text of datalen characters. */
t_jsurface *jgraphics_image_surface_create_from_base64(const char *base64, unsigned long datalen);
t_jsurface *jgraphics_surface_reference(t_jsurface *s);
void jgraphics_surface_destroy(t_jsurface *s);
/* Writes a PNG file into the folder `path`; dpi is not recorded. */
t_max_err jgraphics_image_surface_writepng(t_jsurface *surface, const char *filename, short path,
                                           long dpi);
/* A JPEG file (quality 90; transparency over white, as JPEG has none). */
t_max_err jgraphics_image_surface_writejpeg(t_jsurface *surface, const char *filename, short path);
void jgraphics_surface_set_device_offset(t_jsurface *s, double x_offset, double y_offset);
void jgraphics_surface_get_device_offset(t_jsurface *s, double *x_offset, double *y_offset);
int jgraphics_image_surface_get_width(t_jsurface *s);
int jgraphics_image_surface_get_height(t_jsurface *s);
/* A pixel's colour, not premultiplied; a point outside the surface is left alone (set) or
 * reads as transparent black (get). */
void jgraphics_image_surface_set_pixel(t_jsurface *s, int x, int y, t_jrgba color);
void jgraphics_image_surface_get_pixel(t_jsurface *s, int x, int y, t_jrgba *color);
const unsigned char *jgraphics_image_surface_lockpixels_readonly(t_jsurface *s, int x, int y,
                                                                 int width, int height,
                                                                 int *linestride, int *pixelstride);
void jgraphics_image_surface_unlockpixels_readonly(t_jsurface *s, const unsigned char *data);
unsigned char *jgraphics_image_surface_lockpixels(t_jsurface *s, int x, int y, int width,
                                                  int height, int *linestride, int *pixelstride);
void jgraphics_image_surface_unlockpixels(t_jsurface *s, unsigned char *data);
/* srcRect of the surface scaled into destRect of the context. */
void jgraphics_image_surface_draw(t_jgraphics *g, t_jsurface *s, t_rect srcRect, t_rect destRect);
void jgraphics_image_surface_draw_fast(t_jgraphics *g, t_jsurface *s);
/* The PNG or JPEG file's bytes in memory of sysmem_newptr (sysmem_freeptr frees it); *size 0
 * for another format or when memory runs out. */
void jgraphics_write_image_surface_to_filedata(t_jsurface *surf, long fmt, void **data, long *size);
/* The same as base64 text (zero-terminated; *size its characters), sysmem_freeptr frees it. */
void jgraphics_write_image_surface_to_base64(t_jsurface *surf, long fmt, char **base64, long *size);
void jgraphics_image_surface_clear(t_jsurface *s, int x, int y, int width, int height);
/* The rectangle's pixels moved by dx dy; *path (if asked, the caller's) the strips left behind
 * to paint again: src/graphics/group_surfaces.cpp */
void jgraphics_image_surface_scroll(t_jsurface *s, int x, int y, int width, int height, int dx,
                                    int dy, t_jpath **path);

/* ---- contexts, paths and drawing ---- */
/* src/graphics/contexts.cpp; paths: src/graphics/paths.cpp */
t_jgraphics *jgraphics_create(t_jsurface *target);
t_jgraphics *jgraphics_reference(t_jgraphics *g);
void jgraphics_destroy(t_jgraphics *g);
void jgraphics_new_path(t_jgraphics *g);
t_jpath *jgraphics_copy_path(t_jgraphics *g);
void jgraphics_path_destroy(t_jpath *path);
void jgraphics_append_path(t_jgraphics *g, t_jpath *path);
void jgraphics_close_path(t_jgraphics *g);
/* Whether the point is inside the path filled with the winding rule. */
long jgraphics_path_contains(t_jpath *path, double x, double y);
/* The length of the path's lines and curves (curves measured along their flattened form). */
double jgraphics_path_getlength(t_jpath *path);
/* The point at that distance along the path from its start (its end beyond its length). */
void jgraphics_path_getpointalongpath(t_jpath *path, double distancefromstart, double *x,
                                      double *y);
/* The path's elements, in memory of sysmem_newptr (sysmem_freeptr frees it); the count. */
long jgraphics_path_getpathelems(t_jpath *path, t_jgraphics_path_elem **elems);
void jgraphics_get_current_point(t_jgraphics *g, double *x, double *y);
/* Angles in radians from the positive x axis, clockwise on the screen (y grows downwards). */
void jgraphics_arc(t_jgraphics *g, double xc, double yc, double radius, double angle1,
                   double angle2);
void jgraphics_piesegment(t_jgraphics *g, double xc, double yc, double radius, double angle1,
                          double angle2, double innercircleproportionalsize);
void jgraphics_ovalarc(t_jgraphics *g, double xc, double yc, double radiusx, double radiusy,
                       double angle1, double angle2);
void jgraphics_arc_negative(t_jgraphics *g, double xc, double yc, double radius, double angle1,
                            double angle2);
void jgraphics_curve_to(t_jgraphics *g, double x1, double y1, double x2, double y2, double x3,
                        double y3);
void jgraphics_rel_curve_to(t_jgraphics *g, double x1, double y1, double x2, double y2, double x3,
                            double y3);
void jgraphics_line_to(t_jgraphics *g, double x, double y);
void jgraphics_rel_line_to(t_jgraphics *g, double x, double y);
void jgraphics_move_to(t_jgraphics *g, double x, double y);
void jgraphics_rel_move_to(t_jgraphics *g, double x, double y);
void jgraphics_rectangle(t_jgraphics *g, double x, double y, double width, double height);
void jgraphics_oval(t_jgraphics *g, double x, double y, double width, double height);
void jgraphics_rectangle_rounded(t_jgraphics *g, double x, double y, double width, double height,
                                 double ovalwidth, double ovalheight);
void jgraphics_ellipse(t_jgraphics *g, double x, double y, double width, double height);
void jgraphics_triangle(t_jgraphics *g, double x1, double y1, double x2, double y2, double x3,
                        double y3);

/* Path geometry: src/graphics/path_geometry.cpp */
/* A new path (for jgraphics_path_destroy) whose fill, with the default nonzero rule, covers
 * what stroking p would: overlapping pieces along each line, at each corner and each open end. */
t_jpath *jgraphics_path_createstroked(t_jpath *p, double thickness, t_jgraphics_line_join join,
                                      t_jgraphics_line_cap cap);
/* The nearest point of the path into *path_x *path_y; answers its distance along the path. */
double jgraphics_path_getnearestpoint(t_jpath *path, double x, double y, double *path_x,
                                      double *path_y);
/* 1 when the path crosses or touches the segment between the two points. */
long jgraphics_path_intersectsline(t_jpath *path, double x1, double y1, double x2, double y2);
/* The same of the context's current path. */
int jgraphics_path_intersects_line(t_jgraphics *g, double x1, double y1, double x2, double y2);
/* The current path again, each corner between two lines rounded by cornerRadius (at most half
 * of either line); curves as they were. */
void jgraphics_path_roundcorners(t_jgraphics *g, double cornerRadius);
/* A rounded rectangle with an arrow from the side whichside to the tip, one closed path: the
 * arrow's base arrowwidth wide, centred at arrowedgeprop along the side (from the left or the
 * top), kept on its straight part. */
void jgraphics_bubble(t_jgraphics *g, double bodyx, double bodyy, double bodywidth,
                      double bodyheight, double cornersize, double arrowtipx, double arrowtipy,
                      t_jgraphics_bubble_side whichside, double arrowedgeprop, double arrowwidth);
/* Lines one pixel wide rising to the right, `pixels` apart, in the source, inside the
 * rectangle; the path is kept. */
void jgraphics_diagonal_line_fill(t_jgraphics *g, double pixels, double x, double y, double width,
                                  double height);

/* ---- transforms ---- */
/* src/graphics/matrices.cpp */
void jgraphics_matrix_init(t_jmatrix *x, double xx, double yx, double xy, double yy, double x0,
                           double y0);
void jgraphics_matrix_init_identity(t_jmatrix *x);
void jgraphics_matrix_init_translate(t_jmatrix *x, double tx, double ty);
void jgraphics_matrix_init_scale(t_jmatrix *x, double sx, double sy);
void jgraphics_matrix_init_rotate(t_jmatrix *x, double radians);
void jgraphics_matrix_translate(t_jmatrix *x, double tx, double ty);
void jgraphics_matrix_scale(t_jmatrix *x, double sx, double sy);
void jgraphics_matrix_rotate(t_jmatrix *x, double radians);
/* A matrix that has no inverse is left as it is. */
void jgraphics_matrix_invert(t_jmatrix *x);
void jgraphics_matrix_multiply(t_jmatrix *result, const t_jmatrix *a, const t_jmatrix *b);
void jgraphics_matrix_transform_point(const t_jmatrix *matrix, double *x, double *y);
void jgraphics_translate(t_jgraphics *g, double tx, double ty);
void jgraphics_scale(t_jgraphics *g, double sx, double sy);
void jgraphics_rotate(t_jgraphics *g, double angle);
void jgraphics_transform(t_jgraphics *g, const t_jmatrix *matrix);
void jgraphics_set_matrix(t_jgraphics *g, const t_jmatrix *matrix);
void jgraphics_get_matrix(t_jgraphics *g, t_jmatrix *matrix);
void jgraphics_identity_matrix(t_jgraphics *g);
void jgraphics_user_to_device(t_jgraphics *g, double *x, double *y);
void jgraphics_device_to_user(t_jgraphics *g, double *x, double *y);

/* ---- patterns and sources ---- */
/* src/graphics/patterns.cpp */
t_jpattern *jgraphics_pattern_create_rgba(double red, double green, double blue, double alpha);
t_jpattern *jgraphics_pattern_create_for_surface(t_jsurface *surface);
t_jpattern *jgraphics_pattern_create_linear(double x0, double y0, double x1, double y1);
t_jpattern *jgraphics_pattern_create_radial(double cx0, double cy0, double radius0, double cx1,
                                            double cy1, double radius1);
void jgraphics_pattern_add_color_stop_rgba(t_jpattern *pattern, double offset, double red,
                                           double green, double blue, double alpha);
t_jpattern *jgraphics_pattern_reference(t_jpattern *pattern);
void jgraphics_pattern_destroy(t_jpattern *pattern);
t_jgraphics_pattern_type jgraphics_pattern_get_type(t_jpattern *pattern);
void jgraphics_pattern_set_extend(t_jpattern *pattern, t_jgraphics_extend extend);
t_jgraphics_extend jgraphics_pattern_get_extend(t_jpattern *pattern);
void jgraphics_pattern_set_matrix(t_jpattern *pattern, const t_jmatrix *matrix);
void jgraphics_pattern_get_matrix(t_jpattern *pattern, t_jmatrix *matrix);
void jgraphics_pattern_translate(t_jpattern *pattern, double tx, double ty);
void jgraphics_pattern_scale(t_jpattern *pattern, double sx, double sy);
void jgraphics_pattern_rotate(t_jpattern *pattern, double angle);
void jgraphics_pattern_transform(t_jpattern *pattern, const t_jmatrix *matrix);
void jgraphics_pattern_identity_matrix(t_jpattern *pattern);
/* The surface of a surface pattern (a reference the caller lets go of), else null. */
t_jsurface *jgraphics_pattern_get_surface(t_jpattern *pattern);
void jgraphics_set_source_rgba(t_jgraphics *g, double red, double green, double blue, double alpha);
void jgraphics_set_source_jrgba(t_jgraphics *g, t_jrgba *rgba);
void jgraphics_set_source_rgb(t_jgraphics *g, double red, double green, double blue);
void jgraphics_set_source(t_jgraphics *g, t_jpattern *source);
void jgraphics_set_source_surface(t_jgraphics *g, t_jsurface *surface, double x, double y);

/* ---- state, strokes and fills ---- */
/* src/graphics/contexts.cpp */
/* Save and restore keep the source, line settings, transform, clip and font, not the path. */
void jgraphics_save(t_jgraphics *g);
void jgraphics_restore(t_jgraphics *g);
t_jsurface *jgraphics_get_target(t_jgraphics *g);
void jgraphics_push_group(t_jgraphics *g);
t_jpattern *jgraphics_pop_group(t_jgraphics *g);
void jgraphics_pop_group_to_source(t_jgraphics *g);
/* The group's drawing as a surface of the caller's, the group popped: src/graphics/group_surfaces.cpp */
t_jsurface *jgraphics_pop_group_surface(t_jgraphics *g);
/* Dashes in pixels, on and off; no dashes (numdashes 0) draws solid lines. */
void jgraphics_set_dash(t_jgraphics *g, double *dashes, int numdashes, double offset);
void jgraphics_set_fill_rule(t_jgraphics *g, t_jgraphics_fill_rule fill_rule);
t_jgraphics_fill_rule jgraphics_get_fill_rule(t_jgraphics *g);
void jgraphics_set_line_cap(t_jgraphics *g, t_jgraphics_line_cap line_cap);
t_jgraphics_line_cap jgraphics_get_line_cap(t_jgraphics *g);
void jgraphics_set_line_join(t_jgraphics *g, t_jgraphics_line_join line_join);
t_jgraphics_line_join jgraphics_get_line_join(t_jgraphics *g);
void jgraphics_set_line_width(t_jgraphics *g, double width);
double jgraphics_get_line_width(t_jgraphics *g);
void jgraphics_fill(t_jgraphics *g);
void jgraphics_fill_preserve(t_jgraphics *g);
void jgraphics_fill_with_alpha(t_jgraphics *g, double alpha);
void jgraphics_fill_preserve_with_alpha(t_jgraphics *g, double alpha);
int jgraphics_in_fill(t_jgraphics *g, double x, double y);
void jgraphics_fill_extents(t_jgraphics *g, double *x1, double *y1, double *x2, double *y2);
/* Paints the source over the whole clip. */
void jgraphics_paint(t_jgraphics *g);
void jgraphics_paint_with_alpha(t_jgraphics *g, double alpha);
void jgraphics_stroke(t_jgraphics *g);
void jgraphics_stroke_preserve(t_jgraphics *g);
void jgraphics_stroke_with_alpha(t_jgraphics *g, double alpha);
void jgraphics_stroke_preserve_with_alpha(t_jgraphics *g, double alpha);
/* The fast forms draw as the others do, leaving the current path empty. */
void jgraphics_rectangle_fill_fast(t_jgraphics *g, double x, double y, double width, double height);
void jgraphics_rectangle_draw_fast(t_jgraphics *g, double x, double y, double width, double height,
                                   double border);
void jgraphics_line_draw_fast(t_jgraphics *g, double x1, double y1, double x2, double y2,
                              double linewidth);
/* Narrows the clip to the rectangle (until the next restore); the path is kept. */
void jgraphics_clip(t_jgraphics *g, double x, double y, double width, double height);

/* ---- text ---- */
/* src/graphics/fonts.cpp, src/graphics/context_text.cpp; layouts: src/graphics/text_layouts.cpp */
/* Text is laid out with pango. show_text draws at the current point as its baseline, and
 * moves the current point to the end of the text. */
void jgraphics_select_font_face(t_jgraphics *g, const char *family, t_jgraphics_font_slant slant,
                                t_jgraphics_font_weight weight);
void jgraphics_select_jfont(t_jgraphics *g, t_jfont *jfont);
void jgraphics_set_font_size(t_jgraphics *g, double size);
void jgraphics_set_underline(t_jgraphics *g, char underline);
void jgraphics_show_text(t_jgraphics *g, const char *utf8);
void jgraphics_text_path(t_jgraphics *g, const char *utf8);
void jgraphics_font_extents(t_jgraphics *g, t_jgraphics_font_extents *extents);
void jgraphics_text_measure(t_jgraphics *g, const char *utf8, double *width, double *height);
void jgraphics_text_measuretext_wrapped(t_jgraphics *g, const char *utf8, double wrapwidth,
                                        long includewhitespace, double *width, double *height,
                                        long *numlines);
/* 1: cairo draws text antialiased onto a transparent surface as onto an opaque one. */
long jgraphics_system_canantialiastexttotransparentbg();
/* 1: the host draws text at the size asked for. */
double jgraphics_getfontscale(void);
t_jfont *jfont_create(const char *family, t_jgraphics_font_slant slant,
                      t_jgraphics_font_weight weight, double size);
t_jfont *jfont_reference(t_jfont *font);
void jfont_destroy(t_jfont *font);
long jfont_isequalto(t_jfont *font, t_jfont *other);
void jfont_set_family(t_jfont *font, t_symbol *family);
t_symbol *jfont_get_family(t_jfont *font);
void jfont_set_slant(t_jfont *font, t_jgraphics_font_slant slant);
t_jgraphics_font_slant jfont_get_slant(t_jfont *font);
void jfont_set_weight(t_jfont *font, t_jgraphics_font_weight weight);
t_jgraphics_font_weight jfont_get_weight(t_jfont *font);
void jfont_set_font_size(t_jfont *font, double size);
double jfont_get_font_size(t_jfont *font);
void jfont_set_underline(t_jfont *font, char ul);
char jfont_get_underline(t_jfont *font);
void jfont_extents(t_jfont *font, t_jgraphics_font_extents *extents);
void jfont_text_measure(t_jfont *font, const char *utf8, double *width, double *height);
void jfont_text_measuretext_wrapped(t_jfont *font, const char *utf8, double wrapwidth,
                                    long includewhitespace, double *width, double *height,
                                    long *numlines);
void jfont_get_em_dimensions(t_jfont *font, double *width, double *height);
t_jtextlayout *jtextlayout_create();
/* A layout for the context (its background colour is not needed: text is drawn with alpha). */
t_jtextlayout *jtextlayout_withbgcolor(t_jgraphics *g, t_jrgba *bgcolor);
void jtextlayout_destroy(t_jtextlayout *textlayout);
void jtextlayout_set(t_jtextlayout *textlayout, const char *utf8, t_jfont *jfont, double x,
                     double y, double width, double height,
                     t_jgraphics_text_justification justification,
                     t_jgraphics_textlayout_flags flags);
void jtextlayout_settext(t_jtextlayout *textlayout, const char *utf8, t_jfont *jfont);
void jtextlayout_settextcolor(t_jtextlayout *textlayout, t_jrgba *textcolor);
void jtextlayout_measuretext(t_jtextlayout *textlayout, long startindex, long numchars,
                             long includewhitespace, double *width, double *height, long *numlines);
void jtextlayout_draw(t_jtextlayout *tl, t_jgraphics *g);
long jtextlayout_getnumchars(t_jtextlayout *tl);
/* The character (a Unicode code point) at a character index, and the box it is drawn in;
 * MAX_ERR_GENERIC past the text. */
t_max_err jtextlayout_getchar(t_jtextlayout *tl, long index, long *pch);
t_max_err jtextlayout_getcharbox(t_jtextlayout *tl, long index, t_rect *rect);
/* Its glyphs' outlines where jtextlayout_draw puts them (jgraphics_path_destroy frees it). */
t_jpath *jtextlayout_createpath(t_jtextlayout *tl);
/* The font of a box from its fontname, fontsize and fontface (src/graphics/box_fonts.cpp). */
void jbox_fontface_to_weight_slant(t_object *b, long *weight, long *slant);
long jbox_get_font_weight(t_object *b);
long jbox_get_font_slant(t_object *b);
t_jfont *jbox_createfont(t_object *b);

/* ---- colours ---- */
/* src/graphics/colours.cpp */
t_jrgba jgraphics_jrgba_contrasting(t_jrgba *c, double amount);
t_jrgba jgraphics_jrgba_darker(t_jrgba *c, double amount);
t_jrgba jgraphics_jrgba_brighter(t_jrgba *c, double amount);
/* c2 drawn over c1 with c2's alpha. */
t_jrgba jgraphics_jrgba_overlay(t_jrgba *c1, t_jrgba *c2);
t_jrgba jgraphics_jrgba_interpolate(t_jrgba *c1, t_jrgba *c2, double proportion);
/* Hue, saturation and brightness from 0 to 1. */
void jgraphics_jrgba_gethsb(t_jrgba *c, double *h, double *s, double *b);
t_jrgba jgraphics_jrgba_fromhsb(double h, double s, double b, double a);
/* "#rrggbb" or "#rrggbbaa" in memory of sysmem_newptr (sysmem_freeptr frees it). */
char *jgraphics_jrgba_tohexstring(t_jrgba *c, long includealpha);
void jgraphics_jrgba_set_brightness(t_jrgba *c, double amt);
/* The setter of CLASS_ATTR_RGBA: three or four numbers (alpha 1 when three). */
t_max_err jgraphics_attr_setrgba(t_object *x, t_object *attr, long argc, t_atom *argv);
/* The setter of a colour's second name: three numbers set red, green and blue, alpha kept. */
t_max_err jgraphics_attr_setrgb_alias(t_object *x, t_object *attr, long argc, t_atom *argv);
t_max_err object_attr_getjrgba(void *ob, t_symbol *s, t_jrgba *c);
t_max_err object_attr_setjrgba(void *ob, t_symbol *s, t_jrgba *c);
void jrgba_to_atoms(t_jrgba *c, t_atom *argv);
t_max_err atoms_to_jrgba(long argc, t_atom *argv, t_jrgba *c);
void jrgba_set(t_jrgba *prgba, double r, double g, double b, double a);
void jrgba_copy(t_jrgba *dest, t_jrgba *src);
long jrgba_compare(t_jrgba *rgba1, t_jrgba *rgba2);

/* ---- layers of a UI box ---- */
/* src/ui/box_layers.cpp */
/* A layer is an image the box paints once and then reuses: start_layer answers a context to
 * paint it into while it is missing or invalidated, and null while it is valid; paint_layer
 * draws it into the view's context. */
t_max_err jbox_invalidate_layer(t_object *b, t_object *view, t_symbol *name);
t_max_err jbox_remove_layer(t_object *b, t_object *view, t_symbol *name);
t_jgraphics *jbox_start_layer(t_object *b, t_object *view, t_symbol *name, double width,
                              double height);
t_max_err jbox_end_layer(t_object *b, t_object *view, t_symbol *name);
t_max_err jbox_paint_layer(t_object *b, t_object *view, t_symbol *name, double x, double y);

/* ---- SVG images ---- */
/* src/graphics/svg_images.cpp (librsvg) */
#ifndef MAXHOST_TYPES_FROM_PLATFORM
enum { JGRAPHICS_JSVG_IMAGE_EFFECT = 1, JGRAPHICS_JSVG_USE_CONTENT_AREA = 2 };
#endif
/* Null, said on the console, for a file that is not there or no SVG librsvg reads. */
t_jsvg *jsvg_create_from_file(const char *filename, short path);
t_jsvg *jsvg_create_from_xmlstring(const char *svgXML);
/* Its intrinsic size in pixels (its viewBox's when it gives no width and height). */
void jsvg_get_size(t_jsvg *svg, double *width, double *height);
void jsvg_destroy(t_jsvg *svg);
/* At its size, its corner at the context's origin. */
void jsvg_render(t_jsvg *svg, t_jgraphics *g);
/* Colours written #rgb or #rrggbb swapped in a copy: perform makes a new image (the caller's to
 * destroy), each source colour its destination, or every colour the single one. */
t_jsvg_remap *jsvg_remap_create(t_jsvg *svg);
void jsvg_remap_addcolor(t_jsvg_remap *r, t_jrgba *src, t_jrgba *dst);
void jsvg_remap_perform(t_jsvg_remap *r, t_jsvg **remapped);
void jsvg_remap_destroy(t_jsvg_remap *r);
void jsvg_remap_addsinglecolor(t_jsvg_remap *r, t_jrgba *dst);
/* Into the rectangle: the area its shapes cover stretched to it, or with
 * JGRAPHICS_JSVG_USE_CONTENT_AREA its own area (viewBox) fitted, its aspect kept; at the
 * opacity. IMAGE_EFFECT, unfinished on the platform, changes nothing. */
void jgraphics_draw_jsvg(t_jgraphics *g, t_jsvg *svg, t_rect *r, int flags, double opacity);

/* ---- pop-up menus ---- */
/* src/ui/popup_menus.cpp */
/* A headless menu is never shown: popping it up takes the next pick the embedding program
 * queued (a script's `menu ITEM`, docs/maxhost-scripts.md) and answers that item's id, or 0
 * when it is dismissed (no pick queued, `menu cancel`, an item not there or disabled, the last
 * two said on the console). Where it would show changes nothing. Colours, font and style are
 * kept though never drawn; a submenu is copied when added. */
#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef struct _jpopupmenu_options {
    bool zoomwithview;
    int defitemid;
} t_jpopupmenu_options;

enum { JPOPUPMENU_DARKSTYLE = 1, JPOPUPMENU_FLATSTYLE = 2 };
#endif /* MAXHOST_TYPES_FROM_PLATFORM */

t_jpopupmenu *jpopupmenu_create();
void jpopupmenu_destroy(t_jpopupmenu *menu);
void jpopupmenu_clear(t_jpopupmenu *menu);
t_jpopupmenu_options jpopupmenu_default_options();
void jpopupmenu_setcolors(t_jpopupmenu *menu, t_jrgba text, t_jrgba bg, t_jrgba highlightedtext,
                          t_jrgba highlightedbg);
void jpopupmenu_setheadercolor(t_jpopupmenu *menu, t_jrgba *hc);
void jpopupmenu_setfont(t_jpopupmenu *menu, t_jfont *font);
void jpopupmenu_additem(t_jpopupmenu *menu, int itemid, const char *utf8Text, t_jrgba *textColor,
                        int checked, int disabled, t_jsurface *icon);
void jpopupmenu_addsubmenu(t_jpopupmenu *menu, const char *utf8Name, t_jpopupmenu *submenu,
                           int disabled);
void jpopupmenu_addseparator(t_jpopupmenu *menu);
void jpopupmenu_addseperator(t_jpopupmenu *menu);
/* A line naming the items under it, never picked. */
void jpopupmenu_addheader(t_jpopupmenu *menu, const char *utf8Text);
/* Picked by its id, as it has no text. */
void jpopupmenu_addownerdrawitem(t_jpopupmenu *menu, int itemid, t_object *owner);
int jpopupmenu_popup(t_jpopupmenu *menu, t_pt screen, int defitemid);
int jpopupmenu_popup_abovebox(t_jpopupmenu *menu, t_object *box, t_object *view, int offset,
                              int defitemid);
int jpopupmenu_popup_nearbox(t_jpopupmenu *menu, t_object *box, t_object *view, int defitemid);
int jpopupmenu_popup_nearbox_with_options(t_jpopupmenu *menu, t_object *box, t_object *view,
                                          t_jpopupmenu_options opts);
int jpopupmenu_popup_belowrect(t_jpopupmenu *menu, t_rect rect, int defitemid);
int jpopupmenu_popup_aboverect(t_jpopupmenu *menu, t_rect rect, int defitemid);
int jpopupmenu_popup_leftofpt(t_jpopupmenu *menu, t_pt pt, int defitemid, int flags);
int jpopupmenu_popup_centered(t_jpopupmenu *menu, t_pt screen, int defitemid);
/* Lines of 1.5 times the font size, the widest text measured in the host's font. */
void jpopupmenu_estimatesize(t_jpopupmenu *menu, int *width, int *height);
void jpopupmenu_setfixedwidth(t_jpopupmenu *menu, int width);
void jpopupmenu_additemwithshortcut(t_jpopupmenu *menu, int itemid, const char *utf8Text,
                                    t_jrgba *textColor, int checked, int disabled, t_jsurface *icon,
                                    t_jsvg *svg, char *shortcut);
void jpopupmenu_setstandardstyle(t_jpopupmenu *menu, long styleindex, double fontsize, int margin);
/* None is ever left open: nothing to close. */
void jpopupmenu_closeall();

END_USING_C_LINKAGE

#endif
