/*
 * Host interface: processes. The headless host launches, kills and brings forward no process
 * (a patch must not start or stop programs on the machine it runs on): those calls are refused
 * with a console error. Asking about processes (running, path, id, architecture) is answered.
 */
/* processes: src/system/processes.cpp */
#ifndef MAXHOST_EXT_SYSPROCESS_H
#define MAXHOST_EXT_SYSPROCESS_H

#include "ext_prefix.h"
#include "ext_mess.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
enum {
    SYSPROCESS_LAUNCHFLAGS_NONE = 0,
    SYSPROCESS_LAUNCHFLAGS_NOWINDOW = 0x01,
    SYSPROCESS_LAUNCHFLAGS_NOWINDOW_ALLOWDIALOGS = 0x02
};
#endif

/* Refused: 0 (no process) and a console error. */
long sysprocess_launch(const char *utf8path, const char *utf8commandline);
long sysprocess_launch_withflags(const char *utf8path, const char *utf8commandline, long flags);
/* Non-zero while the process ID exists. */
long sysprocess_isrunning(long id);
/* As sysprocess_isrunning; RETVAL is set to 0 for an ended process, since the host started none
 * and so never holds an exit status. */
long sysprocess_isrunning_with_returnvalue(long id, long *retval);
/* Refused: non-zero and a console error. */
long sysprocess_kill(long id);
long sysprocess_activate(long id);
/* The id of a running process whose program is UTF8PATH, or 0. */
long sysprocess_getid(const char *utf8path);
long sysprocess_getcurrentid(void);
/* 0 and a path for the caller to sysmem_freeptr, or non-zero and NULL. */
long sysprocess_getpath(long id, char **utf8path);
/* Non-zero when the program of process ID is built for this machine's architecture. */
long sysprocess_fitsarch(long id);

END_USING_C_LINKAGE

#endif
