/*
 * Host interface: packages, the folders of the "Packages" folder in the user's Max folder
 * (path_usermaxfolder: $HOME/Documents/Max 9 or Max 8), as Max keeps them.
 */
/* packages: src/system/packages.cpp */
#ifndef MAXHOST_EXT_PACKAGES_H
#define MAXHOST_EXT_PACKAGES_H

#include "ext_prefix.h"
#include "ext_mess.h"
#include "ext_linklist.h"
#include "ext_dictionary.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef struct _package_file {
    t_symbol *filename;
    t_symbol *name;
    short path;
} t_package_file;
#endif

BEGIN_USING_C_LINKAGE

/* The path id of the package's folder, or 0 when there is no such package. */
short packages_getpackagepath(const char *packagename);
/* The path ids (as items of data, OBJ_FLAG_DATA) of subfoldername in each package that has it,
 * in the order of the packages' names; a new list the caller frees with object_free.
 * includesysfolder 1 adds nothing (the host has no folder of the platform's own), a negative
 * one adds subfoldername of the folder of path id -includesysfolder, as the platform reads it. */
t_linklist *packages_createsubpathlist(const char *subfoldername, short includesysfolder);

END_USING_C_LINKAGE

#endif
