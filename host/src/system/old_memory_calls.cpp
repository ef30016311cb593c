// The older memory calls (handles by their first names) and a whole file read into a handle.
#include "ext.h"
#include "ext_path.h"

extern "C" {

char **newhandle(long size) {
    return size < 0 ? nullptr : sysmem_newhandle(static_cast<t_ptr_size>(size));
}

// 0 when the handle has the new size, non-zero (and the handle as it was) when it could not.
short growhandle(void *h, long size) {
    if (!h || size < 0)
        return 1;
    return sysmem_resizehandle(static_cast<t_handle>(h), static_cast<t_ptr_size>(size)) ==
                   MAX_ERR_NONE
               ? 0
               : 1;
}

void disposhandle(char **h) {
    if (h)
        sysmem_freehandle(h);
}

// The whole file into a new handle for the caller to sysmem_freehandle; 0 on success, and then
// *sizep is the count of bytes.
short readtohandle(const char *name, short volume, char ***h, long *sizep) {
    if (!h)
        return 1;
    *h = nullptr;
    t_filehandle f = nullptr;
    if (path_opensysfile(name, volume, &f, PATH_READ_PERM) != 0)
        return 1;
    char **data = nullptr;
    const t_max_err err = sysfile_readtohandle(f, &data);
    sysfile_close(f);
    if (err != MAX_ERR_NONE)
        return 1;
    *h = data;
    if (sizep)
        *sizep = static_cast<long>(sysmem_handlesize(data));
    return 0;
}

} // extern "C"
