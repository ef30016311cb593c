/*
 * Host interface: patchers, boxes and patch cords as objects, and the header of a UI object
 * (t_jbox). This first part holds the geometry and colour records that the patcher, the UI
 * boxes and the graphics interface (jgraphics.h) share; the calls follow in their sections.
 */
#ifndef MAXHOST_JPATCHER_API_H
#define MAXHOST_JPATCHER_API_H

#include "ext_dictionary.h"
#include "jpatcher_syms.h"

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

/* Patchers, boxes and cords are host objects with attributes (object_attr_* reach all of
 * them); the calls below read and set those attributes, walk the boxes and cords, and script
 * the patcher. A plain object sits in a box object the host makes; a UI object is its own box.
 * The patcher's clients (object_attach_byptr_register) hear "newobject" (data: the new box or
 * patchline), "free" (data: the box or patchline going) and, for a box attribute set through
 * its box, the attribute's name (data: the box). */

/* geometry and colour attributes: src/patching/patching_values.cpp */
t_max_err object_attr_get_rect(t_object *o, t_symbol *name, t_rect *rect);
t_max_err object_attr_set_rect(t_object *o, t_symbol *name, t_rect *rect);
void object_attr_set_xywh(t_object *o, t_symbol *attr, double x, double y, double w, double h);
t_max_err object_attr_getpt(t_object *o, t_symbol *name, t_pt *pt);
t_max_err object_attr_setpt(t_object *o, t_symbol *name, t_pt *pt);
t_max_err object_attr_getsize(t_object *o, t_symbol *name, t_size *size);
t_max_err object_attr_setsize(t_object *o, t_symbol *name, t_size *size);
t_max_err object_attr_getcolor(t_object *b, t_symbol *attrname, t_jrgba *prgba);
t_max_err object_attr_setcolor(t_object *b, t_symbol *attrname, t_jrgba *prgba);
t_max_err jrgba_attr_get(t_jrgba *jrgba, long *argc, t_atom **argv);
t_max_err jrgba_attr_set(t_jrgba *jrgba, long argc, t_atom *argv);
void atomstojrgba(long argc, t_atom *argv, t_jrgba *dest);
void jrgbatoatoms(t_jrgba *src, t_atom *argv);
t_max_err dictionary_appendjrgba(t_dictionary *d, t_symbol *key, t_jrgba *jc);
t_max_err dictionary_getdefjrgba(t_dictionary *d, t_symbol *key, t_jrgba *jc, t_jrgba *def);
t_max_err dictionary_gettrect(t_dictionary *d, t_symbol *key, t_rect *rect);
t_max_err dictionary_appendtrect(t_dictionary *d, t_symbol *key, t_rect *rect);
t_max_err dictionary_gettpt(t_dictionary *d, t_symbol *key, t_pt *pt);
t_max_err dictionary_appendtpt(t_dictionary *d, t_symbol *key, t_pt *pt);
/* Max 4 font numbers and sizes as fonts of today. */
double fontinfo_getsize(short oldsize);
t_symbol *fontinfo_getname(short number);
short fontinfo_getnumber(t_symbol *s);

