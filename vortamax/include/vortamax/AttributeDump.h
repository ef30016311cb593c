/*
 * "dump" and "postattributes": an object's attribute values sent out of its dump outlet or
 * posted to the console, for one named attribute or for all its storable attributes.
 *
 * The dump of all attributes is one list (no selector) of groups: name, value atoms (floats at
 * single precision), ",". The dump of one attribute is one message named after the attribute,
 * with its value atoms exactly as the host gives them.
 */
#ifndef VORTAMAX_ATTRIBUTEDUMP_H
#define VORTAMAX_ATTRIBUTEDUMP_H

#include "ext.h"
#include "ext_obex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vortamax {

/* The most atoms one message leaving an outlet carries (the host's counts are signed 16-bit). */
constexpr long kMaxAtomsPerMessage = 32767;

/* Handler of "dump" (A_GIMME): no argument dumps all storable attributes; a first symbol dumps
 * that attribute (further atoms are ignored); anything else is refused. */
void dump(t_object *x, t_symbol *s, long argc, t_atom *argv);
/* Handler of "postattributes" (A_GIMME): no argument posts all storable attributes; exactly
 * one symbol posts that attribute; anything else is refused. */
void postattributes(t_object *x, t_symbol *s, long argc, t_atom *argv);

/* Sends one attribute's value, whether or not it is storable. */
void DumpAttribute(t_object *x, const char *attributeName, void *outlet);
void DumpAttribute(t_object *x, t_symbol *attributeName, void *outlet);
/* Sends the named attributes as one list; an attribute without a value adds nothing. */
void DumpAListOfAttributes(t_object *x, void *outlet, const std::vector<std::string> &names);
void DumpAllAttributes(t_object *x, void *outlet);

/* Posts "name : values" on the object. */
void PostValueOfAttribute(t_object *x, const char *attributeName);
/* Posts "found %d attributes", then each storable attribute. */
void PostValueOfAllAttributes(t_object *x);

/* The sum of the current atom counts of the named attributes. */
uint32_t GetNumberOfAtomsToStoreTheseAttributes(t_object *x, const std::vector<std::string> &names);

} // namespace vortamax

#endif
