// Sorting symbol arrays.
#include "ext.h"
#include "ext_obex.h"

#include <algorithm>
#include <cstring>

extern "C" {

// Byte-wise order of the names (strcmp compares bytes as unsigned char), so the order does not
// depend on the locale. NULL entries go last.
t_max_err symbolarray_sort(long ac, t_symbol **av) {
    if (ac <= 0)
        return MAX_ERR_NONE;
    if (!av)
        return MAX_ERR_INVALID_PTR;
    std::sort(av, av + ac, [](const t_symbol *a, const t_symbol *b) {
        if (!a || !b)
            return a && !b;
        return std::strcmp(a->s_name, b->s_name) < 0;
    });
    return MAX_ERR_NONE;
}

} // extern "C"
