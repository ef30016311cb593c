// The other calls that make and free proxies: here a proxy's inlet is the one its id numbers
// (as proxy_new makes it), so appending one is making one, and deleting one is freeing it.
#include "ext.h"
#include "ext_obex.h"

extern "C" {

void *proxy_append(t_object *master, long id, long *stuffloc) {
    return proxy_new(master, id, stuffloc);
}

void proxy_delete(void *xx) {
    if (xx)
        object_free(xx);
}

} // extern "C"
