/*
 * Host interface: symbols, the console, inlets and outlets, binbufs, clocks and the queue, the
 * old-style interface of classes, presets, quit tasks, the older file and memory calls, and the
 * open and save dialogs.
 */
#ifndef MAXHOST_EXT_PROTO_H
#define MAXHOST_EXT_PROTO_H

#include "ext_mess.h"
#include "ext_sysmem.h"

BEGIN_USING_C_LINKAGE

/* ---- symbols ---- */
/* symbols: src/atoms/symbols.cpp (gensym), src/atoms/strings.cpp (gensym_tr, str_tr,
 * symbol_tr, sprintf_tr) */
t_symbol *gensym(C74_CONST char *s);
/* The host has no translations: each text is its own. */
t_symbol *gensym_tr(const char *s);
char *str_tr(const char *s);
t_symbol *symbol_tr(t_symbol *s);
/* sprintf into d, which the caller sizes for the text; the count of characters written. */
int sprintf_tr(char *d, const char *fmt, ...) MAXHOST_FORMAT_PRINTF(2, 3);

/* ---- console ---- */
/* console: src/system/console.cpp */
void post(C74_CONST char *fmt, ...) MAXHOST_FORMAT_PRINTF(1, 2);
void error(C74_CONST char *fmt, ...) MAXHOST_FORMAT_PRINTF(1, 2);
/* An error line (Max adds a banner in the patcher window; the line is the banner here). */
void object_error_obtrusive(t_object *x, C74_CONST char *s, ...) MAXHOST_FORMAT_PRINTF(2, 3);

/* ---- outlets ----
 * outlet_new puts the new outlet to the left of the existing ones. Delivery is synchronous:
 * every connected inlet has received the message when the call returns. */
/* outlets: src/messages/outlets.cpp */
void *outlet_new(void *x, C74_CONST char *s);
void *bangout(void *x);
void *intout(void *x);
void *floatout(void *x);
void *listout(void *x);
void *outlet_bang(t_outlet *x);
void *outlet_int(t_outlet *x, t_atom_long n);
void *outlet_float(t_outlet *x, double f);
void *outlet_list(t_outlet *x, t_symbol *s, short ac, t_atom *av);
void *outlet_anything(t_outlet *x, t_symbol *s, short ac, t_atom *av);
/* inlet_count, outlet_count, outlet_nth, outlet_atoms: src/messages/inlet_outlet_counts.cpp */
/* The left inlet counts too; outlets are numbered from 0 at the left (NULL past the last). */
long inlet_count(t_object *x);
long outlet_count(t_object *x);
void *outlet_nth(t_object *x, long n);
/* As a message box sends atoms: one number an int or float, a first symbol the selector, else
 * a list. */
void outlet_atoms(void *out, short argc, t_atom *argv);
/* Outlets of a live object: added at the right or after a given one (NULL: leftmost), s1 the
 * type as outlet_new takes it; deleting one takes its cords, the outlets to its right close up
 * with theirs. src/lifetime/live_outlets.cpp */
void *outlet_append(t_object *op, t_symbol *s1, t_symbol *s2);
void *outlet_insert_after(t_object *op, t_symbol *s1, t_symbol *s2, void *previous_outlet);
void outlet_delete(void *x);

/* ---- inlets ----
 * Numbered from 1 (the left inlet is 0). A proxy is an object of its own, freed with
 * object_free in the owner's free method; what reaches it goes to the owner with the number
 * written to *stuffloc. intin and floatin make an inlet where a number calls the owner's
 * "inN" (a long) or "ftN" (a double) method, N from 1 to 9; they go with their owner. */
/* inlets: src/messages/inlets.cpp */
void *proxy_new(void *x, long id, long *stuffloc);
long proxy_getinlet(t_object *master);
/* The inlet of a proxy is the one its id numbers: proxy_append is proxy_new, proxy_delete frees
 * the proxy as object_free does. src/messages/proxy_calls.cpp */
