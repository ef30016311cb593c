/*
 * demo.dialogs: files chosen in the open and save dialogs, as the manual's file chapter
 * teaches: "save" asks where to save (saveas_promptset, saveasdialog_extended with a text and
 * a JSON kind) and writes its text there with Unix line breaks (sysfile_writetextfile); "load"
 * asks for a text file (open_promptset, open_dialog with the kinds typelist_make gives Max's
 * files) and reads it whole (readtohandle); "copy NAME" copies the last file beside it
 * (path_copyfile) and finds the copy by name in the default folder (path_setdefault,
 * locatefile_extended); "info NAME" says its kind and size; "watch" watches the last file
 * (filewatcher_new) and "touch" changes it, which the watcher tells "filechanged".
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_path.h"
#include "ext_typelist.h"

typedef struct _dialogs {
    t_object ob;
    char name[MAX_FILENAME_CHARS];
    short path;
    void *watcher;
} t_dialogs;

static t_class *dialogs_class = NULL;

static void *dialogs_new(t_symbol *s, long argc, t_atom *argv) {
    t_dialogs *x = (t_dialogs *)object_alloc(dialogs_class);
    (void)s;
    (void)argc;
    (void)argv;
    return x;
}

static void dialogs_free(t_dialogs *x) {
    if (x->watcher)
        object_free(x->watcher);
}

static char *kind(t_fourcc type, char *out) {
    out[0] = (char)(type >> 24);
    out[1] = (char)(type >> 16);
    out[2] = (char)(type >> 8);
    out[3] = (char)type;
    out[4] = '\0';
    return type ? out : strcpy(out, "none");
}

static void dialogs_save(t_dialogs *x) {
    char name[MAX_FILENAME_CHARS] = "table";
    short path = 0;
    t_fourcc type = 0;
    t_fourcc types[2] = {0x54455854, 0x4a534f4e}; /* TEXT, JSON */
    char k[5];
    t_filehandle f = NULL;
    const char text[] = "1 2 3\r\n4 5 6\r\n";
    t_handle h;

    saveas_autoextension(true);
    saveas_promptset("Save the table as");
    if (saveasdialog_extended(name, &path, &type, types, 2) != 0) {
        object_post((t_object *)x, "save cancelled");
        return;
    }
    if (path_createsysfile(name, path, type, &f) != 0) {
        object_error((t_object *)x, "cannot create %s", name);
        return;
    }
    h = sysmem_newhandle(sizeof(text) - 1);
    memcpy(*h, text, sizeof(text) - 1);
    sysfile_writetextfile(f, h, TEXT_LB_UNIX);
    sysfile_close(f);
    sysmem_freehandle(h);
    strncpy_zero(x->name, name, sizeof(x->name));
    x->path = path;
    object_post((t_object *)x, "saved %s as %s", name, kind(type, k));
}

static void dialogs_load(t_dialogs *x) {
    char name[MAX_FILENAME_CHARS];
    short path = 0;
    t_fourcc type = 0;
    t_fourcc types[TYPELIST_SIZE];
    short count = 0;
    char **h = NULL;
    long size = 0;
    char k[5];

    typelist_make(types, TYPELIST_MAXFILES, &count);
    open_promptset("Open a table");
    if (open_dialog(name, &path, &type, types, count) != 0) {
        object_post((t_object *)x, "open cancelled");
        return;
    }
    if (readtohandle(name, path, &h, &size) != 0) {
        object_error((t_object *)x, "cannot read %s", name);
        return;
    }
    object_post((t_object *)x, "opened %s (%s), %ld bytes: %.*s", name, kind(type, k), size,
                (int)(size > 5 ? 5 : size), *h);
    sysmem_freehandle(h);
    strncpy_zero(x->name, name, sizeof(x->name));
    x->path = path;
}

static void dialogs_copy(t_dialogs *x, t_symbol *to) {
    char found[MAX_PATH_CHARS];
    short vol = 0;
    t_fourcc type = 0;
    if (!x->path) {
        object_error((t_object *)x, "no file yet");
        return;
    }
    if (path_copyfile(x->path, x->name, x->path, to->s_name) != 0) {
        object_error((t_object *)x, "cannot copy %s to %s", x->name, to->s_name);
        return;
    }
    path_setdefault(x->path, 0);
    strncpy_zero(found, to->s_name, sizeof(found));
    object_post((t_object *)x, "copy found in the default folder: %d",
                locatefile_extended(found, &vol, &type, NULL, 0) == 0 && vol == x->path);
}

static void dialogs_info(t_dialogs *x, t_symbol *name) {
    t_fileinfo info;
    t_ptr_size size = 0;
    char k[5];
    if (path_fileinfo(name->s_name, x->path, &info) != 0) {
        object_error((t_object *)x, "%s: no such file", name->s_name);
        return;
    }
    path_getfilesize(name->s_name, x->path, &size);
    object_post((t_object *)x, "%s: kind %s, %ld bytes", name->s_name, kind(info.type, k),
                (long)size);
}

static void dialogs_filechanged(t_dialogs *x, char *filename, short path) {
    object_post((t_object *)x, "%s changed (in its folder: %d)", filename, path == x->path);
}

static void dialogs_watch(t_dialogs *x) {
    if (x->watcher || !x->path)
        return;
    x->watcher = filewatcher_new((t_object *)x, x->path, x->name);
    if (x->watcher)
        filewatcher_start(x->watcher);
}

static void dialogs_touch(t_dialogs *x) {
    t_filehandle f = NULL;
    t_ptr_size count = 2;
    if (path_opensysfile(x->name, x->path, &f, WRITE_PERM) != 0)
        return;
    sysfile_setpos(f, SYSFILE_FROMLEOF, 0);
    sysfile_write(f, &count, "7\n");
    sysfile_close(f);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.dialogs", (method)dialogs_new, (method)dialogs_free,
                  (long)sizeof(t_dialogs), (method)NULL, A_GIMME, 0);
    class_addmethod(c, (method)dialogs_save, "save", 0);
    class_addmethod(c, (method)dialogs_load, "load", 0);
    class_addmethod(c, (method)dialogs_copy, "copy", A_SYM, 0);
    class_addmethod(c, (method)dialogs_info, "info", A_SYM, 0);
    class_addmethod(c, (method)dialogs_watch, "watch", 0);
    class_addmethod(c, (method)dialogs_touch, "touch", 0);
    class_addmethod(c, (method)dialogs_filechanged, "filechanged", A_CANT, 0);
    class_register(CLASS_BOX, c);
    dialogs_class = c;
}
