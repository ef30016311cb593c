/*
 * Host interface: dynamic colours. A colour attribute may follow a named colour of the
 * platform's colour scheme instead of holding a colour of its own (its "regular" colour). The
 * host has no colour scheme: a named colour shows the attribute's regular colour, and the first
 * use of each name says so on the console.
 */
#ifndef MAXHOST_EXT_DYNAMICCOLOR_H
#define MAXHOST_EXT_DYNAMICCOLOR_H

#include "jgraphics.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef enum {
    DYNAMICCOLOR_FLAGS_NONE = 0x0000,
    DYNAMICCOLOR_FLAGS_LIVE = 0x0001 /* linked only where the box runs in Live */
} t_dynamiccolor_flags;

/* The attribute may follow a named colour, color_parsestring by default. */
#define CLASS_ATTR_DYNAMICCOLOR_FLAGS(c, name, flags, semflags, color_parsestring)                 \
    class_attr_addattr_parse(c, name, "dynamiccolor_default", gensym("symbol"), flags,             \
                             color_parsestring);                                                   \
    class_attr_dynamiccolor_init(c, gensym(name), semflags);
#define CLASS_ATTR_DYNAMICCOLOR(c, name, flags, color_parsestring)                                 \
    CLASS_ATTR_DYNAMICCOLOR_FLAGS(c, name, flags, DYNAMICCOLOR_FLAGS_NONE, color_parsestring);
#endif /* MAXHOST_TYPES_FROM_PLATFORM */

/* src/graphics/dynamic_colours.cpp */
t_bool object_attr_dynamiccolor_supported(t_object *x, t_symbol *attrname);
/* For a setter: a symbol as the value names the colour to follow (true, the colour set up);
 * numbers are a regular colour (false, for the setter to store). */
t_bool object_attr_dynamiccolor_setsym_setup(t_object *x, t_symbol *attrname, long ac, t_atom *av);
t_symbol *object_attr_dynamiccolor_getname(t_object *x, t_symbol *attrname);
t_max_err object_attr_dynamiccolor_setname(t_object *x, t_symbol *attrname, t_symbol *colorname);
t_bool object_attr_dynamiccolor_geton(t_object *x, t_symbol *attrname);
t_max_err object_attr_dynamiccolor_seton(t_object *x, t_symbol *attrname, t_bool on);
/* The attribute's own colour, as four atoms in memory of sysmem_newptr (the caller frees it). */
t_max_err object_attr_dynamiccolor_getregular(t_object *x, t_symbol *attrname, long *argc,
                                              t_atom **argv);
t_max_err object_attr_dynamiccolor_setregular(t_object *x, t_symbol *attrname, long argc,
                                              t_atom *argv);
t_jrgba object_attr_dynamiccolor_getregularrgba(t_object *x, t_symbol *attrname);
t_max_err object_attr_dynamiccolor_setregularrgba(t_object *x, t_symbol *attrname, t_jrgba *color);
/* The name a person reads: the colour's name itself, the host having no scheme to name it. */
t_symbol *object_attr_dynamiccolor_gethumanname(t_object *x, t_symbol *attrname);
/* Puts the colour the attribute shows into it: its regular colour (there is no scheme). */
void object_attr_dynamiccolor_apply(t_object *x, t_symbol *attrname);
/* The menu of named colours: src/ui/named_menus.cpp. It offers "none" (id 1), then the names
 * the host's objects follow, sorted, the current one checked (*selecteditem its id,
 * *headercount 0; mask and filtered choose among a colour scheme the host does not have).
 * handlemenu takes the id the menu's popup answered and sets *current to that name (the empty
 * symbol for "none"); 0 leaves it. */
t_jpopupmenu *dynamiccolor_getmenu(t_object *context, t_symbol *current, long mask,
                                   long *selecteditem, long *headercount, t_bool filtered);
void dynamiccolor_handlemenu(t_object *context, long itemindex, t_symbol **current,
                             t_bool filtered);
t_max_err class_attr_dynamiccolor_init(t_class *c, t_symbol *name, t_dynamiccolor_flags flags);

END_USING_C_LINKAGE

#endif
