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
std::string format_float(double v);

// The symbol's text as it stands, or in double quotes when it is empty, holds white space, a
// control character, '"', '\' or "${", or would read back as a number. Inside the quotes
// '"' and '\' are escaped, a line feed, carriage return and tab written \n, \r and \t, any
// other control byte \xHH, and a '$' before '{' \$: the text is one line and reads back as
// the same symbol.
std::string format_symbol(const char *s);

// A name read from a file (a box id, a varname), which may hold NUL bytes: as format_symbol
// writes it when it holds none, else whole, in double quotes with format_symbol's escapes and
// each NUL as \x00, never cut at the first one.
std::string format_name(const std::string &name);

// A text as it stands (a console line, a box name), but for a line feed or carriage return
// written as \n or \r, so that one report stays one output line.
std::string console_text(const char *s);

// One atom; an object atom as "<object NAME>".
std::string format_atom(const t_atom &a, const ObjectNamer &namer);

// The atoms separated by single spaces.
std::string format_atoms(long ac, const t_atom *av, const ObjectNamer &namer);

// The same texts appended to `out`, so that a line is written into one string that keeps its
// storage from line to line: numbers through std::to_chars, plain symbols copied as they are.
void append_float(std::string &out, double v);
void append_symbol(std::string &out, const char *s);
void append_atom(std::string &out, const t_atom &a, const ObjectNamer &namer);
void append_atoms(std::string &out, long ac, const t_atom *av, const ObjectNamer &namer);

// The same texts written into a character buffer, for lines made in one pass without a
// string: write_float needs kFloatTextMax bytes of room. write_plain_symbol and
// write_plain_atom write a long, a float, or a symbol that needs no quotes, and answer the end
// of what they wrote; they answer nullptr, having written part of it at most, when the text
// does not fit before `end` or is written otherwise (a quoted symbol, an object atom...).
constexpr int kFloatTextMax = 32;
constexpr int kLongTextMax = 21;
char *write_float(char *p, double v);
char *write_plain_symbol(char *p, char *end, const char *s);
char *write_plain_atom(char *p, char *end, const t_atom &a);

} // namespace maxhost_tool

#endif