void *proxy_append(t_object *master, long id, long *stuffloc);
void proxy_delete(void *xx);
void *intin(void *x, short n);
void *floatin(void *x, short n);

/* ---- binbufs: lists of messages, each message a run of atoms ---- */
/* binbufs: src/data/binbuf.cpp */
void *binbuf_new(void);
/* Appends one message (a line) of argc atoms, closed by a semicolon; s is not stored. */
void binbuf_insert(t_binbuf *x, t_symbol *s, short argc, t_atom *argv);
/* binbuf_vinsert, binbuf_set, binbuf_append, binbuf_getatom: src/data/binbuf_messages.cpp */
/* One line from a format of letters (s a symbol, l a long, f a float) and the values that
 * follow; an unknown letter inserts nothing, with a message. */
void binbuf_vinsert(void *x, char *fmt, ...);
/* binbuf_append adds atoms with no semicolon after them: A_SEMI atoms among them end lines, and
 * the atoms after the last one stay an open line that what comes next continues (binbuf_insert
 * closes it). binbuf_set replaces the contents with atoms appended so. */
void binbuf_set(t_binbuf *x, t_symbol *s, short argc, t_atom *argv);
void binbuf_append(t_binbuf *x, t_symbol *s, short argc, t_atom *argv);
/* The atom at *p1 (from 0) of the flat form, lines ended by A_SEMI atoms; both offsets move
 * to the next. 0 when an atom was read, 1 past the end. */
short binbuf_getatom(t_binbuf *x, long *p1, long *p2, t_atom *ap);
/* binbuf_text, binbuf_addtext, binbuf_totext, binbuf_eval, binbuf_read, binbuf_write, readatom,
 * atom_string, mayquote: src/data/binbuf_text.cpp */
/* Text into atoms, as a message box reads it: ";" and "," are A_SEMI and A_COMMA, $1 to $9
 * A_DOLLAR, a word in double quotes one symbol, a backslash keeps the next character in the
 * word. binbuf_text replaces the contents, binbuf_addtext appends; 0 on success. */
short binbuf_text(t_binbuf *x, char **srcText, long n);
short binbuf_addtext(t_binbuf *x, char **text, long n);
/* The text binbuf_text reads back as the same atoms, a line break after each ";", into the
 * caller's handle (resized; a zero after the text, not counted in *sizep). 0 on success. */
short binbuf_totext(t_binbuf *x, char **dstText, t_ptr_size *sizep);
/* Sends the messages the binbuf holds: $N replaced by av's atom N (0 where av has none), ","
 * between messages to the same receiver, and after ";" (or first, when to is NULL) a symbol
 * naming the receiver through its s_thing. The last message's result. */
void *binbuf_eval(t_binbuf *x, short ac, t_atom *av, void *to);
/* The text form in a file of folder volume; the platform's old binary form (binary non-zero)
 * is refused with a console error. 0 on success. */
C74_DEPRECATED(short binbuf_read(t_binbuf *x, const char *name, short volume, short binary));
C74_DEPRECATED(short binbuf_write(t_binbuf *x, char *fn, short vol, short binary));
/* One atom of text[*n .. e) into ap, its text (255 characters at most) into outstr, *n moved
 * past it: non-zero when an atom was read, 0 at the end. */
short readatom(char *outstr, char **text, long *n, long e, t_atom *ap);
/* One atom's text, and a word quoted (or escaped) when binbuf_text would not read it back as
 * one symbol (else s itself): valid until the next call of either on this thread. */
char *atom_string(t_atom *a);
char *mayquote(char *s);

/* ---- objects made with object_alloc or object_new ---- */
/* freeobject: src/lifetime/object_lifetime.cpp */
void freeobject(void *op);

