/*
 * Host interface: background tasks, work run away from the main thread with a call when done.
 */
/* background tasks: src/parallel/background_tasks.cpp */
#ifndef MAXHOST_EXT_BACKGROUNDTASK_H
#define MAXHOST_EXT_BACKGROUNDTASK_H

#include "ext_prefix.h"
#include "ext_mess.h"

#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(push, 2)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack(2)
#endif

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef struct _backgroundtask {
    void *opaque;
} t_backgroundtask;

typedef enum {
    BACKGROUNDTASK_FLAG_COMPLETE_MAINTHREAD = 0x00000001L
} e_backgroundtask_execute_flags;
#endif

/* ---- background tasks ---- */
/* background tasks: src/parallel/background_tasks.cpp */
/* The tasks run one after another on one background thread. cbtask and cbcomplete are called
 * as void fn(void *args); cbcomplete (which may be NULL) on that thread, or on the main thread
 * with BACKGROUNDTASK_FLAG_COMPLETE_MAINTHREAD. A handle asked for stays valid until
 * backgroundtask_join, or its owner's backgroundtask_join_object or backgroundtask_purge_object. */
long backgroundtask_execute(t_object *owner, void *args, method cbtask, method cbcomplete,
                            t_backgroundtask **task, long flags);
/* object_method_typed(obtask, mtask, ...) in the background, then (obcomp, mcomp, ...). */
long backgroundtask_execute_method(t_object *obtask, t_symbol *mtask, long actask, t_atom *avtask,
                                   t_object *obcomp, t_symbol *mcomp, long accomp, t_atom *avcomp,
                                   t_backgroundtask **task, long flags);
/* Drops the owner's tasks not started yet and waits for its running one. */
void backgroundtask_purge_object(t_object *owner);
/* Waits for all of the owner's tasks. */
void backgroundtask_join_object(t_object *owner);
/* A task not started yet never runs; a running one finishes, without its completion call. */
long backgroundtask_cancel(t_backgroundtask *task);
long backgroundtask_join(t_backgroundtask *task);

END_USING_C_LINKAGE

#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(pop)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack()
#endif

#endif
