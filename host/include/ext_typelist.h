/*
 * Host interface: the lists of file kinds a dialog or a search takes, made by category.
 */
/* type lists: src/system/typelists.cpp */
#ifndef MAXHOST_EXT_TYPELIST_H
#define MAXHOST_EXT_TYPELIST_H

#include "ext_prefix.h"
#include "max_types.h"

BEGIN_USING_C_LINKAGE

/* The kinds of the categories in include (TYPELIST_* of ext_path.h, or-ed) into types, which
 * holds TYPELIST_SIZE; *numtypes their count, each kind once:
 *   TYPELIST_MAXFILES 'JSON', 'TEXT', 'maxb' (patchers, as the manual names their kinds),
 *   TYPELIST_COLLECTIVES 'maxc', TYPELIST_MAXFORLIVE 'amxd', TYPELIST_EXTERNS 'iLaX',
 *   TYPELIST_SNAPSHOTS, TYPELIST_GENPATCHERS and TYPELIST_SNIPPETS 'JSON' (those files are
 *   JSON text). */
void typelist_make(t_fourcc *types, long include, short *numtypes);

END_USING_C_LINKAGE

#endif
