// Binbufs: a list of messages (lines), each a run of atoms.
#include "data/binbuf_record.h"
#include "objects/nobox_class.h"

#include <new>

namespace {

t_class *cached_class = nullptr;

void binbuf_free_method(maxhost_binbuf *x) {
    delete x->impl;
    x->impl = nullptr;
}

t_class *binbuf_class() {
    return hostdata::nobox_class(cached_class, "binbuf", hostdata::as_method(binbuf_new),
                                 hostdata::as_method(binbuf_free_method), sizeof(maxhost_binbuf));
}

} // namespace

namespace hostdata {

bool is_binbuf(const void *x) {
    return cached_class && is_instance_of(x, cached_class);
}

BinbufImpl *binbuf_impl(void *x) {
    return is_binbuf(x) ? static_cast<maxhost_binbuf *>(x)->impl : nullptr;
}

} // namespace hostdata

extern "C" {

// NULL when memory runs out.
void *binbuf_new(void) {
    t_class *c = binbuf_class();
    if (!c)
        return nullptr;
    auto *x = static_cast<maxhost_binbuf *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->impl = new (std::nothrow) hostdata::BinbufImpl;
    if (!x->impl) {
        object_free(x);
        return nullptr;
    }
    return x;
}

// The atoms are kept as given, as one line. An empty line carries nothing and is not kept.
// The call has no result, so running out of memory is reported on the console.
void binbuf_insert(t_binbuf *x, t_symbol *, short argc, t_atom *argv) {
    hostdata::BinbufImpl *impl = hostdata::binbuf_impl(x);
    if (!impl || argc <= 0 || !argv)
        return;
    try {
        impl->lines.emplace_back(argv, argv + argc);
        impl->flatValid = false;
    } catch (const std::bad_alloc &) {
        object_error(static_cast<t_object *>(x),
                     "binbuf: out of memory, a line of %d atoms is lost", static_cast<int>(argc));
    }
}

// Every line is followed by an A_SEMI atom. The array stays valid until the binbuf changes; an
// empty binbuf answers 0 and NULL.
t_max_err maxhost_binbuf_getatoms(void *x, long *ac, t_atom **av) {
    hostdata::BinbufImpl *impl = hostdata::binbuf_impl(x);
    if (!impl || !ac || !av)
        return MAX_ERR_INVALID_PTR;
    if (!impl->flatValid) {
        try {
            std::vector<t_atom> flat;
            t_atom semi{};
            semi.a_type = A_SEMI;
            for (const auto &line : impl->lines) {
                flat.insert(flat.end(), line.begin(), line.end());
                flat.push_back(semi);
            }
            impl->flat.swap(flat);
            impl->flatValid = true;
        } catch (const std::bad_alloc &) {
            *ac = 0;
            *av = nullptr;
            return MAX_ERR_OUT_OF_MEM;
        }
    }
    *ac = static_cast<long>(impl->flat.size());
    *av = impl->flat.empty() ? nullptr : impl->flat.data();
    return MAX_ERR_NONE;
}

} // extern "C"
