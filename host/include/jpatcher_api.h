/*
 * Host interface: patchers, boxes and patch cords as objects, and the header of a UI object
 * (t_jbox). This first part holds the geometry and colour records that the patcher, the UI
 * boxes and the graphics interface (jgraphics.h) share; the calls follow in their sections.
 */
#ifndef MAXHOST_JPATCHER_API_H
#define MAXHOST_JPATCHER_API_H

#include "ext_dictionary.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(push, 2)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack(2)
#endif

#define JPATCHER_API_CURRENT_FILE_VERSION 1

/* What the clipboard may hold; a mask, since a copy can offer several at once. */
typedef enum _clipboard_datatype {
    JCLIPBOARD_TYPE_TEXT = 1,
    JCLIPBOARD_TYPE_BINBUF = 2,
    JCLIPBOARD_TYPE_JSON = 4,
    JCLIPBOARD_TYPE_IMAGE = 8,
    JCLIPBOARD_TYPE_JSON_ATTRIBUTES = 16,
    JCLIPBOARD_TYPE_UNKNOWN = 256
} t_clipboard_datatype;

/* Geometry in patcher coordinates (pixels at 100% zoom, y growing downwards). */
typedef struct _rect {
    double x;
    double y;
    double width;
    double height;
} t_rect;

typedef struct _pt {
    double x;
    double y;
} t_pt;

typedef struct _size {
    double width;
    double height;
} t_size;

/* Colours: components from 0 to 1; alpha 1 is opaque. */
typedef struct _jrgb {
    double red;
    double green;
    double blue;
} t_jrgb;

typedef struct _jrgba {
    double red;
    double green;
    double blue;
    double alpha;
} t_jrgba;

/* How a box's frame and ports are drawn; the platform treats it as private, its fields are
 * kept so that code which fills one compiles. */
typedef struct _jboxdrawparams {
    float d_inletheight;
    float d_inletvoffset;
    float d_outletheight;
    float d_outletvoffset;
    float d_reserved1;
    float d_cornersize;
    float d_borderthickness;
    t_jrgba d_bordercolor;
    t_jrgba d_boxfillcolor;
} t_jboxdrawparams;

#define JBOX_SPOOL_CONTENTS 1
#define JBOX_SPOOL_WHOLEBOX 2

#define JBOX_FLAG_READY 0x01
#define JBOX_FLAG_NOT_YET_VISIBLE 0x02
#define JBOX_FLAG_VALIDATE_RECT 0x04

/* The header a UI object puts first in its own struct. The layout is the platform's, so that
 * an external's struct has the same size and offsets here as in Max; externals must not read
 * the fields, and the host keeps what it needs of a box in its own record as well. */
typedef struct _jbox {
    t_object b_ob;
    void *obex;
    t_object *b_patcher;
    t_rect b_patching_rect;
    t_rect b_presentation_rect;
    t_symbol *b_name;
    t_symbol *b_id;
    t_object *b_firstin;
    t_object *b_textfield;
    t_symbol *b_fontname;
    double b_fontsize;
    char *b_hint;
    t_jrgba b_color;
    double b_unused;
    void *b_binbuf;
    long b_temp;
    char b_spooled;
    char b_hidden;
    char b_hilitable;
    char b_background;
    char b_ignoreclick;
    char b_bogus;
    char b_drawfirstin;
    char b_outline;
    char b_growy;
    char b_growboth;
    char b_nogrow;
    char b_drawinlast;
    char b_paintoverchildren;
    char b_mousedragdelta;
    char b_presentation;
    char b_drawiolocked;
    char b_dragactive;
    char b_drawbackground;
    char b_unused2;
    char b_fontface;
    char *b_annotation;
    char b_opaque;
    char b_useimagebuffer;
    char b_noinspectfirstin;
    char b_editactive;
    t_symbol *b_prototypename;
    char b_commasupport;
    char b_boxflags;
    char b_textjustification;
    char b_reserved3;
    void *b_ptemp;
} t_jbox;

#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(pop)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack()
#endif
#endif /* MAXHOST_TYPES_FROM_PLATFORM */

/* ---- the patcher: patchers, boxes, cords, views (added with their implementation) ---- */

/* ---- UI boxes: jbox_new and its kin, layers, events (added with their implementation) ---- */

END_USING_C_LINKAGE

#endif
