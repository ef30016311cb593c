// Shared memory (ext_sysshmem.h) on POSIX shm_open and mmap. The handle is a record of the
// mapping; a refused name or a failed call says why on the console and answers MAX_ERR_GENERIC.
#include "ext.h"
#include "ext_sysshmem.h"
#include "system/ipc_names.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct SharedBlock {
    void *data;
    unsigned long size;
    std::string name; // set only in the maker, whose close removes the name
};

t_max_err refuse(const char *what, const std::string &name) {
    error("sysshmem: %s \"%s\": %s", what, name.c_str(), std::strerror(errno));
    return MAX_ERR_GENERIC;
}

t_max_err mapBlock(t_sysshmem *x, int fd, unsigned long size, bool readOnly, std::string owned) {
    void *data =
        mmap(nullptr, size, readOnly ? PROT_READ : PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    const int mapError = errno;
    close(fd); // the mapping keeps the memory; the descriptor is no longer needed
    if (data == MAP_FAILED) {
        errno = mapError;
        return MAX_ERR_GENERIC;
    }
    *x = new SharedBlock{data, size, std::move(owned)};
    return MAX_ERR_NONE;
}

std::string checkedName(t_sysshmem *x, const char *name) {
    *x = nullptr;
    std::string checked = maxhost::ipcName(name);
    if (checked.empty())
        error("sysshmem: refused the name \"%s\": one component, no '/' but a leading one",
              name ? name : "(null)");
    return checked;
}

} // namespace

extern "C" {

t_max_err sysshmem_alloc(t_sysshmem *x, const char *name, long size, long flags) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    const std::string checked = checkedName(x, name);
    if (checked.empty())
        return MAX_ERR_GENERIC;
    if (size <= 0) {
        error("sysshmem: refused a block of %ld bytes", size);
        return MAX_ERR_GENERIC;
    }
    // O_EXCL: a name in use stays the other maker's; silently sharing it would mix two blocks.
    const int fd = shm_open(checked.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
    if (fd < 0)
        return refuse("cannot make", checked);
    if (ftruncate(fd, size) != 0) {
        const t_max_err err = refuse("cannot size", checked);
        close(fd);
        shm_unlink(checked.c_str());
        return err;
    }
    const t_max_err err = mapBlock(x, fd, static_cast<unsigned long>(size),
                                   (flags & SYSSHMEM_FLAGS_READONLY) != 0, checked);
    if (err != MAX_ERR_NONE) {
        refuse("cannot map", checked);
        shm_unlink(checked.c_str());
    }
    return err;
}

t_max_err sysshmem_open(t_sysshmem *x, const char *name, long flags) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    const std::string checked = checkedName(x, name);
    if (checked.empty())
        return MAX_ERR_GENERIC;
    const bool readOnly = (flags & SYSSHMEM_FLAGS_READONLY) != 0;
    const int fd = shm_open(checked.c_str(), readOnly ? O_RDONLY : O_RDWR, 0);
    if (fd < 0)
        return refuse("cannot open", checked);
    struct stat info;
    if (fstat(fd, &info) != 0 || info.st_size <= 0) {
        close(fd);
        error("sysshmem: \"%s\" has no memory yet", checked.c_str());
        return MAX_ERR_GENERIC;
    }
    const t_max_err err =
        mapBlock(x, fd, static_cast<unsigned long>(info.st_size), readOnly, std::string());
    if (err != MAX_ERR_NONE)
        refuse("cannot map", checked);
    return err;
}

t_max_err sysshmem_close(t_sysshmem x) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    auto *block = static_cast<SharedBlock *>(x);
    munmap(block->data, block->size);
    // The maker removes the name: a block outlives no process that made it, so none is left
    // behind in /dev/shm. Those that opened it keep their mapping until they close.
    if (!block->name.empty())
        shm_unlink(block->name.c_str());
    delete block;
    return MAX_ERR_NONE;
}

unsigned long sysshmem_getsize(t_sysshmem x) {
    return x ? static_cast<SharedBlock *>(x)->size : 0;
}

void *sysshmem_getptr(t_sysshmem x) {
    return x ? static_cast<SharedBlock *>(x)->data : nullptr;
}

} // extern "C"
