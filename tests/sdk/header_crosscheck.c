/*
 * The platform's headers first, then every declaration of ours with the platform's types: a
 * function whose return or parameter types differ from the platform's is a conflicting
 * declaration, and this file does not compile. Compiled as C and as C++ (where the C linkage
 * of each declaration is checked too).
 */
#include <ext.h>
#include <ext_obex.h>
#include <ext_dictobj.h>
#include <ext_path.h>
#include <commonsyms.h>
#include <ext_obex_util.h>
#include <ext_strings.h>
#include <ext_sysmem.h>
#include <ext_post.h>
#include <ext_systhread.h>
#include <ext_critical.h>
#include <ext_hashtab.h>
#include <ext_linklist.h>
#include <ext_sysfile.h>
#include <z_dsp.h>
#include <z_sampletype.h>
#include <MaxAudioAPI.h>
#include <r_pfft.h>
#include <ext_atomic.h>
#include <ext_buffer.h>
#include <buffer.h>
#include <ext_database.h>
#include <ext_sysparallel.h>
#include <ext_backgroundtask.h>
#include <ext_preferences.h>
#include <ext_charset.h>
#include <ext_xmltree.h>
#include <ext_itm.h>
#include <ext_systime.h>
#include <ext_obstring.h>
#include <ext_symobject.h>
#include <ext_syssem.h>
#include <ext_sysshmem.h>
#include <ext_sysprocess.h>
#include <ext_quickmap.h>
#include <ext_sndfile.h>
#include <ext_globalsymbol.h>
#include <ext_atombuf.h>
#include <ext_expr.h>
#include <ext_time.h>
#include <ext_typelist.h>
#include <ext_packages.h>
#include <jpatcher_api.h>
#include <jpatcher_utils.h>
#include <ext_default.h>
#include <jgraphics.h>
#include <max_keydefs.h>
#include <ext_drag.h>
#include <ext_boxstyle.h>
#include <ext_dynamiccolor.h>

/* The platform routes these two through object_post and object_error with macros. */
#undef post
#undef error

/* The comparison is done wholly by the compiler, which meets each shared function name twice. C
   accepts a repeated declaration only if the types are compatible: long f(long) followed by int
   f(long) stops the build. In C++ a changed parameter list would normally be a new overload, but
   two functions of one name with C linkage may not differ that way, so it is an error there as
   well. This macro has to be defined before the includes that follow, because a header sees only
   what was defined when it was read. */
#define MAXHOST_TYPES_FROM_PLATFORM 1
#include "../../host/include/ext.h"
#include "../../host/include/ext_obex.h"
#include "../../host/include/ext_dictobj.h"
#include "../../host/include/ext_path.h"
#include "../../host/include/commonsyms.h"
#include "../../host/include/ext_obex_util.h"
#include "../../host/include/ext_strings.h"
#include "../../host/include/ext_sysmem.h"
#include "../../host/include/ext_post.h"
#include "../../host/include/ext_systhread.h"
#include "../../host/include/ext_critical.h"
#include "../../host/include/ext_hashtab.h"
#include "../../host/include/ext_linklist.h"
#include "../../host/include/ext_sysfile.h"
#include "../../host/include/z_dsp.h"
#include "../../host/include/z_sampletype.h"
#include "../../host/include/MaxAudioAPI.h"
#include "../../host/include/r_pfft.h"
#include "../../host/include/ext_atomic.h"
#include "../../host/include/ext_buffer.h"
#include "../../host/include/buffer.h"
#include "../../host/include/ext_database.h"
#include "../../host/include/ext_sysparallel.h"
#include "../../host/include/ext_backgroundtask.h"
#include "../../host/include/ext_preferences.h"
#include "../../host/include/ext_charset.h"
#include "../../host/include/ext_xmltree.h"
#include "../../host/include/ext_systime.h"
#include "../../host/include/ext_itm.h"
#include "../../host/include/ext_obstring.h"
#include "../../host/include/ext_symobject.h"
#include "../../host/include/ext_syssem.h"
#include "../../host/include/ext_sysshmem.h"
#include "../../host/include/ext_sysprocess.h"
#include "../../host/include/ext_quickmap.h"
#include "../../host/include/ext_sndfile.h"
#include "../../host/include/ext_globalsymbol.h"
#include "../../host/include/ext_atombuf.h"
#include "../../host/include/ext_expr.h"
#include "../../host/include/ext_time.h"
#include "../../host/include/ext_typelist.h"
#include "../../host/include/ext_packages.h"
#include "../../host/include/jpatcher_api.h"
#include "../../host/include/jpatcher_syms.h"
#include "../../host/include/jpatcher_utils.h"
#include "../../host/include/ext_default.h"
#include "../../host/include/jgraphics.h"
#include "../../host/include/max_keydefs.h"
#include "../../host/include/ext_drag.h"
#include "../../host/include/ext_boxstyle.h"
#include "../../host/include/ext_dynamiccolor.h"

/* Nothing is compared at run time: once this function exists in an object file, the compiler has
   already accepted both sets of declarations. Only names declared in both sets are checked against
   each other, so a new host header needs its platform counterpart in the list above, ahead of it.
   The relative paths keep the two apart, since many headers have the same file name in both sets. */
int maxhost_header_crosscheck(void) {
    /* The constant carries no verdict; a disagreement shows as a failed build, never as another
       return value. */
    return 0;
}
