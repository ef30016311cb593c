// Binbufs as text and text as atoms: binbuf_text and binbuf_addtext read it (semicolons,
// commas and $1..$9 becoming their pseudo-atoms), binbuf_totext writes it, readatom reads one
// atom at a time, atom_string and mayquote give one atom's or one word's text, binbuf_eval sends
// what a binbuf holds, and binbuf_read and binbuf_write keep it in a text file.
#include "vortadsp/ShortCount.h"
#include "data/binbuf_record.h"
#include "ext.h"
#include "ext_obex.h"
#include "ext_obex_util.h"
#include "ext_path.h"
#include "maxhost/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNumber(const std::string &w, bool &isLong, t_atom_long &l, double &f) {
    if (w.empty())
        return false;
    char *end = nullptr;
    const long long ll = std::strtoll(w.c_str(), &end, 10);
    if (end && *end == '\0') {
        isLong = true;
        l = static_cast<t_atom_long>(ll);
        return true;
    }
    const char c = w[0];
    if (!(c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')))
        return false; // "inf", "nan" stay symbols, as a box reads them
    f = std::strtod(w.c_str(), &end);
    if (end && *end == '\0') {
        isLong = false;
        return true;
    }
    return false;
}

// Reads the next atom of text[*pos .. end): a word, a quoted word, ';' or ','. The word's text
// (as it is read, escapes taken out) goes to word. False at the end of the text.
bool readOne(const char *text, long *pos, long end, t_atom &a, std::string &word) {
    long p = *pos;
    while (p < end && isSpace(text[p]))
        ++p;
    if (p >= end) {
        *pos = p;
        return false;
    }
    word.clear();
    if (text[p] == ';' || text[p] == ',') {
        word = text[p];
        a.a_type = text[p] == ';' ? A_SEMI : A_COMMA;
        a.a_w.w_long = 0;
        *pos = p + 1;
        return true;
    }
    bool quoted = false, escaped = false;
    if (text[p] == '"') {
        quoted = true;
        for (++p; p < end && text[p] != '"'; ++p) {
            if (text[p] == '\\' && p + 1 < end)
                ++p;
            word += text[p];
        }
        if (p < end)
            ++p; // the closing quote
    } else {
        for (; p < end && !isSpace(text[p]) && text[p] != ';' && text[p] != ','; ++p) {
            if (text[p] == '\\' && p + 1 < end) {
                ++p;
                escaped = true;
            }
            word += text[p];
        }
    }
    *pos = p;
    bool isLong = false;
    t_atom_long l = 0;
    double f = 0;
    if (!quoted && !escaped && word.size() == 2 && word[0] == '$' && word[1] >= '1' &&
        word[1] <= '9') {
        a.a_type = A_DOLLAR;
        a.a_w.w_long = word[1] - '0';
    } else if (!quoted && !escaped && isNumber(word, isLong, l, f)) {
        if (isLong)
            atom_setlong(&a, l);
        else
            atom_setfloat(&a, f);
    } else {
        atom_setsym(&a, gensym(word.c_str()));
    }
    return true;
}

// A symbol written so that reading it back gives the same symbol.
void appendSymbol(std::string &out, const char *s) {
    if (!s[0]) {
        out += "\"\"";
        return;
    }
    bool needsQuotes = false;
    for (const char *p = s; *p; ++p)
        if (isSpace(*p) || *p == '"')
            needsQuotes = true;
    bool t1, looksNumeric = false;
    t_atom_long l;
    double f;
    looksNumeric = isNumber(s, t1, l, f) || (s[0] == '$' && s[1] >= '1' && s[1] <= '9' && !s[2]);
    if (needsQuotes) {
        out += '"';
        for (const char *p = s; *p; ++p) {
            if (*p == '"' || *p == '\\')
                out += '\\';
            out += *p;
        }
        out += '"';
        return;
    }
    if (looksNumeric)
        out += '\\'; // "12" the symbol stays a symbol
    for (const char *p = s; *p; ++p) {
        if (*p == ';' || *p == ',' || *p == '\\')
            out += '\\';
        out += *p;
    }
}

void appendAtomText(std::string &out, const t_atom &a) {
    switch (a.a_type) {
    case A_LONG: out += std::to_string(static_cast<long long>(a.a_w.w_long)); break;
    case A_FLOAT: {
        char *text = nullptr;
        long size = 0;
        t_atom copy = a;
        if (atom_gettext(1, &copy, &size, &text, OBEX_UTIL_ATOM_GETTEXT_DEFAULT) == MAX_ERR_NONE &&
            text) {
            out += text;
            sysmem_freeptr(text);
        }
        break;
    }
    case A_SYM: appendSymbol(out, a.a_w.w_sym ? a.a_w.w_sym->s_name : ""); break;
    case A_SEMI: out += ';'; break;
    case A_COMMA: out += ','; break;
    case A_DOLLAR: out += '$' + std::to_string(static_cast<long long>(a.a_w.w_long)); break;
    default: break;
    }
}

// The binbuf's text: atoms with a space between them, none before ";" or ",", a line break
// after each ";".
std::string binbufText(const t_atom *av, long ac) {
    std::string out;
    for (long i = 0; i < ac; ++i) {
        const bool punct = av[i].a_type == A_SEMI || av[i].a_type == A_COMMA;
        if (i > 0 && !punct && !(av[i - 1].a_type == A_SEMI))
            out += ' ';
        appendAtomText(out, av[i]);
        if (av[i].a_type == A_SEMI && i + 1 < ac)
            out += '\n';
    }
    return out;
}

// Appends parsed atoms to x in runs binbuf_append's short count can take.
short appendParsed(t_binbuf *x, const char *text, long n) {
    try {
        std::vector<t_atom> atoms;
        long pos = 0;
        t_atom a;
        std::string word;
        while (readOne(text, &pos, n, a, word))
            atoms.push_back(a);
        for (std::size_t i = 0; i < atoms.size(); i += 16384) {
            const std::size_t count = atoms.size() - i < 16384 ? atoms.size() - i : 16384;
            short chunk = 0;
            if (vortadsp::FitsShortCount(count, chunk)) // always: chunks are 16384 atoms at most
                binbuf_append(x, nullptr, chunk, atoms.data() + i);
        }
    } catch (const std::bad_alloc &) {
        object_error(nullptr, "binbuf_text: out of memory, the text is not read");
        return 1;
    }
    return 0;
}

// One message of a binbuf: the selector is its first symbol, or int, float or list by what
// its atoms are, as a message box would send them.
void *sendMessage(t_object *to, std::vector<t_atom> &atoms) {
    if (!to || atoms.empty())
        return nullptr;
    short count = 0;
    if (!vortadsp::FitsShortCount(atoms.size(), count)) {
        object_error(nullptr, "binbuf_eval: a message of %ld atoms is too long to send",
                     static_cast<long>(atoms.size()));
        return nullptr;
    }
    if (atoms[0].a_type == A_SYM)
        return typedmess(to, atoms[0].a_w.w_sym,
                         static_cast<short>(count - 1), // fits, not a count cut
                         atoms.data() + 1);
    t_symbol *sel = gensym("list");
    if (atoms.size() == 1)
        sel = atoms[0].a_type == A_FLOAT ? gensym("float") : gensym("int");
    return typedmess(to, sel, count, atoms.data());
}

thread_local std::string oneAtomText; // atom_string's and mayquote's answer, until the next call

} // namespace