/* patchers: src/patching/patchers.cpp */
int jpatcher_is_patcher(t_object *p);
t_object *jpatcher_get_box(t_object *p);
long jpatcher_get_count(t_object *p);
char jpatcher_get_locked(t_object *p);
t_max_err jpatcher_set_locked(t_object *p, char c);
char jpatcher_get_presentation(t_object *p);
t_max_err jpatcher_set_presentation(t_object *p, char c);
t_object *jpatcher_get_firstobject(t_object *p);
t_object *jpatcher_get_lastobject(t_object *p);
t_object *jpatcher_get_firstline(t_object *p);
t_symbol *jpatcher_get_title(t_object *p);
t_max_err jpatcher_set_title(t_object *p, t_symbol *ps);
t_symbol *jpatcher_get_name(t_object *p);
t_symbol *jpatcher_get_filepath(t_object *p);
t_symbol *jpatcher_get_filename(t_object *p);
char jpatcher_get_dirty(t_object *p);
t_max_err jpatcher_set_dirty(t_object *p, char c);
char jpatcher_get_bglocked(t_object *p);
t_max_err jpatcher_set_bglocked(t_object *p, char c);
char jpatcher_get_bghidden(t_object *p);
t_max_err jpatcher_set_bghidden(t_object *p, char c);
char jpatcher_get_fghidden(t_object *p);
t_max_err jpatcher_set_fghidden(t_object *p, char c);
t_max_err jpatcher_get_editing_bgcolor(t_object *p, t_jrgba *prgba);
t_max_err jpatcher_set_editing_bgcolor(t_object *p, t_jrgba *prgba);
t_max_err jpatcher_get_bgcolor(t_object *p, t_jrgba *prgba);
t_max_err jpatcher_get_locked_bgcolor(t_object *p, t_jrgba *prgba);
t_max_err jpatcher_set_bgcolor(t_object *p, t_jrgba *prgba);
t_max_err jpatcher_set_locked_bgcolor(t_object *p, t_jrgba *prgba);
t_max_err jpatcher_get_gridsize(t_object *p, double *gridsizeX, double *gridsizeY);
t_max_err jpatcher_set_gridsize(t_object *p, double gridsizeX, double gridsizeY);
t_object *jpatcher_get_controller(t_object *p);
t_object *jpatcher_get_parentpatcher(t_object *p);
t_object *jpatcher_get_toppatcher(t_object *p);
t_object *jpatcher_get_hubholder(t_object *p);
t_symbol *jpatcher_get_maxclass(t_object *p);
t_symbol *jpatcher_get_parentclass(t_object *p);
t_max_err jpatcher_get_rect(t_object *p, t_rect *pr);
t_max_err jpatcher_set_rect(t_object *p, t_rect *pr);
t_max_err jpatcher_get_defrect(t_object *p, t_rect *pr);
t_max_err jpatcher_set_defrect(t_object *p, t_rect *pr);
char jpatcher_get_noedit(t_object *p);
t_object *jpatcher_get_collective(t_object *p);
char jpatcher_get_cansave(t_object *p);
short jpatcher_getboxfont(t_object *p, short fnum, double *fsize, t_symbol **fontname);
t_symbol *jpatcher_get_default_fontname(t_object *p);
float jpatcher_get_default_fontsize(t_object *p);
long jpatcher_get_default_fontface(t_object *p);
t_max_err jpatcher_set_imprint(t_object *p, char c);
char jpatcher_get_imprint(t_object *p);
void jpatcher_addboxlistener(t_object *p, t_object *listener);
void jpatcher_removeboxlistener(t_object *p, t_object *listener);
long jpatcher_get_fileversion(t_object *p);
long jpatcher_get_currentfileversion(void);

/* scripting: src/patching/patcher_scripting.cpp. A patcher also takes the messages
 * "newobject", "newdefault", "connect", "hiddenconnect", "disconnect", "delete", "getnamed"
 * (A_CANT) and "write". */
void jpatcher_deleteobj(t_object *p, t_jbox *b);
t_symbol *jpatcher_uniqueboxname(t_object *p, t_symbol *classname);
t_object *newobject_sprintf(t_object *patcher, C74_CONST char *fmt, ...);
t_object *newobject_fromboxtext(t_object *patcher, const char *text);
t_object *newobject_fromdictionary(t_object *patcher, t_dictionary *d);

/* boxes: src/patching/patcher_boxes.cpp */
t_max_err jbox_get_rect_for_sym(t_object *box, t_symbol *which, t_rect *pr);
t_max_err jbox_set_rect_for_sym(t_object *box, t_symbol *which, t_rect *pr);
t_max_err jbox_set_rect(t_object *box, t_rect *pr);
t_max_err jbox_get_patching_rect(t_object *box, t_rect *pr);
t_max_err jbox_set_patching_rect(t_object *box, t_rect *pr);
t_max_err jbox_get_presentation_rect(t_object *box, t_rect *pr);
t_max_err jbox_set_presentation_rect(t_object *box, t_rect *pr);
t_max_err jbox_set_position(t_object *box, t_pt *pos);
t_max_err jbox_get_patching_position(t_object *box, t_pt *pos);
t_max_err jbox_set_patching_position(t_object *box, t_pt *pos);
t_max_err jbox_get_presentation_position(t_object *box, t_pt *pos);
t_max_err jbox_set_presentation_position(t_object *box, t_pt *pos);
t_max_err jbox_set_size(t_object *box, t_size *size);
t_max_err jbox_get_patching_size(t_object *box, t_size *size);
t_max_err jbox_set_patching_size(t_object *box, t_size *size);
t_max_err jbox_get_presentation_size(t_object *box, t_size *size);
t_max_err jbox_set_presentation_size(t_object *box, t_size *size);
t_symbol *jbox_get_maxclass(t_object *b);
t_object *jbox_get_object(t_object *b);
t_object *jbox_get_patcher(t_object *b);
char jbox_get_hidden(t_object *b);
t_max_err jbox_set_hidden(t_object *b, char c);
t_symbol *jbox_get_fontname(t_object *b);
t_max_err jbox_set_fontname(t_object *b, t_symbol *ps);
double jbox_get_fontsize(t_object *b);
t_max_err jbox_set_fontsize(t_object *b, double d);
t_max_err jbox_get_color(t_object *b, t_jrgba *prgba);
t_max_err jbox_set_color(t_object *b, t_jrgba *prgba);
t_symbol *jbox_get_hint(t_object *b);
t_max_err jbox_set_hint(t_object *b, t_symbol *s);
char *jbox_get_hintstring(t_object *bb);
void jbox_set_hintstring(t_object *bb, char *s);
char *jbox_get_annotation(t_object *bb);
void jbox_set_annotation(t_object *bb, char *s);
t_object *jbox_get_nextobject(t_object *b);
t_object *jbox_get_prevobject(t_object *b);
t_symbol *jbox_get_varname(t_object *b);
t_max_err jbox_set_varname(t_object *b, t_symbol *ps);
t_symbol *jbox_get_id(t_object *b);
char jbox_get_canhilite(t_object *b);
char jbox_get_background(t_object *b);
t_max_err jbox_set_background(t_object *b, char c);
char jbox_get_ignoreclick(t_object *b);
t_max_err jbox_set_ignoreclick(t_object *b, char c);
char jbox_get_drawfirstin(t_object *b);
char jbox_get_outline(t_object *b);
t_max_err jbox_set_outline(t_object *b, char c);
char jbox_get_growy(t_object *b);
char jbox_get_growboth(t_object *b);
char jbox_get_nogrow(t_object *b);
char jbox_get_drawinlast(t_object *b);
char jbox_get_mousedragdelta(t_object *b);
t_max_err jbox_set_mousedragdelta(t_object *b, char c);
t_object *jbox_get_textfield(t_object *b);
long jbox_get_understanding(t_object *b, t_symbol *msg);
char jbox_get_presentation(t_object *b);
t_max_err jbox_set_presentation(t_object *b, char c);
t_symbol *jbox_get_prototypename(t_object *b);
void jbox_set_prototypename(t_object *b, t_symbol *name);
t_symbol *jbox_get_boxpath(t_object *b);

