// Atoms as a script sees them and script values as atoms: numbers, strings and arrays, the
// way outlet(), messnamed() and Dict read and give them.
#ifndef MAXHOST_TOOL_JS_VALUES_H
#define MAXHOST_TOOL_JS_VALUES_H

#include <limits>
#include <vector>

#include "duktape.h"
#include "ext.h"

namespace maxhost_tool {

// Pushes one atom: a number (int or float) or a string.
void pushAtom(duk_context *ctx, const t_atom &a);
// Pushes an array of the atoms.
void pushAtomArray(duk_context *ctx, long ac, const t_atom *av);

// A script's number as an atom: whole and within range an int, else a float.
t_atom numberAtom(double v);

// Appends the value at idx as atoms: a number whole and within range an int, else a float; a
// string a symbol; true and false 1 and 0; an array its items (one level: an array inside an
// array becomes its text); a Dict "dictionary NAME"'s two atoms; null and undefined nothing;
// any other object its text.
void appendAtoms(duk_context *ctx, duk_idx_t idx, std::vector<t_atom> &out);

// Appends the values of the stack from `from` to the top.
void appendArgumentAtoms(duk_context *ctx, duk_idx_t from, std::vector<t_atom> &out);

// A message as Max makes one from atoms: one number an int or float message, a symbol first
// the message of that selector, else a list. Empty atoms give "bang". The selector and the
// remaining atoms are returned through the arguments.
t_symbol *messageOf(const std::vector<t_atom> &atoms, long &ac, const t_atom *&av);

// The largest whole number wholeNumberAt gives: exact in a double, far past any count or index,
// and small enough that two of them add up without overflowing a long (also a 32-bit one).
constexpr long kJsWholeNumberLimit = std::numeric_limits<long>::max() / 4 < (1LL << 53)
                                         ? std::numeric_limits<long>::max() / 4
                                         : static_cast<long>(1LL << 53);

// The value at idx as a whole number for a count, index or position: as JavaScript's own
// ToInteger, NaN is 0 and fractions are cut toward zero, and past +-kJsWholeNumberLimit it is
// held at the limit (never a conversion out of range, never a sum that overflows), so a count
// of 1e300 is met by the caller's range check instead of wrapping round.
long wholeNumberAt(duk_context *ctx, duk_idx_t idx);

} // namespace maxhost_tool

#endif
