// Whole files through a handle: read into memory, text written with the line breaks asked for,
// copied from one open file to another, and files opened on memory the caller keeps.
#include "ext.h"
#include "ext_sysfile.h"
#include "system/file_handle.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// From the current position to the end.
bool readRest(t_filehandle f, std::string &out) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f->file)) > 0)
        out.append(buf, n);
    return !std::ferror(f->file);
}

#ifdef _WIN32
// Windows' C runtime has no stream on memory (fmemopen). The block is copied into a temporary
// file of the user's (deleted when the handle closes: the 'D' mode) and opened for reading
// only: reads answer the block as it was when opened, and every write fails at the call that
// made it, rather than writing to a copy the caller never sees. On Linux writes reach the
// caller's memory.
std::FILE *copyOnTemporaryFile(const void *data, t_ptr_size length) {
    wchar_t folder[MAX_PATH + 1], path[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH || GetTempFileNameW(folder, L"mxh", 0, path) == 0)
        return nullptr;
    std::FILE *out = _wfopen(path, L"wb");
    bool written = out && (length == 0 || std::fwrite(data, 1, length, out) == length);
    if (out && std::fclose(out) != 0)
        written = false;
    if (!written) {
        DeleteFileW(path);
        return nullptr;
    }
    std::FILE *file = _wfopen(path, L"rbD");
    if (!file)
        DeleteFileW(path);
    return file;
}
#endif

t_max_err openOnMemory(void *data, t_ptr_size length, t_filehandle *fh) {
    if (!fh)
        return MAX_ERR_INVALID_PTR;
    *fh = nullptr;
#ifdef _WIN32
    std::FILE *file = copyOnTemporaryFile(data, length);
#else
    // fmemopen refuses a size of 0: an empty block is a file of no bytes all the same.
    std::FILE *file = length ? fmemopen(data, length, "r+") : std::fopen("/dev/null", "r+");
#endif
    if (!file)
        return MAX_ERR_GENERIC;
    // Unbuffered, so that a write past the end fails at the call that made it, not silently
    // at a later flush.
    std::setvbuf(file, nullptr, _IONBF, 0);
    auto *h = new (std::nothrow) _filestruct{file};
    if (!h) {
        std::fclose(file);
        return MAX_ERR_OUT_OF_MEM;
    }
    *fh = h;
    return MAX_ERR_NONE;
}

} // namespace

extern "C" {

// From the current position to the end, into a new handle for the caller to sysmem_freehandle.
t_max_err sysfile_readtohandle(t_filehandle f, char ***h) {
    if (!f || !h)
        return MAX_ERR_INVALID_PTR;
    *h = nullptr;
    try {
        std::string data;
        if (!readRest(f, data))
            return MAX_ERR_GENERIC;
        t_handle out = sysmem_newhandle(static_cast<t_ptr_size>(data.size()));
        if (!out)
            return MAX_ERR_OUT_OF_MEM;
        if (!data.empty())
            std::memcpy(*out, data.data(), data.size());
        *h = out;
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

// As sysfile_readtohandle, into a new pointer for the caller to sysmem_freeptr.
t_max_err sysfile_readtoptr(t_filehandle f, char **p) {
    if (!f || !p)
        return MAX_ERR_INVALID_PTR;
    *p = nullptr;
    try {
        std::string data;
        if (!readRest(f, data))
            return MAX_ERR_GENERIC;
        char *out = static_cast<char *>(sysmem_newptr(static_cast<t_ptr_size>(data.size())));
        if (!out && !data.empty())
            return MAX_ERR_OUT_OF_MEM;
        if (!data.empty())
            std::memcpy(out, data.data(), data.size());
        *p = out;
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

// The handle's text at the current position, each line break (\r\n, \r or \n) written as the
// flags ask (Unix's when none asks another). A zero ending the text is not written.
t_max_err sysfile_writetextfile(t_filehandle f, t_handle htext, t_sysfile_text_flags flags) {
    if (!f || !htext)
        return MAX_ERR_INVALID_PTR;
    try {
        const t_ptr_size size = sysmem_handlesize(htext);
        const char *text = *htext;
        std::size_t end = text ? size : 0;
        if (end && text[end - 1] == '\0')
            end = std::strlen(text);
        const char *lb = (flags & TEXT_LB_PC) ? "\r\n" : (flags & TEXT_LB_MAC) ? "\r" : "\n";
        std::string out;
        out.reserve(end);
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\r' || text[i] == '\n') {
                if (text[i] == '\r' && i + 1 < end && text[i + 1] == '\n')
                    ++i;
                out += lb;
            } else {
                out += text[i];
            }
        }
        if (std::fwrite(out.data(), 1, out.size(), f->file) != out.size())
            return MAX_ERR_GENERIC;
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

// size bytes from src's position (0: all of src, from its start) to dst's position. A source
// that ends first is an error: the copy would be short without saying so.
t_max_err sysfile_spoolcopy(t_filehandle src, t_filehandle dst, t_ptr_size size) {
    if (!src || !dst)
        return MAX_ERR_INVALID_PTR;
    bool all = size == 0;
    if (all && std::fseek(src->file, 0, SEEK_SET) != 0)
        return MAX_ERR_GENERIC;
    char buf[8192];
    while (all || size > 0) {
        const std::size_t want = all ? sizeof buf : (size < sizeof buf ? size : sizeof buf);
        const std::size_t got = std::fread(buf, 1, want, src->file);
        if (got && std::fwrite(buf, 1, got, dst->file) != got)
            return MAX_ERR_GENERIC;
        if (!all)
            size -= got;
        if (got < want) {
            if (std::ferror(src->file) || !all)
                return MAX_ERR_GENERIC;
            break;
        }
    }
    return MAX_ERR_NONE;
}

// The memory stays the caller's: not copied, not freed by sysfile_close. Reads and writes stay
// within its size; a write beyond it fails. flags are the platform's private ones: not looked at.
// On Windows the handle reads a copy and refuses writes (copyOnTemporaryFile says why).
t_max_err sysfile_openhandle(char **h, t_sysfile_flags flags, t_filehandle *fh) {
    (void)flags;
    if (!h)
        return MAX_ERR_INVALID_PTR;
    return openOnMemory(*h, sysmem_handlesize(h), fh);
}

t_max_err sysfile_openptrsize(char *p, t_ptr_size length, t_sysfile_flags flags, t_filehandle *fh) {
    (void)flags;
    if (!p && length)
        return MAX_ERR_INVALID_PTR;
    return openOnMemory(p, length, fh);
}

} // extern "C"