/* patch cords: src/patching/patch_lines.cpp */
t_max_err jpatchline_get_startpoint(t_object *l, double *x, double *y);
t_max_err jpatchline_get_endpoint(t_object *l, double *x, double *y);
long jpatchline_get_nummidpoints(t_object *l);
char jpatchline_get_pending(t_object *l);
t_object *jpatchline_get_box1(t_object *l);
long jpatchline_get_outletnum(t_object *l);
t_object *jpatchline_get_box2(t_object *l);
long jpatchline_get_inletnum(t_object *l);
t_object *jpatchline_get_nextline(t_object *b);
char jpatchline_get_hidden(t_object *l);
t_max_err jpatchline_set_hidden(t_object *l, char c);
t_max_err jpatchline_get_color(t_object *l, t_jrgba *prgba);
t_max_err jpatchline_set_color(t_object *l, t_jrgba *prgba);

#ifndef MAXHOST_TYPES_FROM_PLATFORM
/* What a cord's change was, for code that tells its listeners. */
typedef enum _patchline_updatetype {
    JPATCHLINE_DISCONNECT = 0,
    JPATCHLINE_CONNECT = 1,
    JPATCHLINE_ORDER = 2
} t_patchline_updatetype;
/* dictionary_getdefjrgba and its kin: colours kept as four numbers. */
#define DICT_JRGBA 1
#define JPATCHER_DEFAULT_EXTENSION ".maxpat"
/* Makes the box and frees the dictionary, in one expression. */
#define newobject_fromdictionary_delete(p, d)                                                      \
    newobject_fromdictionary(p, d), freeobject((t_object *)d)
#endif /* MAXHOST_TYPES_FROM_PLATFORM */

/* loading patchers: src/patching/patcher_loading.cpp. As fileload (ext_proto.h): a file by
 * name and path id, or the text of one (json, len bytes) or a dictionary holding what such a
 * file holds, named name; av stands for #1...#9. Only the "box" name space holds box classes. */
void *jpatcher_load(const char *name, short volume, short ac, t_atom *av);
void *jpatcher_load_frombuffer(char *name, short vol, const char *json, long len, short ac,
                               t_atom *av);
void *jpatcher_load_fromdictionary(const char *name, short vol, t_object *rd, short ac, t_atom *av);
void *jpatcher_load_namespace(const char *name, short volume, short ac, t_atom *av,
                              t_symbol *classnamespace);
void *jpatcher_load_frombuffer_namespace(const char *name, short vol, const char *json, long len,
                                         short ac, t_atom *av, t_symbol *classnamespace);
void *jpatcher_load_fromdictionary_namespace(const char *name, short vol, t_object *rd, short ac,
                                             t_atom *av, t_symbol *classnamespace);

/* ---- UI boxes: jbox_new and its kin, layers, events (added with their implementation) ---- */

END_USING_C_LINKAGE

#endif
