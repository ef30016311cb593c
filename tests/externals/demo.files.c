/*
 * demo.files: the path and file calls, in the folder HOME names (the script tests give each run
 * a fresh one).
 *
 * "write NAME" creates the file with three lines in three line-break styles; "read NAME" finds
 * it (locatefile_extended with its full path, then path_resolvefile in its folder), reads it as
 * text and posts each line; "list" posts the folder's entries; "date NAME" says whether the file
 * has a modification date.
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_path.h"

/* Runs the path and file calls against one folder, whose path number the constructor works out
   from HOME and the handlers share. Writing creates a file there, reading looks it up by full path
   and then goes through resolve, open, read and close, and the other two handlers query the folder
   without opening files. Failures are posted as errors or end the handler quietly; the box itself
   stays usable for further messages. */
typedef struct _files {
    t_object ob;
    short folder;
} t_files;

static t_class *files_class = NULL;

static void *files_new(t_symbol *s, long argc, t_atom *argv) {
    t_files *x = (t_files *)object_alloc(files_class);
    char home[MAX_PATH_CHARS];
    char file[MAX_FILENAME_CHARS];
    const char *env = getenv("HOME");
    (void)s;
    (void)argc;
    (void)argv;
    if (!x)
        return NULL;
    /* The trailing slash makes the last component a folder, not a file name. With HOME unset the
       string is just "/". */
    snprintf_zero(home, sizeof(home), "%s/", env ? env : "");
    /* A failure is only reported; the box is still created. */
    if (path_frompathname(home, &x->folder, file) != 0)
        object_error((t_object *)x, "HOME is no folder");
    return x;
}

static void files_write(t_files *x, t_symbol *name) {
    t_filehandle f = NULL;
    const char text[] = "one\r\ntwo\rthree\n";
    /* Leaves out the terminating NUL: 5 + 4 + 6 = 15 bytes. sysfile_write replaces it with the
       number actually written, which is what gets posted. */
    t_ptr_size count = sizeof(text) - 1;
    if (path_createsysfile(name->s_name, x->folder, 0, &f) != 0) {
        object_error((t_object *)x, "cannot create %s", name->s_name);
        return;
    }
    sysfile_write(f, &count, text);
    sysfile_close(f);
    object_post((t_object *)x, "wrote %ld bytes", (long)count);
}

static void files_read(t_files *x, t_symbol *name) {
    char full[MAX_PATH_CHARS];
    char found[MAX_PATH_CHARS];
    short vol = 0;
    short resolved = 0;
    t_fourcc type = 0;
    t_filehandle f = NULL;
    /* Allocated before the lookups, so each early return below must free it. */
    t_handle text = sysmem_newhandle(0);
    t_ptr_size size = 0;
    char *line;
    char *rest;

    path_topotentialname(x->folder, name->s_name, full, 0);
    /* Works on a copy because locatefile_extended writes the bare file name back into its
       argument, with the folder going to vol. */
    strncpy_zero(found, full, sizeof(found));
    if (locatefile_extended(found, &vol, &type, NULL, 0) != 0) {
        object_error((t_object *)x, "%s: not found", name->s_name);
        sysmem_freehandle(text);
        return;
    }
    object_post((t_object *)x, "located %s in the folder it was written to: %d", found,
                vol == x->folder);
    /* The order matters: opening needs the folder that resolving stores in resolved, and || skips
       the open when resolving failed. */
    if (path_resolvefile(found, vol, &resolved) != 0 ||
        path_opensysfile(found, resolved, &f, READ_PERM) != 0) {
        object_error((t_object *)x, "%s: cannot open", found);
        sysmem_freehandle(text);
        return;
    }
    /* Size before line-break conversion. The file from "write" has 15 bytes on disk but 14
       characters as text, since "\r\n" becomes one "\n". */
    sysfile_geteof(f, &size);
    /* The loop below relies on both flags: it splits on "\n" alone and needs the NUL to stop. */
    sysfile_readtextfile(f, text, 0, (t_sysfile_text_flags)(TEXT_LB_UNIX | TEXT_NULL_TERMINATE));
    sysfile_close(f);
    object_post((t_object *)x, "%ld bytes on disk", (long)size);
    /* Splits the text in place by overwriting each "\n" with a NUL. After a final line break rest
       points at the closing NUL; without one it is NULL. Either ends the loop. */
    for (line = *text; line && *line; line = rest) {
        rest = strchr(line, '\n');
        if (rest)
            *rest++ = '\0';
        object_post((t_object *)x, "line: %s", line);
    }
    sysmem_freehandle(text);
}

static void files_list(t_files *x) {
    void *folder = path_openfolder(x->folder);
    char name[MAX_FILENAME_CHARS];
    t_fourcc type = 0;
    if (!folder)
        return;
    while (path_foldernextfile(folder, &type, name, 0))
        object_post((t_object *)x, "entry: %s", name);
    path_closefolder(folder);
}

static void files_date(t_files *x, t_symbol *name) {
    /* Starts at 0 so that the comparison below has a defined value even when the lookup fails. */
    t_ptr_uint date = 0;
    const short err = path_getfilemoddate(name->s_name, x->folder, &date);
    object_post((t_object *)x, "%s: date found %d, after 2001 %d", name->s_name, err == 0,
                date > 978307200u);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.files", (method)files_new, (method)NULL, (long)sizeof(t_files),
                  (method)NULL, A_GIMME, 0);
    class_addmethod(c, (method)files_write, "write", A_SYM, 0);
    class_addmethod(c, (method)files_read, "read", A_SYM, 0);
    class_addmethod(c, (method)files_list, "list", 0);
    class_addmethod(c, (method)files_date, "date", A_SYM, 0);
    class_register(CLASS_BOX, c);
    files_class = c;
}
