/*
 * Host interface: the style attributes of UI boxes. A class names the attributes a style may
 * set (class_attr_setstyle, class_attr_stylemap), the ones that are fills, and second names
 * for old patches (class_attr_style_alias). Headless there is no style library and no
 * gradient editor: a fill is the plain colour its attribute holds.
 */
#ifndef MAXHOST_EXT_BOXSTYLE_H
#define MAXHOST_EXT_BOXSTYLE_H

#include "ext_prefix.h"
#include "ext_mess.h"
#include "jgraphics.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
/* class_attr_setfill: the fill's attributes are saved with the box. */
#define FILL_ATTR_SAVE 1

/* A colour attribute a style may set: four doubles, repainting, labelled. */
#define CLASS_ATTR_STYLE_RGBA_NOSAVE(c, attrname, flags, structname, structmember, label)          \
    {                                                                                              \
        CLASS_ATTR_DOUBLE_ARRAY(c, attrname, flags, structname, structmember, 4);                  \
        CLASS_ATTR_ACCESSORS(c, attrname, NULL, jgraphics_attr_setrgba);                           \
        CLASS_ATTR_PAINT(c, attrname, 0);                                                          \
        CLASS_ATTR_STYLE_LABEL(c, attrname, 0, "rgba", label);                                     \
        class_attr_setstyle(c, attrname);                                                          \
    }
#define CLASS_ATTR_STYLE_RGBA(c, attrname, flags, structname, structmember, label)                 \
    {                                                                                              \
        CLASS_ATTR_STYLE_RGBA_NOSAVE(c, attrname, flags, structname, structmember, label)          \
        CLASS_ATTR_SAVE(c, attrname, 0);                                                           \
    }
#define CLASS_ATTR_STYLE_RGBA_PREVIEW(c, attrname, flags, structname, structmember, label,         \
                                      previewtype)                                                 \
    {                                                                                              \
        CLASS_ATTR_STYLE_RGBA(c, attrname, flags, structname, structmember, label);                \
        CLASS_ATTR_ATTR_PARSE(c, attrname, "preview", USESYM(symbol), 0, previewtype);             \
    }
#define CLASS_ATTR_STYLE_ALIAS_NOSAVE(c, attrname, aliasname)                                      \
    {                                                                                              \
        class_attr_style_alias(c, attrname, aliasname, false);                                     \
        CLASS_ATTR_INVISIBLE(c, aliasname, 0);                                                     \
        CLASS_ATTR_PAINT(c, aliasname, 0);                                                         \
    }
#define CLASS_ATTR_STYLE_ALIAS_COMPATIBILITY(c, attrname, aliasname)                               \
    {                                                                                              \
        class_attr_style_alias(c, attrname, aliasname, false);                                     \
        CLASS_ATTR_INVISIBLE(c, aliasname, 0);                                                     \
        CLASS_ATTR_SAVE(c, aliasname, 0);                                                          \
        CLASS_ATTR_PAINT(c, aliasname, 0);                                                         \
    }
#define CLASS_ATTR_STYLE_ALIAS_RGBA_LEGACY(c, attrname, aliasname)                                 \
    {                                                                                              \
        class_attr_style_alias(c, attrname, aliasname, false);                                     \
        CLASS_ATTR_INVISIBLE(c, aliasname, 0);                                                     \
        CLASS_ATTR_PAINT(c, aliasname, 0);                                                         \
        CLASS_ATTR_ACCESSORS(c, aliasname, NULL, jgraphics_attr_setrgb_alias);                     \
    }
#endif /* MAXHOST_TYPES_FROM_PLATFORM */

/* src/graphics/box_styles.cpp */
/* The attribute is one a style sets (its style name its own). */
void class_attr_setstyle(t_class *c, const char *s);
/* aliasname becomes a second name of the attribute `name` (the same value); legacy is 0. */
void class_attr_style_alias(t_class *c, const char *name, const char *aliasname, long legacy);
void class_attr_setfill(t_class *c, const char *name, long flags);
/* Fills the rectangle with the attribute's colour. */
void jgraphics_attr_fillrect(t_object *b, t_jgraphics *g, t_symbol *attrname, t_rect *area);
/* Makes the attribute's colour the context's source and answers it as a pattern, which the
 * caller destroys (jgraphics_pattern_destroy). */
t_jpattern *jgraphics_attr_setfill(t_object *b, t_jgraphics *g, t_symbol *attrname, t_rect *area);
/* The fill's colour at pos (0 to 1): the attribute's colour wherever pos is. */
void object_attr_getfillcolor_atposition(t_object *b, const char *attrname, double pos, t_jrgba *c);
/* Whether the class made the attribute a fill (class_attr_setfill). */
long object_attr_getfill(t_object *obj, t_symbol *attrname);
/* Sets a part of a fill: "color" (or "color1") sets its colour; a gradient's other parts are
 * refused with a console error, as fills have no gradient here. */
void object_style_setfillattribute(t_object *x, t_symbol *fillattr, t_symbol *entry, long argc,
                                   t_atom *argv);
/* The attribute is set by a style's attribute of another name, mapname. */
void class_attr_stylemap(t_class *c, const char *attrname, const char *mapname);
/* The attribute that a style's mapname sets, and the style name of an attribute; null when
 * there is none. */
t_symbol *object_attr_attrname_forstylemap(t_object *x, t_symbol *mapname);
t_symbol *object_attr_stylemapname(t_object *x, t_symbol *attrname);
/* The menu of named styles: src/ui/named_menus.cpp. With no style library it offers "none"
 * (id 1) and the current style (id 2) when there is one; handlemenu as dynamiccolor_handlemenu
 * (ext_dynamiccolor.h). */
t_jpopupmenu *style_getmenu(t_object *context, t_symbol *current, long mask, long *selecteditem,
                            long *headercount);
void style_handlemenu(t_object *context, long itemindex, t_symbol **current);

END_USING_C_LINKAGE

#endif