/* ---- clocks, scheduled calls and logical time ----
 * Time is the host's logical time in milliseconds, from 0 when the host starts; it moves only
 * when the embedding program lets it (the maxhost script command "wait"). Events due at one
 * time run in the order they were set. A time already passed counts as now. Called from a
 * thread other than the main one, these calls are handed to the main thread and take effect at
 * its next scheduler pass (a delay counts from then). */
/* clocks: src/time/clocks.cpp; scheduled calls: src/time/scheduled_calls.cpp */
t_clock *clock_new(void *obj, method fn);
void clock_set(t_clock *x, long when);
void clock_delay(t_clock *x, long n);
void clock_unset(t_clock *x);
void clock_fset(t_clock *x, double when);
void clock_fdelay(t_clock *x, double f);
void clock_getftime(double *time);

/* The host has no setclock objects, so these always use the millisecond scheduler, as Max
 * does for a null setclock or one that is not a setclock object. */
void setclock_delay(t_setclock *x, t_clock *c, long when);
void setclock_unset(t_setclock *x, t_clock *c);
long setclock_gettime(t_setclock *x);
void setclock_fdelay(t_setclock *x, t_clock *c, double f);
void setclock_getftime(t_setclock *x, double *time);

long gettime(void);
double gettime_forobject(t_object *x);
/* getschedtime, getexttime, systimer_gettime, sched_isinpoll, sched_isinqueue, isr, lockout_set,
 * evnum_*, defer_sys_low: src/time/old_time_calls.cpp */
/* The scheduler's time again: the host follows no external clock. */
long getschedtime(void);
long getexttime(void);
/* Milliseconds of the system's clock, not the logical time. */
double systimer_gettime(void);
/* Non-zero inside a scheduler pass (Max's timer thread), and inside the low-priority queue. */
short sched_isinpoll(void);
short sched_isinqueue(void);
long isr(void);
/* Nothing here is interrupted part-way: the setting is kept and the previous one answered. */
short lockout_set(short); /* a lock state, not a count */
C74_DEPRECATED(void evnum_incr(void));
C74_DEPRECATED(long evnum_get(void));

/* fun(ob, sym, argc, argv) at the logical time when (schedule) or after delay; the atoms are
 * copied. The _defer forms queue the call at the back of the low-priority queue when it falls
 * due. Calls for an object freed before they fall due are dropped. */
void schedule(void *ob, method fun, long when, t_symbol *sym, short argc, t_atom *argv);
void schedulef(void *ob, method fun, double when, t_symbol *sym, short argc, t_atom *argv);
void schedule_delay(void *ob, method fun, long delay, t_symbol *sym, short argc, t_atom *argv);
void schedule_fdelay(void *ob, method fun, double delay, t_symbol *sym, short argc, t_atom *argv);
void schedule_defer(void *ob, method fun, long delay, t_symbol *sym, short argc, t_atom *arv);
void schedule_fdefer(void *ob, method fun, double delay, t_symbol *sym, short argc, t_atom *arv);

/* ---- the low-priority queue: qelems and deferred calls ----
 * It runs on the main thread after the event that filled it: after each script command and
 * after each scheduler pass. */
/* the low-priority queue: src/time/low_priority_queue.cpp */
void *qelem_new(void *obj, method fn);
/* A qelem already queued stays where it is, and runs once. */
void qelem_set(t_qelem *x);
void qelem_unset(t_qelem *x);
/* Freeing a qelem inside its own callback is safe. */
void qelem_free(t_qelem *x);
void qelem_front(t_qelem *x);

/* fn(ob, sym, argc, argv), with the atoms copied. defer and defer_medium call at once on the
 * main thread; elsewhere (a clock callback, another thread) defer queues at the front and
 * defer_medium at the back. defer_low always queues at the back, defer_front at the front. */
void *defer(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv);
void *defer_low(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv);
void *defer_medium(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv);
void *defer_front(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv);
/* As defer_low: the host has one low-priority queue. */
void *defer_sys_low(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv);

