/*
 * Names of the host's error codes, for console reports about failed host calls.
 */
#ifndef VORTAMAX_MAXERROR_H
#define VORTAMAX_MAXERROR_H

#include "ext.h"

#include <string>

namespace vortamax {

/* "MAX_ERR_NONE", "MAX_ERR_GENERIC", "MAX_ERR_INVALID_PTR", "MAX_ERR_DUPLICATE",
 * "MAX_ERR_OUT_OF_MEM", or "unknown MAX_ERR" for any other code. */
inline std::string maxerr2string(t_max_err err) {
    switch (err) {
    case MAX_ERR_NONE: return "MAX_ERR_NONE";
    case MAX_ERR_GENERIC: return "MAX_ERR_GENERIC";
    case MAX_ERR_INVALID_PTR: return "MAX_ERR_INVALID_PTR";
    case MAX_ERR_DUPLICATE: return "MAX_ERR_DUPLICATE";
    case MAX_ERR_OUT_OF_MEM: return "MAX_ERR_OUT_OF_MEM";
    default: return "unknown MAX_ERR";
    }
}

} // namespace vortamax

#endif
