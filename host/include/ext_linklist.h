/*
 * Host interface: linked lists of pointers, host objects freed with object_free.
 *
 * What a list holds is freed with it (object_free, or sysmem_freeptr with OBJ_FLAG_MEMORY)
 * unless its flags say OBJ_FLAG_REF or OBJ_FLAG_DATA; the "chuck" calls take an item out or
 * drop the list without freeing what it holds.
 */
/* linklists: src/data/linklist.cpp */
#ifndef MAXHOST_EXT_LINKLIST_H
#define MAXHOST_EXT_LINKLIST_H

#include "ext_mess.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef struct _linklist t_linklist;

/* A node of a list: the item it holds and its neighbours (NULL past an end). */
typedef struct _llelem {
    t_object *thing;
    struct _llelem *next;
    struct _llelem *prev;
    long flags;
    long marked;
} t_llelem;

/* How a hashtab or linklist treats what it holds. */
typedef enum {
    OBJ_FLAG_OBJ = 0x0,    /* an object: freed with object_free */
    OBJ_FLAG_REF = 0x1,    /* not the container's: never freed by it */
    OBJ_FLAG_DATA = 0x2,   /* plain data: never freed, never sent a method */
    OBJ_FLAG_MEMORY = 0x4, /* a block: freed with sysmem_freeptr */
    OBJ_FLAG_SILENT = 0x100,
    OBJ_FLAG_INHERITABLE = 0x200,
    OBJ_FLAG_ITERATING = 0x1000,
    OBJ_FLAG_CLONE = 0x2000,
    OBJ_FLAG_DANGER = 0x20000000,
    OBJ_FLAG_DEBUG = 0x40000000
} e_max_datastore_flags;
#endif

BEGIN_USING_C_LINKAGE

t_linklist *linklist_new(void);
/* Frees the list and nothing it holds. */
void linklist_chuck(t_linklist *x);
t_atom_long linklist_getsize(t_linklist *x);
/* NULL for an index out of range. */
void *linklist_getindex(t_linklist *x, long index);
/* The new item's index, or -1 when it could not be added. */
t_atom_long linklist_append(t_linklist *x, void *o);
t_atom_long linklist_insertindex(t_linklist *x, void *o, long index);
/* Inserted before the first item cmpfn(item, o) finds greater (cmpfn answers < 0, 0, > 0). */
long linklist_insert_sorted(t_linklist *x, void *o, long cmpfn(void *, void *));
/* Remove an item, freeing it (delete) or not (chuck); the index removed, or -1. */
t_atom_long linklist_deleteindex(t_linklist *x, long index);
long linklist_chuckindex(t_linklist *x, long index);
long linklist_deleteobject(t_linklist *x, void *o);
long linklist_chuckobject(t_linklist *x, void *o);
/* Removes every item, freeing them. */
void linklist_clear(t_linklist *x);
/* Copies up to max items into a; the count copied. */
t_atom_long linklist_makearray(t_linklist *x, void **a, long max);
void linklist_reverse(t_linklist *x);
/* Moves every item i places toward the front, the first ones going to the end. */
void linklist_rotate(t_linklist *x, long i);
void linklist_swap(t_linklist *x, long a, long b);
/* The index of the first item cmpfn(item, cmpdata) answers non-zero for, in *o; -1 and NULL
 * when none does. */
t_atom_long linklist_findfirst(t_linklist *x, void **o, long cmpfn(void *, void *), void *cmpdata);
/* A stable sort: cmpfn(a, b) non-zero when a goes before b. */
void linklist_sort(t_linklist *x, long cmpfn(void *, void *));
/* Calls fun(item, arg) for each item; the _break form stops at the first that answers
 * non-zero and answers that. */
void linklist_funall(t_linklist *x, method fun, void *arg);
t_atom_long linklist_funall_break(t_linklist *x, method fun, void *arg);
/* Sends a method, with up to seven pointer-sized arguments, to every item. */
void linklist_methodall_imp(void *x, void *sym, void *p1, void *p2, void *p3, void *p4, void *p5,
                            void *p6, void *p7, void *p8);
