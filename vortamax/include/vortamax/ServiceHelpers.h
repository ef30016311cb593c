/*
 * Small pieces shared by the service messages and the class registrations: adding methods with
 * a report on refusal, the new-dictionary class flag, the dump outlet, the "version" handler
 * and the method documentation dictionary read by the XML reference page.
 *
 * The method documentation dictionary hangs on the class attribute "classdescription", as its
 * attribute-attribute "methods" (type "object"). Each entry is keyed by a message name, in the
 * order of documentation, and holds an atom array: the documentation text (a symbol), the long
 * 0, then one (description, type name) pair of symbols per documented argument.
 */
#ifndef VORTAMAX_SERVICEHELPERS_H
#define VORTAMAX_SERVICEHELPERS_H

#include "ext.h"
#include "ext_obex.h"

namespace vortamax {

/* Adds the class's assist function as "assist" (A_CANT). */
void AddAssistMethod(t_class *c, method assist);
/* Adds m as an A_GIMME method; posts "error when adding method %s" when the host refuses. */
void AddMethodGimme(t_class *c, method m, const char *name);
/* Asks the host to hand the creation function the box's saved dictionary. */
void AddClassFlagNewDictionary(t_class *c);

/* Creates the object's dump outlet and keeps it in the obex under "dumpout". Call it before
 * creating any other outlet, so that the dump outlet is the rightmost one. Needs
 * InitCommonSymbols() to have run. */
void AddDumpOutlet(t_object *x);
/* The object's dump outlet, or null after reporting "no dump outlet". */
void *getdumpoutlet(t_object *x);

/* Handler of "version": posts the label of the "externalversion" attribute. */
void postversion(t_object *x);

/* Documents a message in the class's method documentation dictionary. Does nothing when the
 * class has no "classdescription" attribute. */
void class_doc_method(t_class *c, const char *name, const char *text);
/* Adds one documented argument to a message already documented; does nothing otherwise. */
void class_doc_method_arg(t_class *c, const char *name, const char *description, const char *type);

} // namespace vortamax

#endif
