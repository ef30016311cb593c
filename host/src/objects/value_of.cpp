// An object's value through its getvalueof and setvalueof methods: object_getvalueof and
// object_setvalueof.
#include "ext.h"
#include "ext_obex.h"

namespace {

using GetvalueofFn = t_max_err (*)(void *, long *, t_atom **);
using SetvalueofFn = t_max_err (*)(void *, long, t_atom *);

} // namespace

extern "C" {

// The method fills the caller's atoms when *ac and *av give some, else allocates with getbytes
// (sysmem_newptr here) for the caller to free. An object without the method answers
// MAX_ERR_GENERIC and leaves *ac and *av as they were.
t_max_err object_getvalueof(void *x, long *ac, t_atom **av) {
    if (!x || !ac || !av)
        return MAX_ERR_INVALID_PTR;
    method m = object_getmethod(x, gensym("getvalueof"));
    if (!m)
        return MAX_ERR_GENERIC;
    return reinterpret_cast<GetvalueofFn>(m)(x, ac, av);
}

t_max_err object_setvalueof(void *x, long ac, t_atom *av) {
    if (!x || ac < 0 || (ac > 0 && !av))
        return MAX_ERR_INVALID_PTR;
    method m = object_getmethod(x, gensym("setvalueof"));
    if (!m)
        return MAX_ERR_GENERIC;
    return reinterpret_cast<SetvalueofFn>(m)(x, ac, av);
}

} // extern "C"
