/*
 * Splits a box's text into words in one pass over its characters, then turns each word into an
 * atom. boxTextWords gathers characters into one pending word, and its finish step files that word
 * and starts a fresh one. boxTextAtoms runs it first, then has readWord settle whether each word
 * becomes a long, a float or a symbol.
 */
#include "text/box_text_atoms.h"

#include <cctype>

namespace maxhost_tool {

bool boxTextWords(const std::string &text, std::vector<Word> &words, std::string &error) {
    words.clear();
    Word word;
    bool in_word = false;
    bool in_quote = false;
    std::size_t quote_start = 0;
    // Does nothing between words, so a run of white space yields no empty words.
    auto finish = [&](std::size_t end) {
        if (in_word) {
            word.end = end;
            words.push_back(word);
        }
        word = Word();
        in_word = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!in_word && !in_quote) {
            word.begin = i;
        }
        // Tested before the quote state, so \" inside quotes does not close them; a backslash that
        // ends the text is kept as a character.
        if (c == '\\' && i + 1 < text.size()) {
            word.text += text[++i];
            word.quoted = true; // an escaped character is never read as a number
            in_word = true;
        } else if (in_quote) {
            if (c == '"')
                in_quote = false;
            else
                word.text += c;
        } else if (c == '"') {
            in_quote = true;
            quote_start = i;
            word.quoted = true;
            // Set at the opening quote, so "" still makes an empty word, and ab"c d" makes one
            // word.
            in_word = true;
        } else if (c == ',' || c == ';') {
            finish(i);
            word.begin = i;
            word.text = c;
            in_word = true;
            finish(i + 1);
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            finish(i);
        } else {
            word.text += c;
            in_word = true;
        }
    }
    if (in_quote) {
        error = "unclosed quote at column " + std::to_string(quote_start + 1);
        return false;
    }
    finish(text.size());
    return true;
}

bool boxTextAtoms(const std::string &text, std::vector<t_atom> &atoms, std::string &error) {
    std::vector<Word> words;
    if (!boxTextWords(text, words, error))
        return false;
    atoms.clear();
    for (const Word &w : words) {
        WordValue v;
        if (!readWord(w, v, error))
            return false;
        t_atom a;
        if (v.kind == WordValue::Kind::Long)
            atom_setlong(&a, static_cast<t_atom_long>(v.long_value));
        else if (v.kind == WordValue::Kind::Float)
            atom_setfloat(&a, v.float_value);
        else
            atom_setsym(&a, gensym(w.text.c_str()));
        atoms.push_back(a);
    }
    return true;
}

} // namespace maxhost_tool
