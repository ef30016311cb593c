// An atom read as a byte value from 0 to 255, floats scaled from 0-1: atom_getcharfix.
#include "ext.h"
#include "ext_obex.h"

extern "C" {

// The float is scaled then truncated (0.5 gives 127); a NaN reads as 0, so the cast below
// never meets a value it cannot hold.
long atom_getcharfix(const t_atom *a) {
    if (!a)
        return 0;
    if (a->a_type == A_LONG) {
        const t_atom_long v = a->a_w.w_long;
        return v < 0 ? 0 : v > 255 ? 255 : static_cast<long>(v);
    }
    if (a->a_type == A_FLOAT) {
        const double v = a->a_w.w_float * 255.0;
        if (!(v > 0.0))
            return 0;
        return v >= 255.0 ? 255 : static_cast<long>(v);
    }
    return 0;
}

} // extern "C"
