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
/* jbox_*: src/ui/ui_boxes.cpp; the views: src/ui/patcher_views.cpp; layers (jgraphics.h):
 * src/ui/box_layers.cpp */
#include "max_keydefs.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
/* What a UI box asks of jbox_new. The host keeps them all; it acts on DRAWBACKGROUND (the
 * box's background painted before its paint method), MOUSEDRAGDELTA (drags reported as
 * mousedragdelta from the last point), HILITE (a press gives the box the key focus) and
 * IGNORELOCKCLICK; the others are about editing a patcher on screen. */
#define JBOX_DRAWFIRSTIN (1 << 0)
#define JBOX_NODRAWBOX (1 << 1)
#define JBOX_DRAWINLAST (1 << 2)
#define JBOX_TRANSPARENT (1 << 3)
#define JBOX_NOGROW (1 << 4)
#define JBOX_GROWY (1 << 5)
#define JBOX_GROWBOTH (1 << 6)
#define JBOX_IGNORELOCKCLICK (1 << 7)
#define JBOX_HILITE (1 << 8)
#define JBOX_BACKGROUND (1 << 9)
#define JBOX_NOFLOATINSPECTOR (1 << 10)
#define JBOX_TEXTFIELD (1 << 11)
#define JBOX_FIXWIDTH (1 << 19)
#define JBOX_FONTATTR (1 << 18)
#define JBOX_TEXTJUSTIFICATIONATTR (1 << 21)
#define JBOX_BINBUF (1 << 14)
#define JBOX_MOUSEDRAGDELTA (1 << 12)
#define JBOX_COLOR (1 << 13)
#define JBOX_DRAWIOLOCKED (1 << 15)
#define JBOX_DRAWBACKGROUND (1 << 16)
#define JBOX_NOINSPECTFIRSTIN (1 << 17)
#define JBOX_FOCUS (1 << 20)
#define JBOX_BOXVIEW (1 << 23)
#define JBOX_LEGACYCOLOR (1 << 22)
#define JBOX_COPYLEGACYDEFAULT (1 << 24)
#define JBOX_NOLEGACYDEFAULT (1 << 25)
#define JBOX_MULTITOUCH (1 << 26)
#endif /* MAXHOST_TYPES_FROM_PLATFORM */

/* Marks the class as a UI class (CLASS_FLAG_UIOBJECT, class_is_ui answers it) and gives it
 * the attributes of every UI box kept in its t_jbox header: patching_rect, presentation_rect,
 * presentation, hidden, background, ignoreclick; fontname, fontsize and fontface with
 * JBOX_FONTATTR; color with JBOX_COLOR. */
void jbox_initclass(t_class *c, long flags);
/* Fills the t_jbox header from the box dictionary among argv (object_dictionaryarg): its
 * rectangles, font and flags; an attribute the dictionary lacks keeps the class's default.
 * MAX_ERR_GENERIC, the header still usable, when argv holds no dictionary. */
t_max_err jbox_new(t_jbox *b, long flags, long argc, t_atom *argv);
/* Lets go of what the host keeps for the box (its layers, the views' hold on it). */
void jbox_free(t_jbox *b);
void jbox_ready(t_jbox *b);
/* Headless, a box is painted when a picture is taken: a redraw is counted and nothing more. */
void jbox_redraw(t_jbox *b);
void jbox_redrawcontents(t_jbox *b);
/* The key focus of its view goes to the box (focuslost to the one that had it, focusgained). */
void jbox_grabfocus(t_jbox *b);
/* The box's rectangle in the view's mode: presentation_rect in presentation, else
 * patching_rect. */
t_max_err jbox_get_rect_for_view(t_object *box, t_object *patcherview, t_rect *rect);
t_max_err jbox_set_mousedragdelta(t_object *b, char c);

/* The rest of a box's calls: src/ui/box_extras.cpp; inlets and outlets: src/ui/box_ports.cpp */
/* The outlet at the index, left to right; null past the last. */
void *jbox_getoutlet(t_jbox *x, long index);
/* Inlet 0 is the box itself (the host makes no object for it); another inlet is its proxy,
 * null for one intin or floatin made. */
