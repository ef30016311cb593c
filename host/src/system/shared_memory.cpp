// Shared memory (ext_sysshmem.h) on POSIX shm_open and mmap, and on Windows on named file
// mappings backed by the page file. The handle is a record of the mapping; a refused name or a
// failed call says why on the console and answers MAX_ERR_GENERIC.
#include "ext.h"
#include "ext_sysshmem.h"
#include "system/ipc_names.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

struct SharedBlock {
    void *data;
    unsigned long size;
    std::string name; // set only in the maker, whose close removes the name
};

std::string checkedName(t_sysshmem *x, const char *name) {
    *x = nullptr;
    std::string checked = maxhost::ipcName(name);
    if (checked.empty())
        error("sysshmem: refused the name \"%s\": one component, no '/' but a leading one",
              name ? name : "(null)");
    return checked;
}

#ifdef _WIN32
t_max_err refuse(const char *what, const std::string &name) {
    error("sysshmem: %s \"%s\": Windows error %lu", what, name.c_str(),
          static_cast<unsigned long>(GetLastError()));
    return MAX_ERR_GENERIC;
}

// The checked name ("/NAME") in the session's own namespace: Local\NAME, as a POSIX name is
// seen by the processes of one user. A backslash would name another namespace: refused.
std::wstring windowsName(const std::string &checked) {
    if (checked.find('\\') != std::string::npos)
        return {};
    const std::string name = "Local\\" + checked.substr(1);
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.c_str(), -1, nullptr, 0);
    if (n <= 1)
        return {};
    std::wstring out(n - 1, L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.c_str(), -1, &out[0], n);
    return out;
}

t_max_err mapBlock(t_sysshmem *x, HANDLE mapping, unsigned long size, bool readOnly,
                   std::string owned) {
    void *data = MapViewOfFile(mapping, readOnly ? FILE_MAP_READ : FILE_MAP_READ | FILE_MAP_WRITE,
                               0, 0, size);
    const DWORD mapError = GetLastError();
    // The view keeps the memory (and the name) alive; the handle is no longer needed.
    CloseHandle(mapping);
    if (!data) {
        SetLastError(mapError);
        return MAX_ERR_GENERIC;
    }
    *x = new SharedBlock{data, size, std::move(owned)};
    return MAX_ERR_NONE;
}
#else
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

#endif

} // namespace

extern "C" {

#ifdef _WIN32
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
    const std::wstring wide = windowsName(checked);
    if (wide.empty()) {
        error("sysshmem: refused the name \"%s\": not a Windows object name", checked.c_str());
        return MAX_ERR_GENERIC;
    }
    const auto bytes = static_cast<unsigned long long>(size);
    // The page file backs the block, as the memory of shm_open does. A name in use opens the
    // other maker's block and says so (ERROR_ALREADY_EXISTS): it is closed again and refused,
    // as O_EXCL refuses it on Linux, so that two blocks are never mixed.
    const HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                                              static_cast<DWORD>(bytes >> 32),
                                              static_cast<DWORD>(bytes), wide.c_str());
    if (!mapping)
        return refuse("cannot make", checked);
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mapping);
        SetLastError(ERROR_ALREADY_EXISTS);
        return refuse("cannot make", checked);
    }
    const t_max_err err = mapBlock(x, mapping, static_cast<unsigned long>(size),
                                   (flags & SYSSHMEM_FLAGS_READONLY) != 0, checked);
    if (err != MAX_ERR_NONE)
        refuse("cannot map", checked);
    return err;
}

t_max_err sysshmem_open(t_sysshmem *x, const char *name, long flags) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    const std::string checked = checkedName(x, name);
    if (checked.empty())
        return MAX_ERR_GENERIC;
    const std::wstring wide = windowsName(checked);
    if (wide.empty()) {
        error("sysshmem: refused the name \"%s\": not a Windows object name", checked.c_str());
        return MAX_ERR_GENERIC;
    }
    const bool readOnly = (flags & SYSSHMEM_FLAGS_READONLY) != 0;
    const HANDLE mapping = OpenFileMappingW(
        readOnly ? FILE_MAP_READ : FILE_MAP_READ | FILE_MAP_WRITE, FALSE, wide.c_str());
    if (!mapping)
        return refuse("cannot open", checked);
    void *data =
        MapViewOfFile(mapping, readOnly ? FILE_MAP_READ : FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0);
    const DWORD mapError = GetLastError();
    CloseHandle(mapping);
    if (!data) {
        SetLastError(mapError);
        return refuse("cannot map", checked);
    }
    // Windows tells an opener no mapping's exact size (fstat's st_size on Linux): the view's
    // region, the size rounded up to whole pages, is answered. Bytes past the maker's size
    // read as zero and are not seen by the maker's own size.
    MEMORY_BASIC_INFORMATION region;
    if (VirtualQuery(data, &region, sizeof region) == 0 || region.RegionSize == 0) {
        UnmapViewOfFile(data);
        error("sysshmem: \"%s\" has no memory yet", checked.c_str());
        return MAX_ERR_GENERIC;
    }
    *x = new SharedBlock{data, static_cast<unsigned long>(region.RegionSize), std::string()};
    return MAX_ERR_NONE;
}

// Windows removes a name with the last view or handle on it: the maker cannot take the name
// away while an opener keeps its view (shm_unlink does on Linux), so a name stays in use until
// every process has closed its block; nothing is ever left behind once they have.
t_max_err sysshmem_close(t_sysshmem x) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    auto *block = static_cast<SharedBlock *>(x);
    UnmapViewOfFile(block->data);
    delete block;
    return MAX_ERR_NONE;
}
#else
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

#endif

unsigned long sysshmem_getsize(t_sysshmem x) {
    return x ? static_cast<SharedBlock *>(x)->size : 0;
}

void *sysshmem_getptr(t_sysshmem x) {
    return x ? static_cast<SharedBlock *>(x)->data : nullptr;
}

} // extern "C"