extern "C" {

short binbuf_text(t_binbuf *x, char **srcText, long n) {
    if (!maxhost::binbufRecord(x) || (n > 0 && (!srcText || !*srcText)))
        return 1;
    binbuf_set(x, nullptr, 0, nullptr);
    return n > 0 ? appendParsed(x, *srcText, n) : 0;
}

short binbuf_addtext(t_binbuf *x, char **text, long n) {
    if (!maxhost::binbufRecord(x) || (n > 0 && (!text || !*text)))
        return 1;
    return n > 0 ? appendParsed(x, *text, n) : 0;
}

// dstText is a handle the caller made; it is resized to the text and a zero after it, which
// *sizep does not count.
short binbuf_totext(t_binbuf *x, char **dstText, t_ptr_size *sizep) {
    long ac = 0;
    t_atom *av = nullptr;
    if (!dstText || maxhost_binbuf_getatoms(x, &ac, &av) != MAX_ERR_NONE)
        return 1;
    try {
        const std::string text = binbufText(av, ac);
        if (sysmem_resizehandle(dstText, static_cast<t_ptr_size>(text.size() + 1)) != MAX_ERR_NONE)
            return 1;
        std::memcpy(*dstText, text.c_str(), text.size() + 1);
        if (sizep)
            *sizep = static_cast<t_ptr_size>(text.size());
    } catch (const std::bad_alloc &) {
        return 1;
    }
    return 0;
}

// outstr gets the item's text (at most 255 characters and a zero, as the platform sizes it).
short readatom(char *outstr, char **text, long *n, long e, t_atom *ap) {
    if (!text || !*text || !n || !ap)
        return 0;
    try {
        std::string word;
        t_atom a;
        if (!readOne(*text, n, e, a, word))
            return 0;
        *ap = a;
        if (outstr) {
            std::strncpy(outstr, word.c_str(), 255);
            outstr[255] = '\0';
        }
    } catch (const std::bad_alloc &) {
        return 0;
    }
    return 1;
}

char *atom_string(t_atom *a) {
    try {
        oneAtomText.clear();
        if (a)
            appendAtomText(oneAtomText, *a);
    } catch (const std::bad_alloc &) {
        oneAtomText.clear();
    }
    return &oneAtomText[0];
}

// s itself when it reads back as the same symbol, else a copy quoted (or escaped) so it does.
char *mayquote(char *s) {
    if (!s)
        return s;
    try {
        oneAtomText.clear();
        appendSymbol(oneAtomText, s);
        if (oneAtomText == s)
            return s;
    } catch (const std::bad_alloc &) {
        return s;
    }
    return &oneAtomText[0];
}

// $1..$9 become av's atoms (0 where av has none); commas separate messages to the same
// receiver; after a semicolon the first symbol names the receiver (its s_thing), as it does in a
// message box. With no receiver given, the binbuf starts with one. Answers the last message's
// result.
void *binbuf_eval(t_binbuf *x, short ac, t_atom *av, void *to) {
    long count = 0;
    t_atom *atoms = nullptr;
    if (maxhost_binbuf_getatoms(x, &count, &atoms) != MAX_ERR_NONE)
        return nullptr;
    void *result = nullptr;
    try {
        const std::vector<t_atom> all(atoms, atoms + count); // what a message may change
        t_object *receiver = static_cast<t_object *>(to);
        bool wantReceiver = receiver == nullptr;
        std::vector<t_atom> message;
        for (long i = 0; i <= count; ++i) {
            const bool end = i == count;
            const t_atom *a = end ? nullptr : &all[static_cast<std::size_t>(i)];
            if (end || a->a_type == A_SEMI || a->a_type == A_COMMA) {
                if (!message.empty())
                    result = sendMessage(receiver, message);
                message.clear();
                if (!end && a->a_type == A_SEMI)
                    wantReceiver = true;
                continue;
            }
            t_atom v = *a;
            if (v.a_type == A_DOLLAR) {
                const long k = static_cast<long>(v.a_w.w_long);
                if (k >= 1 && k <= ac && av)
                    v = av[k - 1];
                else
                    atom_setlong(&v, 0);
            }
            if (wantReceiver) {
                wantReceiver = false;
                t_symbol *name = v.a_type == A_SYM ? v.a_w.w_sym : nullptr;
                receiver = name ? static_cast<t_object *>(name->s_thing) : nullptr;
                if (!receiver)
                    object_error(nullptr, "binbuf_eval: no object named %s",
                                 name ? name->s_name : "(not a symbol)");
                continue;
            }
            if (receiver)
                message.push_back(v);
        }
    } catch (const std::bad_alloc &) {
        object_error(nullptr, "binbuf_eval: out of memory, the rest is not sent");
    }
    return result;
}

// The binbuf's text in name of folder volume. The platform's old binary form is not read: a
// clear refusal rather than atoms made of bytes.
short binbuf_read(t_binbuf *x, const char *name, short volume, short binary) {
    if (binary) {
        object_error(nullptr, "binbuf_read: %s: the old binary form is not read, only text",
                     name ? name : "");
        return 1;
    }
    t_filehandle f = nullptr;
    if (!maxhost::binbufRecord(x) || path_opensysfile(name, volume, &f, PATH_READ_PERM) != 0)
        return 1;
    t_handle h = sysmem_newhandle(0);
    const t_max_err err =
        h ? sysfile_readtextfile(f, h, 0, TEXT_LB_UNIX) : t_max_err(MAX_ERR_OUT_OF_MEM);
    sysfile_close(f);
    short failed = 1;
    if (err == MAX_ERR_NONE)
        failed = binbuf_text(x, h, static_cast<long>(sysmem_handlesize(h)));
    if (h)
        sysmem_freehandle(h);
    return failed;
}

short binbuf_write(t_binbuf *x, char *fn, short vol, short binary) {
    if (binary) {
        object_error(nullptr, "binbuf_write: %s: the old binary form is not written, only text",
                     fn ? fn : "");
        return 1;
    }
    t_handle h = sysmem_newhandle(0);
    t_ptr_size size = 0;
    if (!h || binbuf_totext(x, h, &size) != 0) {
        if (h)
            sysmem_freehandle(h);
        return 1;
    }
    t_filehandle f = nullptr;
    short failed = 1;
    if (path_createsysfile(fn, vol, 0x54455854 /* TEXT */, &f) == 0) {
        t_ptr_size count = size;
        failed = sysfile_write(f, &count, *h) == MAX_ERR_NONE && count == size ? 0 : 1;
        if (sysfile_close(f) != MAX_ERR_NONE)
            failed = 1;
    }
    sysmem_freehandle(h);
    return failed;
}

} // extern "C"