/* ---- the old-style interface of classes ----
 * setup makes the class of the external being loaded, named after its file, and registers it
 * for boxes; the add* calls that follow give that class its methods (addbang "bang", addint
 * "int" with a long, addfloat "float" with a double, addinx "inN" and addftx "ftN" for the
 * inlets intin and floatin make); newobject makes an object of it. */
/* setup, add*, newobject, newinstance, alias, finder_addclass, *getfn, getbytes*, freebytes*:
 * src/objects/old_style.cpp; typedmess: src/messages/dispatch.cpp; class_setname:
 * src/objects/loader.cpp */
void setup(t_messlist **ident, method makefun, method freefun, t_getbytes_size size, method menufun,
           short type, ...);
void addmess(method f, char *s, short type, ...);
void addbang(method f);
void addint(method f);
void addfloat(method f);
void addinx(method f, short n);
void addftx(method f, short n);
void *newobject(void *maxclass);
/* An object of the class named, as a box of that text would make it (its external loaded when
 * needed), in no patcher; NULL, with a message, when there is none. */
void *newinstance(t_symbol *s, short argc, t_atom *argv);
/* Another name a box may use to make the class set up last. */
void alias(char *name);
/* The class obname is in the external file filename (no extension): a box of that name loads
 * that file when no file has the class's own name. */
void class_setname(char *obname, char *filename);
/* Files the class under a category of the New Object list (kept; nothing headless shows it). */
void finder_addclass(char *category, char *classString);
/* Sends a message with its atoms converted to the method's forms; the method's result, or NULL
 * (with a message when nothing takes it). */
void *typedmess(t_object *op, t_symbol *msg, short argc, t_atom *argp);
/* The function of the selector's method, for a direct call: zgetfn NULL when there is none,
 * getfn the same with a message, egetfn a function that does nothing instead. */
method getfn(t_object *op, t_symbol *msg);
method egetfn(t_object *op, t_symbol *msg);
method zgetfn(t_object *op, t_symbol *msg);
/* Named in parentheses: the macros below (and the platform's) stand for the first two. */
char *(getbytes)(t_getbytes_size size);
void(freebytes)(void *b, t_getbytes_size size);
char *getbytes16(t_getbytes_size size);
void freebytes16(char *mem, t_getbytes_size size);
/* newhandle, growhandle, disposhandle, readtohandle: src/system/old_memory_calls.cpp */
/* The sysmem handles under their first names; growhandle answers 0 when resized. */
C74_DEPRECATED(char **newhandle(long size));
C74_DEPRECATED(short growhandle(void *h, long size));
C74_DEPRECATED(void disposhandle(char **h));
/* The whole file into a new handle (sysmem_freehandle), its size in *sizep; 0 on success. */
short readtohandle(C74_CONST char *name, short volume, char ***h, long *sizep);
/* static_array when request_count atoms fit in its static_count, else a new array that
 * atom_dynamic_end frees (it leaves static_array alone). src/atoms/atom_dynamic.cpp */
t_atom *atom_dynamic_start(const t_atom *static_array, long static_count, long request_count);
void atom_dynamic_end(const t_atom *static_array, t_atom *request_array);

/* ---- presets: what an object's "preset" method calls ---- */
/* src/patcher/preset_calls.cpp */
/* A line into the store a preset object is filling (bound to "_preset"); with none filling, a
 * console error and nothing stored. fmt's letters: o an object, s a symbol, l a long, f a
 * float. preset_set stores "set VAL" for the object, preset_int "int N". */
void preset_store(char *fmt, ...);
void preset_set(t_object *obj, t_atom_long val);
void preset_int(t_object *x, t_atom_long n);

/* ---- the host itself ---- */
/* Functions called once, the last installed first, when the host ends (before it unloads the
 * externals); quittask_remove removes every task of m, quittask_remove2 the one of m and a.
 * src/objects/quit_tasks.cpp */
