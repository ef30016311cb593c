// Binbufs: a list of messages (lines), each a run of atoms.
#include "data/binbuf_record.h"
#include "objects/nobox_class.h"

#include <new>

namespace {

t_class *cached_class = nullptr;

void binbufFreeMethod(maxhost::BinbufObject *x) {
    delete x->record;
    x->record = nullptr;
}

t_class *binbufClass() {
    return maxhost::noboxClass(cached_class, "binbuf", maxhost::asMethod(binbuf_new),
                               maxhost::asMethod(binbufFreeMethod), sizeof(maxhost::BinbufObject));
}

} // namespace

namespace maxhost {

bool isBinbuf(const void *x) {
    return cached_class && isInstanceOf(x, cached_class);
}

BinbufRecord *binbufRecord(void *x) {
    return isBinbuf(x) ? static_cast<maxhost::BinbufObject *>(x)->record : nullptr;
}

} // namespace maxhost

extern "C" {

// NULL when memory runs out.
void *binbuf_new(void) {
    t_class *c = binbufClass();
    if (!c)
        return nullptr;
    auto *x = static_cast<maxhost::BinbufObject *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->record = new (std::nothrow) maxhost::BinbufRecord;
    if (!x->record) {
        object_free(x);
        return nullptr;
    }
    return x;
}

// The atoms are kept as given, as one line. An empty line carries nothing and is not kept.
// The call has no result, so running out of memory is reported on the console.
void binbuf_insert(t_binbuf *x, t_symbol *, short argc, t_atom *argv) {
    maxhost::BinbufRecord *record = maxhost::binbufRecord(x);
    if (!record)
        return;
    if (argc <= 0 || !argv) {
        // No atoms, but the semicolon still ends a line left open.
        if (record->lastLineOpen) {
            record->lastLineOpen = false;
            record->flatValid = false;
        }
        return;
    }
    try {
        // A line left open by binbuf_append takes these atoms and is closed by them.
        if (record->lastLineOpen && !record->lines.empty())
            record->lines.back().insert(record->lines.back().end(), argv, argv + argc);
        else
            record->lines.emplace_back(argv, argv + argc);
        record->lastLineOpen = false;
        record->flatValid = false;
    } catch (const std::bad_alloc &) {
        object_error(static_cast<t_object *>(x),
                     "binbuf: out of memory, a line of %d atoms is lost", static_cast<int>(argc));
    }
}

// Every line is followed by an A_SEMI atom, but for a last line left open. The array stays
// valid until the binbuf changes; an empty binbuf answers 0 and NULL.
t_max_err maxhost_binbuf_getatoms(void *x, long *ac, t_atom **av) {
    maxhost::BinbufRecord *record = maxhost::binbufRecord(x);
    if (!record || !ac || !av)
        return MAX_ERR_INVALID_PTR;
    if (!record->flatValid) {
        try {
            std::vector<t_atom> flat;
            t_atom semi{};
            semi.a_type = A_SEMI;
            for (size_t i = 0; i < record->lines.size(); ++i) {
                const auto &line = record->lines[i];
                flat.insert(flat.end(), line.begin(), line.end());
                if (!(record->lastLineOpen && i + 1 == record->lines.size()))
                    flat.push_back(semi);
            }
            record->flat.swap(flat);
            record->flatValid = true;
        } catch (const std::bad_alloc &) {
            *ac = 0;
            *av = nullptr;
            return MAX_ERR_OUT_OF_MEM;
        }
    }
    *ac = static_cast<long>(record->flat.size());
    *av = record->flat.empty() ? nullptr : record->flat.data();
    return MAX_ERR_NONE;
}

} // extern "C"
