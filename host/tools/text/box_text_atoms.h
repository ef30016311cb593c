// The text of a box in a patcher file read as Max reads it into atoms: white space separates,
// a comma or a semicolon is an atom of its own even when written against a word, double quotes
// make one symbol of what they hold, and a backslash takes the next character as it is.
#ifndef MAXHOST_TOOL_BOX_TEXT_ATOMS_H
#define MAXHOST_TOOL_BOX_TEXT_ATOMS_H

#include <string>
#include <vector>

#include "ext.h"
#include "text/script_words.h"

namespace maxhost_tool {

// The words of the text; a quoted or escaped word is marked quoted, so it stays a symbol.
// Answers false, with error set, for an unclosed quote.
bool boxTextWords(const std::string &text, std::vector<Word> &words, std::string &error);

// The atoms of the text, numbers read as a script reads them. Commas and semicolons become the
// symbols "," and ";", which the message box takes as separators; an escaped one ("\,") is
// not told apart from a bare one. Answers false, with error set, for an unclosed quote or a
// number out of range.
bool boxTextAtoms(const std::string &text, std::vector<t_atom> &atoms, std::string &error);

} // namespace maxhost_tool

#endif
