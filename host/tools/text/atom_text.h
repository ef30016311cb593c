// Atoms written as script text, so that every atom in an output line reads back as the same
// atom: longs in decimal, floats as the shortest text that reads back as the same double,
// symbols quoted when they would not read back as themselves.
#ifndef MAXHOST_TOOL_ATOM_TEXT_H
#define MAXHOST_TOOL_ATOM_TEXT_H

#include <functional>
#include <string>

#include "ext.h"

namespace maxhost_tool {

// The name an object atom is written with (the box name, or the class name).
using ObjectNamer = std::function<std::string(t_object *)>;

// The shortest decimal text that reads back as v, with a '.' added when it has neither '.' nor
// an exponent: "0.", "2.5", "250.", "0.10000000149011612", "1e+20", "inf", "-inf", "nan".
std::string formatFloat(double v);

// The symbol's text as it stands, or in double quotes when it is empty, holds white space, a
// control character, '"', '\' or "${", or would read back as a number. Inside the quotes
// '"' and '\' are escaped, a line feed, carriage return and tab written \n, \r and \t, any
// other control byte \xHH, and a '$' before '{' \$: the text is one line and reads back as
// the same symbol.
std::string formatSymbol(const char *s);

// A name read from a file (a box id, a varname), which may hold NUL bytes: as formatSymbol
// writes it when it holds none, else whole, in double quotes with formatSymbol's escapes and
// each NUL as \x00, never cut at the first one.
std::string formatName(const std::string &name);

// A text as it stands (a console line, a box name, a report on standard error), but for a line
// feed or carriage return written as \n or \r, so that one report stays one output line, and
// any other control byte but a tab as \xHH (the escapes of script words), so that none acts on
// a terminal.
std::string consoleText(const char *s);

// One atom; an object atom as "<object NAME>".
std::string formatAtom(const t_atom &a, const ObjectNamer &namer);

// The atoms separated by single spaces.
std::string formatAtoms(long ac, const t_atom *av, const ObjectNamer &namer);

// The same texts appended to `out`, so that a line is written into one string that keeps its
// storage from line to line: numbers through std::to_chars, plain symbols copied as they are.
void appendFloat(std::string &out, double v);
void appendSymbol(std::string &out, const char *s);
void appendAtom(std::string &out, const t_atom &a, const ObjectNamer &namer);
void appendAtoms(std::string &out, long ac, const t_atom *av, const ObjectNamer &namer);

// The same texts written into a character buffer, for lines made in one pass without a
// string: writeFloat needs kFloatTextMax bytes of room. writePlainSymbol and
// writePlainAtom write a long, a float, or a symbol that needs no quotes, and answer the end
// of what they wrote; they answer nullptr, having written part of it at most, when the text
// does not fit before `end` or is written otherwise (a quoted symbol, an object atom...).
constexpr int kFloatTextMax = 32;
constexpr int kLongTextMax = 21;
char *writeFloat(char *p, double v);
char *writePlainSymbol(char *p, char *end, const char *s);
char *writePlainAtom(char *p, char *end, const t_atom &a);

} // namespace maxhost_tool

#endif
