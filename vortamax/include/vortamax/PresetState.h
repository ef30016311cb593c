/*
 * State for the host's pattr system ("getvalueof", "setvalueof") and preset object ("preset",
 * "recallpreset").
 *
 * Both use the state list: the current values of the object's storable attributes, in their
 * alphabetical order, laid end to end (no names, counts or separators; floats at single
 * precision). Values are given back by position alone, each attribute taking as many atoms as
 * it holds at the moment it is set.
 *
 * The preset line is: the object, its class name, "recallpreset", then the state list.
 */
#ifndef VORTAMAX_PRESETSTATE_H
#define VORTAMAX_PRESETSTATE_H

#include "ext.h"
#include "ext_obex.h"

namespace vortamax {

/* The most atoms of one preset line (binbuf_insert takes a signed 16-bit count), header included. */
constexpr long kMaxAtomsPerPresetLine = 32767;

/* Handler of "getvalueof" (A_CANT): hands out the state list. When *ac is 0 or *av null, a new
 * array is allocated, which the caller releases with sysmem_freeptr; otherwise the caller's
 * array is filled up to *ac atoms. *ac becomes the number of atoms stored. Answers 0. */
t_max_err vortamax_getvalueof(t_object *x, long *ac, t_atom **av);
/* Handler of "setvalueof" (A_CANT): restores a state list of exactly the current length.
 * Answers 0. */
t_max_err vortamax_setvalueof(t_object *x, long ac, t_atom *av);
/* Handler of "preset": appends the preset line to the store bound to "_preset", if any. */
void vortamax_preset(t_object *x);
/* Handler of "recallpreset" (A_GIMME): vortamax_setvalueof with the atoms. */
void vortamax_recallpreset(t_object *x, t_symbol *s, long ac, t_atom *av);

} // namespace vortamax

#endif
