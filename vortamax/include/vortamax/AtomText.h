/*
 * Atoms rendered as one line of text, for console reports.
 */
#ifndef VORTAMAX_ATOMTEXT_H
#define VORTAMAX_ATOMTEXT_H

#include "ext.h"

#include <string>

namespace vortamax {

// Replaces `text` with the atoms in order, each followed by one space: a symbol by its name, an
// integer in decimal, a float at single precision with "%f" and its trailing zeros removed
// (2.0 -> "2."). Atoms of any other type are left out, space included. No atoms (argc 0 or argv
// null) gives the empty text.
void atomarray2string(unsigned long argc, t_atom *argv, std::string &text);

// A copy of `text` without its trailing '0' characters ("100" -> "1", "2.000000" -> "2.").
// A null text gives the empty text.
std::string removeTrailingZeros(const char *text);

// The value in decimal ("-42").
std::string long2string(long value);

} // namespace vortamax

#endif
