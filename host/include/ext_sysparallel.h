/*
 * Host interface: task pools, one work procedure run by several workers at once, each on its
 * own thread.
 */
/* task pools: src/parallel/task_pools.cpp */
#ifndef MAXHOST_EXT_SYSPARALLEL_H
#define MAXHOST_EXT_SYSPARALLEL_H

#include "ext_prefix.h"
#include "ext_mess.h"

#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(push, 2)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack(2)
#endif

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
enum t_sysparallel_priority {
    SYSPARALLEL_PRIORITY_DEFAULT = 0x00,
    SYSPARALLEL_PRIORITY_LOW = 0x00,
    SYSPARALLEL_PRIORITY_MEDIUM = 0x04,
    SYSPARALLEL_PRIORITY_HIGH = 0x08,
    SYSPARALLEL_PRIORITY_TASK_LOCAL = 0xa0
};

enum {
    SYSPARALLEL_STATE_IDLE = 0,
    SYSPARALLEL_STATE_RUN = 1,
    SYSPARALLEL_STATE_DONE = 0,
    SYSPARALLEL_STATE_QUIT = 3
};

/* With SYSPARALLEL_TASK_FLAG_WORKERTRIGGERS, execute starts worker 0 alone, and it starts the
 * others with sysparallel_task_signalworkers. */
enum { SYSPARALLEL_MAX_WORKERS = 64, SYSPARALLEL_TASK_FLAG_WORKERTRIGGERS = 0x00000001 };

/* The fields are the platform's: a worker procedure reads data, id and task->cancel. */
typedef struct _sysparallel_task {
    t_object ob;
    void *obex;
    void *data;
    method workerproc;
    long workercount;
    struct _sysparallel_worker **workers;
    unsigned char priority;
    char benchmark;
    long iteration;
    double begintime;
    double endtime;
    long cancel;
    struct _sysparallel_thread_pool *pool;
    long maxworkercount;
    long flags;
} t_sysparallel_task;

typedef struct _sysparallel_worker {
    t_object ob;
    void *obex;
    void *data;
    method workerproc;
    t_sysparallel_task *task;
    long id;
    double begintime;
    double endtime;
} t_sysparallel_worker;
#endif

/* ---- task pools ---- */
/* task pools: src/parallel/task_pools.cpp */
void sysparallel_init(void);
long sysparallel_processorcount(void);
long sysparallel_physical_processorcount(void);
/* A maxworkercount of 0 or less is one worker per processor. The procedure is called as
 * void proc(t_sysparallel_worker *worker), worker->data being the task's data. */
t_sysparallel_task *sysparallel_task_new(void *data, method workerproc, long maxworkercount);
t_max_err sysparallel_task_workercount(t_sysparallel_task *x, long workercount);
/* Runs the workers (the first on the calling thread) and returns when all have finished. */
t_max_err sysparallel_task_execute(t_sysparallel_task *x);
/* Starts count more of the workers not yet started in this execute. */
void sysparallel_task_signalworkers(t_sysparallel_task *x, long count);
/* Sets the task's cancel field for the workers to read; cleared by the next execute. */
t_max_err sysparallel_task_cancel(t_sysparallel_task *x);
void sysparallel_task_free(t_sysparallel_task *x);
void sysparallel_task_benchprint(t_sysparallel_task *x);
void sysparallel_task_data(t_sysparallel_task *x, void *data);
void sysparallel_task_workerproc(t_sysparallel_task *x, method workerproc);
/* A worker of its own runs its procedure on the calling thread. */
t_sysparallel_worker *sysparallel_worker_new(void *data, method workerproc,
                                             t_sysparallel_task *task);
t_max_err sysparallel_worker_execute(t_sysparallel_worker *x);
void sysparallel_worker_free(t_sysparallel_worker *x);

END_USING_C_LINKAGE

#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(pop)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack()
#endif

#endif
