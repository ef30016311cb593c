// Atom buffers (ext_atombuf.h): one sysmem block, the count followed by the atoms, so an
// external may read a_argv[i] directly. Text is parsed as a message box parses it.
#include "ext.h"
#include "ext_atombuf.h"
#include "ext_obex_util.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace {

t_atombuf *makeBuffer(long argc, const t_atom *argv) {
    if (argc < 0 || !argv)
        argc = 0;
    const size_t room = static_cast<size_t>(argc > 0 ? argc : 1);
    auto *x = reinterpret_cast<t_atombuf *>(sysmem_newptrclear(
        static_cast<t_ptr_size>(offsetof(t_atombuf, a_argv) + room * sizeof(t_atom))));
    if (!x) {
        error("atombuf: out of memory for %ld atoms", argc);
        return nullptr;
    }
    x->a_argc = argc;
    if (argc > 0)
        std::memcpy(x->a_argv, argv, static_cast<size_t>(argc) * sizeof(t_atom));
    return x;
}

} // namespace

extern "C" {

void *atombuf_new(long argc, t_atom *argv) {
    return makeBuffer(argc, argv);
}

void atombuf_free(t_atombuf *x) {
    sysmem_freeptr(x);
}

void atombuf_text(t_atombuf **x, char **text, long size) {
    if (!x)
        return;
    // The handle need not be terminated: a copy of SIZE characters is.
    std::string source;
    if (text && *text && size > 0)
        source.assign(*text, static_cast<size_t>(size));
    long ac = 0;
    t_atom *av = nullptr;
    if (!source.empty() && atom_setparse(&ac, &av, source.c_str()) != MAX_ERR_NONE) {
        error("atombuf: cannot parse the text");
        return;
    }
    t_atombuf *made = makeBuffer(ac, av);
    sysmem_freeptr(av);
    if (!made)
        return;
    atombuf_free(*x);
    *x = made;
}

} // extern "C"