void *jbox_getinlet(t_jbox *x, long index);
/* -1 for what is none of the box's. */
long jbox_getinletindex(t_jbox *b, void *inlet);
long jbox_getoutletindex(t_jbox *b, void *outlet);
/* Sets presentation_rect in a presentation view, else patching_rect. */
t_max_err jbox_set_rect_for_view(t_object *box, t_object *patcherview, t_rect *rect);
/* Redraws (headless: one view, so the peers are the box). */
void jbox_redrawpeers(t_jbox *b);
void jbox_updatetextfield(t_jbox *b);
/* Calls the box's notify method; MAX_ERR_GENERIC when it has none. */
t_max_err jbox_notify(t_jbox *b, t_symbol *s, t_symbol *msg, void *sender, void *data);
/* Nothing is ever selected in a headless view: 0. */
long jbox_is_selected_in_view(t_object *box, t_object *view);
/* The width and height of the class's default patching_rect, the corner kept. */
t_max_err jbox_set_to_defaultsize(t_jbox *b, t_symbol *s, short argc, t_atom *argv);
/* Each component into 0..1 (a NaN to 0). */
void jgraphics_clip_rgba(t_jrgba *rgba);

/* Text fields (JBOX_TEXTFIELD: jbox_new makes one, jbox_free frees it): src/ui/text_fields.cpp.
 * A field answers the methods settext (const char *) and gettextptr (char **, long *: its own
 * text, valid until it changes). The key gesture types into it: the owner's keyfilter sees each
 * key first; return, tab and escape (when the field does not want them) end the editing and the
 * owner hears enter. Its text is drawn over the box's painting in the box's font. */
t_object *textfield_get_owner(t_object *tf);
t_max_err textfield_get_textcolor(t_object *tf, t_jrgba *prgba);
t_max_err textfield_set_textcolor(t_object *tf, t_jrgba *prgba);
t_max_err textfield_get_bgcolor(t_object *tf, t_jrgba *prgba);
t_max_err textfield_set_bgcolor(t_object *tf, t_jrgba *prgba);
t_max_err textfield_get_textmargins(t_object *tf, double *pleft, double *ptop, double *pright,
                                    double *pbottom);
t_max_err textfield_set_textmargins(t_object *tf, double left, double top, double right,
                                    double bottom);
char textfield_get_editonclick(t_object *tf);
t_max_err textfield_set_editonclick(t_object *tf, char c);
char textfield_get_selectallonedit(t_object *tf);
t_max_err textfield_set_selectallonedit(t_object *tf, char c);
char textfield_get_noactivate(t_object *tf);
t_max_err textfield_set_noactivate(t_object *tf, char c);
char textfield_get_readonly(t_object *tf);
t_max_err textfield_set_readonly(t_object *tf, char c);
char textfield_get_wordwrap(t_object *tf);
t_max_err textfield_set_wordwrap(t_object *tf, char c);
char textfield_get_useellipsis(t_object *tf);
t_max_err textfield_set_useellipsis(t_object *tf, char c);
char textfield_get_autoscroll(t_object *tf);
t_max_err textfield_set_autoscroll(t_object *tf, char c);
char textfield_get_wantsreturn(t_object *tf);
t_max_err textfield_set_wantsreturn(t_object *tf, char c);
char textfield_get_wantstab(t_object *tf);
t_max_err textfield_set_wantstab(t_object *tf, char c);
char textfield_get_underline(t_object *tf);
t_max_err textfield_set_underline(t_object *tf, char c);
char textfield_get_justification(t_object *tf);
t_max_err textfield_set_justification(t_object *tf, char c);
char textfield_get_autofixwidth(t_object *tf);
t_max_err textfield_set_autofixwidth(t_object *tf, char c);
t_max_err textfield_set_emptytext(t_object *tf, t_symbol *txt);
t_symbol *textfield_get_emptytext(t_object *tf);

#ifndef MAXHOST_TYPES_FROM_PLATFORM
#define TEXTFIELD_DEF_LEFTMARGIN (4)
#define TEXTFIELD_DEF_TOPMARGIN (3)
#define TEXTFIELD_DEF_RIGHTMARGIN (4)
#define TEXTFIELD_DEF_BOTTOMMARGIN (3)

typedef enum _jmouse_cursortype {
    JMOUSE_CURSOR_NONE,
    JMOUSE_CURSOR_ARROW,
    JMOUSE_CURSOR_WAIT,
    JMOUSE_CURSOR_IBEAM,
    JMOUSE_CURSOR_CROSSHAIR,
    JMOUSE_CURSOR_COPYING,
    JMOUSE_CURSOR_POINTINGHAND,
    JMOUSE_CURSOR_DRAGGINGHAND,
    JMOUSE_CURSOR_RESIZE_LEFTRIGHT,
    JMOUSE_CURSOR_RESIZE_UPDOWN,
    JMOUSE_CURSOR_RESIZE_FOURWAY,
    JMOUSE_CURSOR_RESIZE_TOPEDGE,
    JMOUSE_CURSOR_RESIZE_BOTTOMEDGE,
    JMOUSE_CURSOR_RESIZE_LEFTEDGE,
    JMOUSE_CURSOR_RESIZE_RIGHTEDGE,
    JMOUSE_CURSOR_RESIZE_TOPLEFTCORNER,
    JMOUSE_CURSOR_RESIZE_TOPRIGHTCORNER,
    JMOUSE_CURSOR_RESIZE_BOTTOMLEFTCORNER,
    JMOUSE_CURSOR_RESIZE_BOTTOMRIGHTCORNER
} t_jmouse_cursortype;
#endif /* MAXHOST_TYPES_FROM_PLATFORM */

