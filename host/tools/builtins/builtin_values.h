// What the built-in number, list and state objects share: the selectors they answer,
// resolved once, the reading of numbers out of atoms, the typed slots of pack, pak and unpack,
// and the calls of the preset and pattr systems (the preset line, a value handed out).
#ifndef MAXHOST_TOOL_BUILTIN_VALUES_H
#define MAXHOST_TOOL_BUILTIN_VALUES_H

#include <vector>

#include "ext.h"
#include "ext_obex.h"
// Getters of these boxes hand their atoms out through maxhost_hand_out_atoms.
#include "maxhost/host.h"

namespace maxhost_tool {

// The selectors of the built-ins, each gensym'd once: messages are compared by pointer.
struct BuiltinSymbols {
    t_symbol *bang, *int_, *float_, *list, *symbol, *anything, *set, *empty, *preset, *getvalueof,
        *setvalueof, *send, *nth, *min, *max;
};
const BuiltinSymbols &builtinSymbols();

inline bool isNumberAtom(const t_atom &a) {
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}
// A number atom as a double; a symbol (or anything else) as 0, as Max's number inlets read it.
inline double numberOf(const t_atom &a) {
    return a.a_type == A_LONG    ? static_cast<double>(a.a_w.w_long)
           : a.a_type == A_FLOAT ? a.a_w.w_float
                                 : 0.0;
}
// A float truncated toward zero; beyond the range of a long, the nearest long (NaN: 0), so
// no conversion is undefined.
inline t_atom_long truncateLong(double f) {
    if (!(f == f))
        return 0;
    if (f >= 9223372036854775807.0)
        return static_cast<t_atom_long>(9223372036854775807LL);
    if (f <= -9223372036854775808.0)
        return static_cast<t_atom_long>(-9223372036854775807LL - 1);
    return static_cast<t_atom_long>(f);
}
// A number atom as a long, a float truncated toward zero; a symbol as 0.
inline t_atom_long longOf(const t_atom &a) {
    return a.a_type == A_LONG    ? a.a_w.w_long
           : a.a_type == A_FLOAT ? truncateLong(a.a_w.w_float)
                                 : 0;
}
// Whether a creation argument asks for float mode: a float (one written with a point).
inline bool isFloatArgument(long ac, const t_atom *av) {
    return ac > 0 && av[0].a_type == A_FLOAT;
}

// One typed slot of pack, pak or unpack, from its argument: "i"/"int" an int 0, "f"/"float"
// a float 0., "s"/"sym"/"symbol" an empty symbol, a number that number with its type, any
// other symbol a symbol slot holding it.
t_atom typedSlot(const t_atom &argument);
// The typed slots of pack, pak or unpack from their creation arguments, appended to slots: one
// per argument, two int slots when there is none. Throws std::bad_alloc as vectors do.
void appendTypedSlots(long ac, const t_atom *av, std::vector<t_atom> &slots);
// The int, float and list methods of a box that treats every number as one atom: each makes
// its number (a list its first atom) into the atom that Take handles.
template <typename Box, void (*Take)(Box *, const t_atom &)>
void takeLong(Box *x, t_atom_long n) {
    t_atom a;
    atom_setlong(&a, n);
    Take(x, a);
}
template <typename Box, void (*Take)(Box *, const t_atom &)>
void takeDouble(Box *x, double f) {
    t_atom a;
    atom_setfloat(&a, f);
    Take(x, a);
}
template <typename Box, void (*Take)(Box *, const t_atom &)>
void takeFirstAtom(Box *x, t_symbol *, long ac, t_atom *av) {
    if (ac > 0)
        Take(x, av[0]);
}

// The atom converted to the slot's type: an int slot truncates a float and reads a symbol as
// 0, a float slot widens an int, a symbol slot takes a symbol and reads a number as the
// empty symbol (as Max's pack does).
t_atom convertToSlot(const t_atom &slot, const t_atom &value);

// A message made into the atoms it carries: the value atoms of int, float, list and symbol,
// the selector first for any other (bang: none). At most `room` atoms are written to `out`;
// the count of atoms the message holds is returned.
long messageItems(t_symbol *s, long ac, const t_atom *av, t_atom *out, long room);

// A list of items sent out as the list objects send it: one symbol as "symbol S", one number
// as an int or a float, several items as a message box sends them (a first symbol is the
// selector). No items send nothing.
void sendItems(t_object *owner, void *outlet, long ac, const t_atom *av);

// Appends the preset line "OBJECT CLASS SELECTOR ATOMS..." to the store that "_preset" points
// at while a preset object stores; nothing when none does.
void presetLine(t_object *x, t_symbol *selector, long ac, const t_atom *av);

// attr_args_process for a box's arguments, whose count a short holds: past 32767 arguments,
// the first 32767 are read for "@name value" groups and the rest are said to be passed over.
void processAttributeArguments(void *x, long ac, t_atom *av);

} // namespace maxhost_tool

#endif
