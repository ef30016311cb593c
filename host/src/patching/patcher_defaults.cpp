// ext_default.h: a patcher's default values by key, kept in a dictionary the patcher makes on
// first use and frees with itself; DEFAULT_GLOBAL stands for one set every patcher shares.
#include "patching/patching.h"

#include "ext_default.h"

namespace {

t_dictionary *global_defaults = nullptr; // lives as long as the process, as Max's do

t_dictionary **defaultsOf(t_object *patcher) {
    if (patcher == static_cast<t_object *>(DEFAULT_GLOBAL))
        return &global_defaults;
    maxhost::PatcherObject *p = maxhost::asPatcher(patcher);
    return p ? &p->d->defaults : nullptr;
}

} // namespace

extern "C" {

t_max_err patcher_setdefault(t_object *patcher, t_symbol *key, long argc, t_atom *argv) {
    t_dictionary **d = defaultsOf(patcher);
    if (!d || !key || (argc > 0 && !argv))
        return MAX_ERR_INVALID_PTR;
    if (!*d && !(*d = dictionary_new()))
        return MAX_ERR_OUT_OF_MEM;
    return dictionary_appendatoms(*d, key, argc, argv);
}

t_max_err patcher_getdefault(t_object *patcher, t_symbol *key, long *argc, t_atom *argv) {
    t_dictionary **d = defaultsOf(patcher);
    if (!d || !key || !argc)
        return MAX_ERR_INVALID_PTR;
    long count = 0;
    t_atom *held = nullptr;
    if (!*d || dictionary_getatoms(*d, key, &count, &held) != MAX_ERR_NONE)
        return MAX_ERR_GENERIC;
    // The caller's array holds *argc atoms; never more are written.
    const long room = *argc;
    for (long i = 0; i < count && i < room && argv; ++i)
        argv[i] = held[i];
    *argc = count;
    return MAX_ERR_NONE;
}

t_max_err patcher_removedefault(t_object *patcher, t_symbol *key) {
    t_dictionary **d = defaultsOf(patcher);
    if (!d || !key)
        return MAX_ERR_INVALID_PTR;
    return *d ? dictionary_deleteentry(*d, key) : t_max_err(MAX_ERR_GENERIC);
}

} // extern "C"