/* The virtual keyboard, mouse and display: src/ui/input_state.cpp. The modifiers are those of
 * the script's last gesture (press, drag, release, wheel, key), the mouse is where its last
 * mouse gesture was; setting the position moves the virtual mouse and sends no event. */
t_modifiers jkeyboard_getcurrentmodifiers(void);
t_modifiers jkeyboard_getcurrentmodifiers_realtime(void);
void jmouse_getposition_global(int *x, int *y);
void jmouse_setposition_global(int x, int y);
void jmouse_setposition_view(t_object *patcherview, double cx, double cy);
void jmouse_setposition_box(t_object *patcherview, t_object *box, double bx, double by);
/* The box under the virtual mouse, else null. */
void *jmouse_getobject(void);
/* No cursor is shown: the type is kept (maxhost_mouse_cursor in maxhost/ui_view.h). */
void jmouse_setcursor(t_object *patcherview, t_object *box, t_jmouse_cursortype type);
/* No windows: null and 0. */
t_object *jwind_getactive(void);
long jwind_getcount(void);
t_object *jwind_getat(long index);
long jwind_canfullscreen(void);
/* One display of 1920 by 1080 pixels at 0 0, scale 1, its work area the whole of it. */
long jmonitor_getnumdisplays(void);
void jmonitor_getdisplayrect(long workarea, long displayindex, t_rect *rect);
void jmonitor_getdisplayrect_foralldisplays(long workarea, t_rect *rect);
void jmonitor_getdisplayrect_forpoint(long workarea, t_pt pt, t_rect *rect);
double jmonitor_getdisplayscalefactor(long displayindex);
double jmonitor_getdisplayscalefactor_forpoint(t_pt pt);
t_pt jmonitor_scale_pt(t_pt unscaled_pt);
t_pt jmonitor_unscale_pt(t_pt scaled_pt);
/* The family the host draws text in ("Arial" through pango), for all three weights. */
const char *systemfontname(void);
const char *systemfontname_bold(void);
const char *systemfontname_light(void);
t_symbol *systemfontsym(void);
/* The view whose rectangle holds the point of the display, else null: src/ui/patcher_views.cpp */
t_object *patcherview_findpatcherview(int x, int y);

/* A patcher's views: one headless view for each patcher that has boxes in view (the view of a
 * box that belongs to no patcher object is the host's own top view). */
t_object *jpatcher_get_firstview(t_object *p);
t_object *patcherview_get_nextview(t_object *pv);
/* The context a paint method draws into while the view paints; null outside painting. */
t_object *patcherview_get_jgraphics(t_object *pv);
t_max_err patcherview_set_jgraphics(t_object *pv, t_object *po);
t_object *patcherview_get_patcher(t_object *pv);
t_object *patcherview_get_topview(t_object *pv);
/* A view is visible and locked (as a patch runs), in patching mode at 100% unless set. */
char patcherview_get_visible(t_object *pv);
t_max_err patcherview_set_visible(t_object *pv, char c);
t_max_err patcherview_get_rect(t_object *pv, t_rect *pr);
t_max_err patcherview_set_rect(t_object *pv, t_rect *pr);
char patcherview_get_locked(t_object *p);
t_max_err patcherview_set_locked(t_object *p, char c);
char patcherview_get_presentation(t_object *pv);
t_max_err patcherview_set_presentation(t_object *p, char c);
double patcherview_get_zoomfactor(t_object *pv);
t_max_err patcherview_set_zoomfactor(t_object *pv, double d);
/* The screen is the view's canvas at its zoom, its top left corner at 0 0. */
void patcherview_canvas_to_screen(t_object *pv, double cx, double cy, long *sx, long *sy);
void patcherview_screen_to_canvas(t_object *pv, long sx, long sy, double *cx, double *cy);

END_USING_C_LINKAGE

#endif