void linklist_flags(t_linklist *x, long flags);
t_atom_long linklist_getflags(t_linklist *x);
/* An item's index, or MAX_ERR_GENERIC when it is not in the list. */
t_atom_long linklist_objptr2index(t_linklist *x, void *p);
/* Every item for which cmpfn(item, cmpdata) is non-zero, in a new list that does not own
 * them; *out is left as it was when none matches. */
void linklist_findall(t_linklist *x, t_linklist **out, long cmpfn(void *, void *), void *cmpdata);
void *linklist_funindex(t_linklist *x, long i, method fun, void *arg);
void *linklist_substitute(t_linklist *x, void *p, void *newp);
/* Walking the list: each sets its pointer to the neighbour, NULL past an end. */
void *linklist_next(t_linklist *x, void *p, void **next);
void *linklist_prev(t_linklist *x, void *p, void **prev);
void *linklist_last(t_linklist *x, void **item);
/* Without the lock every call holds (readonly non-zero), for a list one thread uses at a time. */
void linklist_readonly(t_linklist *x, long readonly);

/* The nodes. index2ptr and ptr2index: NULL and -1 outside the list. Inserting next to an item
 * (afterobjptr, beforeobjptr) or before a node (insertptr; NULL: at the end) answers the new
 * node, moving an item next to another answers its node; NULL when the item named is not in
 * the list. deleteptr and chuckptr remove a node (freeing its item, or not) and answer its
 * index, or -1. A node of linklistelem_new, its thing set, goes in with insertnodeindex,
 * insertnodeptr (before p2) or appendnode, and the list owns it then; linklistelem_free frees
 * a node and its item as the list's flags say, taking it out of the list first. */
t_llelem *linklist_index2ptr(t_linklist *x, long index);
long linklist_ptr2index(t_linklist *x, t_llelem *p);
t_llelem *linklist_insertafterobjptr(t_linklist *x, void *o, void *objptr);
t_llelem *linklist_insertbeforeobjptr(t_linklist *x, void *o, void *objptr);
t_llelem *linklist_moveafterobjptr(t_linklist *x, void *o, void *objptr);
t_llelem *linklist_movebeforeobjptr(t_linklist *x, void *o, void *objptr);
t_llelem *linklist_insertptr(t_linklist *x, void *o, t_llelem *p);
long linklist_deleteptr(t_linklist *x, t_llelem *p);
long linklist_chuckptr(t_linklist *x, t_llelem *p);
long linklist_insertnodeindex(t_linklist *x, t_llelem *p, long index);
t_llelem *linklist_insertnodeptr(t_linklist *x, t_llelem *p1, t_llelem *p2);
long linklist_appendnode(t_linklist *x, t_llelem *p);
t_llelem *linklistelem_new(void);
void linklistelem_free(t_linklist *x, t_llelem *elem);

/* A comparison for findfirst/findall: 1 when both pointers are the same item. */
long linklist_match(void *a, void *b);
/* Randomises the order of the items. */
void linklist_shuffle(t_linklist *x);
/* Sends a method, with up to seven pointer-sized arguments, to the item at index i. */
void *linklist_methodindex_imp(void *x, void *i, void *s, void *p1, void *p2, void *p3, void *p4,
                               void *p5, void *p6, void *p7);

END_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
#define linklist_methodall(...)                                                                    \
    MAXHOST_CALL_WITH_8_(linklist_methodall_imp, __VA_ARGS__, 0, 0, 0, 0, 0, 0, 0, 0, 0)
#define linklist_methodindex(x, i, ...)                                                            \
    MAXHOST_CALL_WITH_8_(linklist_methodindex_imp, x, (t_ptr_int)(i), __VA_ARGS__, 0, 0, 0, 0, 0,  \
                         0, 0, 0, 0)
#endif

#endif