void quittask_install(method m, void *a);
void quittask_remove(method m);
void quittask_remove2(method m, void *a);
/* 0x860: the platform's 8.6 interface, in its binary-coded form. src/system/host_version.cpp */
short maxversion(void);

/* ---- preference folders ---- */
/* Folders in the user's configuration folder ($XDG_CONFIG_HOME/maxhost, or ~/.config/maxhost),
 * made when create is non-zero: 0 and the folder's path id. src/preferences/preferences.cpp */
short preferences_path(C74_CONST char *name, short create, short *path);
short preferences_subpath(C74_CONST char *name, short path, short create, short *subpath);

/* ---- file watchers ----
 * The file (or, with an empty name, the folder) is looked at every 100 ms of logical time once
 * started; when it changed, the owner's "filechanged" method is called with the file name and
 * the folder's path id. Freed with object_free. src/time/file_watchers.cpp */
void *filewatcher_new(t_object *owner, C74_CONST short path, C74_CONST char *filename);
void filewatcher_start(void *x);
void filewatcher_stop(void *x);

/* ---- the open and save dialogs ----
 * Answered by the embedding program (a script's "dialog" lines) in the order it queued the
 * answers; none queued cancels (non-zero). src/system/file_dialogs.cpp */
/* The answer must be a file that is there, of one of types when ntypes > 0 (kinds by
 * extension); name, *volptr and *typeptr describe it. The embedding program is told the prompt
 * open_promptset gave (used up by this dialog), or an empty line. */
short open_dialog(char *name, short *volptr, t_fourcc *typeptr, t_fourcc *types, short ntypes);
/* saveasdialog_extended with no list of kinds; *binptr is 0 (text). */
short saveas_dialog(char *filename, short *path, short *binptr);
void open_promptset(C74_CONST char *s);
/* Kept for the next save dialog, which uses it up; the line the embedding program is told names
 * the default file, so the prompt changes no answer. */
void saveas_promptset(C74_CONST char *s);
/* On: a chosen name with no extension gets the one of the kind the dialog answers. */
void saveas_autoextension(t_bool way);
/* The kind the next save dialog answers when its list offers it. */
void saveas_setselectedtype(t_fourcc type);

/* ---- patcher files and patchers ---- src/patching/patcher_loading.cpp
 * A patcher file opens through the program that embeds the host (maxhost_set_patch_opener;
 * the maxhost command sets one) as a patcher of its own; 0, with a console line, when none is
 * set, the file is not there or cannot be read as a patcher. vol/path/volume: a path id. */
void *fileload(C74_CONST char *name, short vol);
/* av (ac atoms) stands for the patcher's #1...#9; s and couldedit change nothing here. */
void *intload(C74_CONST char *name, short volume, t_symbol *s, short ac, t_atom *av,
              short couldedit);
/* Looked for in the search path as locatefile_extended looks. */
void *stringload(C74_CONST char *name);
/* The top patcher opened from that file already, when there is one. */
void *onecopy_fileload(C74_CONST char *s, short path);
/* While held (calls nest), the loadbangs of patchers opening wait for the last resume. */
void loadbang_suspend(void);
void loadbang_resume(void);
short ispatcher(t_object *x);
/* Whether x is an object box (a box of maxclass "newobj"). */
short isnewex(t_object *x);
/* The patcher at *index among those x holds, moving *index past it; 0 past the last. */
void *object_subpatcher(t_object *x, long *index, void *arg);
/* fun(patcher, arg) for every patcher in no box, oldest first, until it answers non-zero. */
void patcher_eachdo(t_intmethod fun, void *arg);

END_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
/* Memory as older externals ask for it: the same blocks as sysmem_newptr's. */
#define getbytes(size) ((char *)sysmem_newptr((t_ptr_size)(size)))
#define freebytes(p, size) sysmem_freeptr((void *)(p))
#endif

#endif
