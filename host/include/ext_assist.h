/*
 * Host interface: what an "assist" method is asked about.
 */
#ifndef MAXHOST_EXT_ASSIST_H
#define MAXHOST_EXT_ASSIST_H

#include "ext_mess.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
enum t_assist_function { ASSIST_INLET = 1, ASSIST_OUTLET };
enum { ASSIST_MAX_STRING_LEN = 500 };
#endif

#endif
