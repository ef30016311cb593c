/*
 * demo.memory: the memory, string and lock calls of an external.
 *
 * "bang" runs them all and posts what each gave: pointers and handles grown and copied, the
 * getbytes pair, atom arrays made for a caller, bounded string copies, a mutex and critical
 * regions (the global one and a private one, entered twice by one thread).
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_critical.h"

/* Runs memory, string and locking calls in sequence on a bang and posts what they return or
   produce. The mutex and the private critical region live as long as the box, made in the
   constructor and released in the destructor. Buffers, by contrast, are acquired and given back
   inside the helper that uses them, so the helpers do not depend on one another. */
typedef struct _memory {
    t_object ob;
    t_systhread_mutex mutex;
    t_critical region;
} t_memory;

static t_class *memory_class = NULL;

static void *memory_new(t_symbol *s, long argc, t_atom *argv) {
    t_memory *x = (t_memory *)object_alloc(memory_class);
    (void)s;
    (void)argc;
    (void)argv;
    if (!x)
        return NULL;
    /* The error-checking kind makes a second lock by the owner return an error; memory_locks would
       hang on a plain mutex. */
    systhread_mutex_new(&x->mutex, SYSTHREAD_MUTEX_ERRORCHECK);
    critical_new(&x->region);
    return x;
}

static void memory_free(t_memory *x) {
    systhread_mutex_free(x->mutex);
    critical_free(x->region);
}

static void memory_pointers(t_memory *x) {
    char *p = sysmem_newptrclear(4);
    char *q;
    t_handle h;
    /* Growing may move the block, so the old pointer is replaced by the result. The size check
       accepts more than 8, as an allocator may round up. */
    p = sysmem_resizeptrclear(p, 8);
    object_post((t_object *)x, "pointer: at least 8 bytes %d, the new ones zero %d",
                sysmem_ptrsize(p) >= 8, p[7] == 0);
    /* 8 bytes take in the literal's NUL, so q can be printed as a string. */
    sysmem_copyptr("abcdefg", p, 8);
    q = getbytes(8);
    sysmem_copyptr(p, q, 8);
    object_post((t_object *)x, "copied: %s", q);
    /* freebytes must be given the same size as getbytes was. */
    freebytes(q, 8);
    sysmem_freeptr(p);

    h = sysmem_newhandleclear(3);
    sysmem_copyptr("abc", *h, 3);
    /* Appending can move the data, so later uses go through *h again. The six letters have no NUL
       until the next call adds one, which %s needs. */
    sysmem_ptrandhand("def", h, 3);
    sysmem_nullterminatehandle(h);
    object_post((t_object *)x, "handle: %s, %ld bytes", *h, (long)sysmem_handlesize(h));
    sysmem_freehandle(h);
}

static void memory_atoms(t_memory *x) {
    t_atom mine[2];
    long ac = 2;
    t_atom *av = mine;
    /* Starts at 1 so that a posted 0 must come from the call, which found room in mine. */
    char alloc = 1;
    atom_alloc_array(2, &ac, &av, &alloc);
    object_post((t_object *)x, "atoms: room for 2 in mine, new array %d", alloc);
    /* Both are also outputs, so they are reset to describe mine again. */
    ac = 2;
    av = mine;
    atom_alloc_array(5, &ac, &av, &alloc);
    object_post((t_object *)x, "atoms: room for 5, %ld given, new array %d", ac, alloc);
    /* Five atoms do not fit in mine, so av now points to heap memory the caller must free. With
       alloc 0 it would still be the stack array. */
    if (alloc)
        sysmem_freeptr(av);
}

static void memory_strings(t_memory *x) {
    char small[8];
    char line[64];
    /* The size counts the NUL, so 7 characters survive: "a long " here, "abcdefg" after the
       append, and "42-word" from the format. */
    strncpy_zero(small, "a long text", sizeof(small));
    object_post((t_object *)x, "strncpy_zero: %s", small);
    strncpy_zero(small, "ab", sizeof(small));
    strncat_zero(small, "cdefghij", sizeof(small));
    object_post((t_object *)x, "strncat_zero: %s", small);
    snprintf_zero(small, sizeof(small), "%d-%s", 42, "words");
    object_post((t_object *)x, "snprintf_zero: %s", small);
    snprintf_zero(line, sizeof(line), "%s", str_tr("untranslated"));
    object_post((t_object *)x, "str_tr: %s, gensym_tr: %s", line, gensym_tr("same")->s_name);
}

static void memory_locks(t_memory *x) {
    long first = systhread_mutex_lock(x->mutex);
    /* Does not take the lock again, so the single unlock below is enough. */
    long again = systhread_mutex_lock(x->mutex);
    long unlocked = systhread_mutex_unlock(x->mutex);
    object_post((t_object *)x, "mutex: locked %ld, locked again by its owner %ld, unlocked %ld",
                first, again, unlocked);
    /* 0 stands for the global region. Regions can be re-entered by their owner, and each enter
       needs its own exit. */
    critical_enter(0);
    critical_enter(0);
    critical_exit(0);
    critical_exit(0);
    critical_enter(x->region);
    object_post((t_object *)x, "critical: regions entered twice and left; tryenter %d",
                critical_tryenter(x->region));
    /* The two exits pair with the enter and the tryenter above. */
    critical_exit(x->region);
    critical_exit(x->region);
}

static void memory_bang(t_memory *x) {
    memory_pointers(x);
    memory_atoms(x);
    memory_strings(x);
    memory_locks(x);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.memory", (method)memory_new, (method)memory_free, (long)sizeof(t_memory),
                  (method)NULL, A_GIMME, 0);
    class_addmethod(c, (method)memory_bang, "bang", 0);
    class_register(CLASS_BOX, c);
    memory_class = c;
}
