/*
 * Host interface: the header an external includes first. Like the platform's, it brings the
 * C library headers externals take for granted and every header of the interface the host
 * offers; ext_main is the entry point each external defines.
 */
#ifndef MAXHOST_EXT_H
#define MAXHOST_EXT_H

#include <assert.h>
#include <ctype.h>
#include <float.h>
#include <math.h>
#include <setjmp.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>

#include "ext_common.h"
#include "max_types.h"
#include "ext_prefix.h"
#include "ext_mess.h"
#include "ext_assist.h"
#include "ext_byteorder.h"
#include "ext_sysmem.h"
#include "ext_sysfile.h"
#include "ext_systime.h"
#include "ext_path.h"
#include "ext_proto.h"
#include "ext_atomarray.h"
#include "ext_hashtab.h"
#include "ext_dictionary.h"
#include "ext_obex_util.h"
#include "commonsyms.h"
#include "ext_strings.h"
#include "ext_obex.h"
#include "ext_post.h"
#include "ext_systhread.h"
#include "ext_charset.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
/* A binbuf is freed as any other object. */
#define binbuf_free freeobject
/* So is a clock: freeing it unsets it, and freeing it inside its own callback is safe. */
#define clock_free freeobject
#endif

BEGIN_USING_C_LINKAGE
/* ext_main: the external's own; called by src/objects/loader.cpp */
/* Called once when the external is loaded, with its bundle (NULL in this host). */
void C74_EXPORT ext_main(void *r);
END_USING_C_LINKAGE

#endif
