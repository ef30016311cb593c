/*
 * Host interface: files dropped on a box. While a drag is over a box, the host asks it
 * acceptsdrag_locked (or acceptsdrag_unlocked, in an unlocked view) with the drag object; the
 * box looks at the drag's items and their role, and adds the messages a drop sends it. The
 * maxhost script command drop drives it (docs/maxhost-scripts.md).
 *
 * Left out, as the host has no file browser or new boxes made by a drop: jdrag_add (a message
 * that walks the items itself), jdrag_process_drop, jdrag_getobject, jdrag_createobject,
 * jdrag_createnewobj, jdrag_createmessage, jdrag_setboxlocation.
 */
#ifndef MAXHOST_EXT_DRAG_H
#define MAXHOST_EXT_DRAG_H

#include "ext_prefix.h"
#include "ext_mess.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
enum {
    JDRAG_MATCHFLAGS_ANY = 1 /* one item of the role is enough; by default every item must be */
};

/* A role a box takes (one per kind of file) and the message it is sent with. */
typedef struct _jdrag_inquiry {
    t_symbol *i_role;
    t_symbol *i_prepend;
} t_jdrag_inquiry;
#endif /* MAXHOST_TYPES_FROM_PLATFORM */

/* src/ui/box_drags.cpp */
/* The item's file path, in double quotes when quote is non-zero and with its spaces escaped
 * by backslashes when backslash is; memory of sysmem_newptr that the caller frees with
 * sysmem_freeptr. Null past the last item. */
char *jdrag_getitemstring(t_object *dg, long index, long quote, long backslash);
/* Where the item is dropped, in the box's coordinates. */
void jdrag_getlocation(t_object *dg, long index, double *xpos, double *ypos);
long jdrag_itemcount(t_object *dg);
/* The roles are audiofile, imagefile, moviefile, patcher, helpfile, textfile (by the file's
 * extension), and file, which every item has. */
long jdrag_matchdragrole(t_object *dx, t_symbol *role, long flags);
/* A drop sends msg to rcv once for each item, with the item's path as its argument; desc is
 * what a menu of several drop actions would show. */
void jdrag_add_iterated(t_object *dg, t_object *rcv, t_symbol *msg, const char *desc, void *arg);
void jdrag_object_add(t_object *dg, t_object *obj, t_symbol *msg);
void jdrag_box_add(t_object *dg, t_object *box, t_symbol *msg);

END_USING_C_LINKAGE

#endif
