// Binbufs filled and read a message at a time: binbuf_vinsert, binbuf_set, binbuf_append,
// binbuf_getatom.
#include "data/binbuf_record.h"
#include "maxhost/host.h"

#include <cstdarg>
#include <new>
#include "vortadsp/ShortCount.h"

namespace {

// Adds atoms without ending the line they finish: an A_SEMI atom ends the line so far (a
// semicolon with nothing before it carries nothing and is not kept, as binbuf_insert's empty
// line), anything else joins the open last line. All or nothing when memory runs out: what was
// added is cut off again, without copying the binbuf for each call.
bool appendAtoms(maxhost::BinbufRecord &record, short argc, const t_atom *argv) {
    const size_t lineCount = record.lines.size();
    const size_t lastSize = lineCount ? record.lines.back().size() : 0;
    const bool wasOpen = record.lastLineOpen;
    record.flatValid = false;
    try {
        for (short i = 0; i < argc; ++i) {
            if (argv[i].a_type == A_SEMI) {
                record.lastLineOpen = false;
                continue;
            }
            if (!record.lastLineOpen)
                record.lines.emplace_back();
            record.lines.back().push_back(argv[i]);
            record.lastLineOpen = true;
        }
    } catch (const std::bad_alloc &) {
        record.lines.resize(lineCount);
        if (lineCount)
            record.lines.back().resize(lastSize);
        record.lastLineOpen = wasOpen;
        return false;
    }
    return true;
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
    short n = 0;
    if (ok && !atoms.empty() && !vortadsp::FitsShortCount(atoms.size(), n))
        object_error(static_cast<t_object *>(x),
                     "binbuf_vinsert: %zu atoms, at most 32767 fit; nothing inserted",
                     atoms.size());
    else if (ok && !atoms.empty())
        binbuf_insert(x, nullptr, n, atoms.data());
}

// The old contents go, and the atoms are appended as binbuf_append does: A_SEMI atoms among them
// end lines, and atoms after the last one stay an open line. Out of memory, the old contents
// stay and the console says so.
void binbuf_set(t_binbuf *x, t_symbol *, short argc, t_atom *argv) {
    maxhost::BinbufRecord *record = maxhost::binbufRecord(x);
    if (!record)
        return;
    maxhost::BinbufRecord fresh;
    if (argc > 0 && argv && !appendAtoms(fresh, argc, argv)) {
        object_error(static_cast<t_object *>(x),
                     "binbuf_set: out of memory, the binbuf keeps its contents");
        return;
    }
    record->lines.swap(fresh.lines);
    record->lastLineOpen = fresh.lastLineOpen;
    record->flatValid = false;
}

// The atoms as they are, with no semicolon added: what follows (binbuf_insert's atoms too)
// continues the same line.
void binbuf_append(t_binbuf *x, t_symbol *, short argc, t_atom *argv) {
    maxhost::BinbufRecord *record = maxhost::binbufRecord(x);
    if (!record || argc <= 0 || !argv)
        return;
    if (!appendAtoms(*record, argc, argv))
        object_error(static_cast<t_object *>(x), "binbuf_append: out of memory, %d atoms are lost",
                     static_cast<int>(argc));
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
