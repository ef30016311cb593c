// Running out of memory inside a service message.
//
// Memory that the standard library cannot get (std::bad_alloc) stops a service where it is:
// every host resource it holds has an owner (HostOwned.h) that releases it on the way out,
// nothing more is sent or written, and the message's handler, installed through
// GuardedHandler, reports it on the console once. No exception ever reaches the host's calls.
// Host calls that answer out of memory are reported where they are made, as for any other
// error code.
#ifndef VORTAMAX_OUT_OF_MEMORY_H
#define VORTAMAX_OUT_OF_MEMORY_H

#include "ext.h"

#include <exception>
#include <new>
#include <type_traits>

namespace vortamax {

// GuardedHandler<handler, name>::Call is `handler` with every exception caught at the edge:
// out of memory is reported as "<name> : out of memory", any other failure as
// "<name> : <what it says>"; a non-void handler then answers MAX_ERR_OUT_OF_MEM or
// MAX_ERR_GENERIC.
template <auto Handler, const char *Name>
struct GuardedHandler;

template <typename R, typename... A, R (*Handler)(t_object *, A...), const char *Name>
struct GuardedHandler<Handler, Name> {
    static R Call(t_object *x, A... args) {
        try {
            return Handler(x, args...);
        } catch (const std::bad_alloc &) {
            object_error(x, "%s : out of memory", Name);
            return Failed(MAX_ERR_OUT_OF_MEM);
        } catch (const std::exception &e) {
            object_error(x, "%s : %s", Name, e.what());
            return Failed(MAX_ERR_GENERIC);
        } catch (...) {
            object_error(x, "%s : failed", Name);
            return Failed(MAX_ERR_GENERIC);
        }
    }

private:
    static R Failed(t_max_err err) {
        if constexpr (std::is_void_v<R>) {
            (void)err;
            return;
        } else {
            return static_cast<R>(err);
        }
    }
};

} // namespace vortamax

#endif
