// Named semaphores (ext_syssem.h) on POSIX sem_open: the handle is the sem_t the system gives.
// A refused name or a failed call says why on the console and answers MAX_ERR_GENERIC.
#include "ext.h"
#include "ext_syssem.h"
#include "system/ipc_names.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <semaphore.h>

namespace {

t_max_err openSemaphore(t_syssem *x, const char *name, int oflag, unsigned int value) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    *x = nullptr;
    const std::string checked = maxhost::ipcName(name);
    if (checked.empty()) {
        error("syssem: refused the name \"%s\": one component, no '/' but a leading one",
              name ? name : "(null)");
        return MAX_ERR_GENERIC;
    }
    // Read and write for this user only: other users' processes get no say in our counts.
    sem_t *sem = sem_open(checked.c_str(), oflag, 0600, value);
    if (sem == SEM_FAILED) {
        error("syssem: cannot open \"%s\": %s", checked.c_str(), std::strerror(errno));
        return MAX_ERR_GENERIC;
    }
    *x = sem;
    return MAX_ERR_NONE;
}

} // namespace

extern "C" {

// FLAGS are reserved by the platform (none is defined), so they are ignored here.
t_max_err syssem_create(t_syssem *x, const char *name, long, unsigned int value) {
    return openSemaphore(x, name, O_CREAT, value);
}

t_max_err syssem_open(t_syssem *x, const char *name, long) {
    return openSemaphore(x, name, 0, 0);
}

// Closing leaves the name in place, since another process may still open it; the system
// removes the semaphore when the machine restarts.
t_max_err syssem_close(t_syssem x) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    return sem_close(static_cast<sem_t *>(x)) == 0 ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

t_max_err syssem_wait(t_syssem x) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    int result;
    do // a signal to the process is no reason to stop waiting
        result = sem_wait(static_cast<sem_t *>(x));
    while (result != 0 && errno == EINTR);
    return result == 0 ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

t_max_err syssem_trywait(t_syssem x) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    return sem_trywait(static_cast<sem_t *>(x)) == 0 ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

t_max_err syssem_post(t_syssem x) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    return sem_post(static_cast<sem_t *>(x)) == 0 ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

} // extern "C"
