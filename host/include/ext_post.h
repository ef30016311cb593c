/*
 * Host interface: lines for the system console rather than Max's (standard error here), and
 * the console's older calls.
 */
/* cpost, debug_printf: src/atoms/strings.cpp; ouchstring, postatom, poststring: src/system/console.cpp;
 * error_subscribe, error_unsubscribe: src/objects/error_subscribers.cpp */
#ifndef MAXHOST_EXT_POST_H
#define MAXHOST_EXT_POST_H

#include "ext_mess.h"

BEGIN_USING_C_LINKAGE

void cpost(C74_CONST char *fmt, ...) MAXHOST_FORMAT_PRINTF(1, 2);
/* To standard error as it is, no line added. */
void debug_printf(C74_CONST char *fmt, ...) MAXHOST_FORMAT_PRINTF(1, 2);
/* An alert in Max; an error line here, where no one could close a box. */
void ouchstring(C74_CONST char *s, ...) MAXHOST_FORMAT_PRINTF(1, 2);
/* One atom, and one text, as a console line each: the console here keeps whole lines, so what
 * Max would run on in one line is a line of its own. */
void postatom(t_atom *ap);
void poststring(const char *s);
/* From now on the object is sent "error" (its A_GIMME method) with the atoms of each error line,
 * through the low-priority queue, after the event that posted it. An error its own "error"
 * method posts is not sent round again. Freeing the object unsubscribes it. */
void error_subscribe(t_object *x);
void error_unsubscribe(t_object *x);

END_USING_C_LINKAGE

#endif
