/*
 * What libmaxhost offers the program that embeds it for UI boxes: painting a box into a
 * context (a picture), and the mouse, wheel and key gestures a user would make on it, each
 * delivered as the platform's event methods in the box's headless view.
 */
#ifndef MAXHOST_UI_VIEW_H
#define MAXHOST_UI_VIEW_H

#include "ext.h"
#include "jgraphics.h"

#ifdef __cplusplus
extern "C" {
#endif

/* painting: src/ui/box_painting.cpp */
/* 1 when the object is a UI box (jbox_new made its header). */
int maxhost_is_ui_box(t_object *box);
/* A context on a cairo surface (cairo_surface_t *) of the embedder's: jgraphics_destroy frees
 * it, the surface keeping the drawing. Null when memory runs out. */
t_jgraphics *maxhost_jgraphics_on_cairo(void *cairo_surface);
/* Paints the box with its own paint method into g, its top left corner at x y and clipped to
 * its rectangle in its view (the view's context is g meanwhile). MAX_ERR_GENERIC when it is no
 * UI box or has no paint method. */
t_max_err maxhost_paint_box(t_object *box, t_jgraphics *g, double x, double y);
/* Times each UI box has asked to be redrawn (jbox_redraw): 0 for another object. */
long maxhost_box_redraws(t_object *box);

/* gestures: src/ui/box_events.cpp */
typedef enum {
    MAXHOST_GESTURE_PRESS,   /* mouseenter if the mouse was elsewhere, mousedown */
    MAXHOST_GESTURE_DRAG,    /* mousedrag (mousedragdelta for JBOX_MOUSEDRAGDELTA boxes) */
    MAXHOST_GESTURE_RELEASE, /* mouseup, then mouseleave if the point is outside the box */
    MAXHOST_GESTURE_MOVE,    /* mouseenter or mouseleave as the point enters or leaves, else
                                mousemove */
    MAXHOST_GESTURE_LEAVE    /* mouseleave if the mouse was over the box */
} maxhost_gesture;
/* Points are in the box's own coordinates (0 0 its top left corner). Answers MAX_ERR_NONE, or
 * MAX_ERR_GENERIC with *problem (if given) saying why nothing was sent: no UI box, a drag or
 * release with no press on the box, a press on a box that ignores clicks. */
t_max_err maxhost_box_gesture(t_object *box, maxhost_gesture gesture, double x, double y,
                              long modifiers, const char **problem);
/* mousewheel at the point with the wheel's steps. */
t_max_err maxhost_box_wheel(t_object *box, double x, double y, long modifiers, double dx, double dy,
                            const char **problem);
/* Gives the box the key focus (focusgained; focuslost to the box that had it), then key and
 * keyup with the key code, modifiers and the character typed (0 for none). */
t_max_err maxhost_box_key(t_object *box, long keycode, long modifiers, long textcharacter,
                          const char **problem);

/* The cursor type jmouse_setcursor last chose (JMOUSE_CURSOR_ARROW before any):
 * src/ui/input_state.cpp */
int maxhost_mouse_cursor(void);

/* pop-up menus: src/ui/popup_menus.cpp */
/* Told what each pop-up menu offers as it pops up: its items' texts (an item without text by
 * its id, a submenu's items as "Sub > Item") joined by " | ". */
typedef void (*maxhost_menu_fn)(void *ctx, const char *items);
void maxhost_set_menu_sink(maxhost_menu_fn fn, void *ctx);
/* The pick of a later pop-up menu: an item's text, "Sub > Item", or its id as a number; NULL
 * dismisses it. Answers are used in order; a menu with none queued is dismissed (0). */
void maxhost_queue_menu_answer(const char *item);
void maxhost_clear_menu_answers(void);

/* drops: src/ui/box_drags.cpp */
/* Drops the file at x y of the box: asks acceptsdrag_locked (acceptsdrag_unlocked in an
 * unlocked view) and sends the first action the box added (the second when `alternate`, as
 * with the alt key) with the file's path. MAX_ERR_GENERIC with *problem when the box does not
 * take it. */
t_max_err maxhost_box_drop(t_object *box, const char *path, double x, double y, int alternate,
                           const char **problem);

#ifdef __cplusplus
}
#endif

#endif
