// Binbufs filled and read a message at a time: binbuf_vinsert, binbuf_set, binbuf_getatom.
#include "data/binbuf_record.h"
#include "maxhost/host.h"

#include <cstdarg>
#include <new>

namespace {

// Splits atoms at their A_SEMI atoms into lines, the form the record keeps; atoms after the
// last semicolon make a line of their own, so nothing given is dropped.
bool splitIntoLines(short argc, const t_atom *argv, std::vector<std::vector<t_atom>> &lines) {
    try {
        std::vector<t_atom> line;
        for (short i = 0; i < argc; ++i) {
            if (argv[i].a_type == A_SEMI) {
                if (!line.empty())
                    lines.push_back(std::move(line));
                line.clear();
            } else {
                line.push_back(argv[i]);
            }
        }
        if (!line.empty())
            lines.push_back(std::move(line));
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

} // namespace

extern "C" {

// The letters read the arguments: s a t_symbol *, l a long, f a double (a float passed
// through "..." arrives as a double). The platform allows 16 items; the format says how many
// arguments there are, so a longer one is read whole rather than cut. An unknown letter
// inserts nothing and says so: a message with a hole would be a silent loss.
void binbuf_vinsert(void *x, char *fmt, ...) {
    if (!maxhost::binbufRecord(x) || !fmt)
        return;
    std::vector<t_atom> atoms;
    va_list args;
    va_start(args, fmt);
    bool ok = true;
    for (const char *c = fmt; *c && ok; ++c) {
        t_atom a{};
        switch (*c) {
        case 's': atom_setsym(&a, va_arg(args, t_symbol *)); break;
        case 'l': atom_setlong(&a, static_cast<t_atom_long>(va_arg(args, long))); break;
        case 'f': atom_setfloat(&a, va_arg(args, double)); break;
        default:
            object_error(static_cast<t_object *>(x),
                         "binbuf_vinsert: unknown letter '%c' in \"%s\", nothing inserted", *c,
                         fmt);
            ok = false;
            continue;
        }
        try {
            atoms.push_back(a);
        } catch (const std::bad_alloc &) {
            object_error(static_cast<t_object *>(x), "binbuf_vinsert: out of memory, "
                                                     "nothing inserted");
            ok = false;
        }
    }
    va_end(args);
    if (ok && !atoms.empty())
        binbuf_insert(x, nullptr, static_cast<short>(atoms.size()), atoms.data());
}

// The old contents go; A_SEMI atoms among the new ones end lines, as in binbuf_getatoms'
// flat form. Out of memory, the old contents stay and the console says so.
void binbuf_set(t_binbuf *x, t_symbol *, short argc, t_atom *argv) {
    maxhost::BinbufRecord *record = maxhost::binbufRecord(x);
    if (!record)
        return;
    std::vector<std::vector<t_atom>> lines;
    if (argc > 0 && argv && !splitIntoLines(argc, argv, lines)) {
        object_error(static_cast<t_object *>(x),
                     "binbuf_set: out of memory, the binbuf keeps its contents");
        return;
    }
    record->lines.swap(lines);
    record->flatValid = false;
}

// Walks the flat form (each line followed by an A_SEMI atom). The host keeps whole atoms, not
// separate arrays of types and data, so both offsets count atoms and move together; *p1 is the
// one read.
short binbuf_getatom(t_binbuf *x, long *p1, long *p2, t_atom *ap) {
    long ac = 0;
    t_atom *av = nullptr;
    if (!p1 || !ap || maxhost_binbuf_getatoms(x, &ac, &av) != MAX_ERR_NONE)
        return 1;
    if (*p1 < 0 || *p1 >= ac)
        return 1;
    *ap = av[*p1];
    ++*p1;
    if (p2)
        *p2 = *p1;
    return 0;
}

} // extern "C"
