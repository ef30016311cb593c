/*
 * demo.xml: an XML tree built from messages, written, read back and searched.
 *
 * "element tag" opens an element inside the one open (or the document), "up" closes it,
 * "attr name values..." sets an attribute of the open element, "text words..." and "comment
 * words..." add character data to it. "print" posts the document, "write name" and "read
 * name" use a file in the folder HOME names, "find tag attr" posts each element of that tag
 * with the attribute's value, in its Latin-1 bytes too. "clear" starts a new document.
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_charset.h"
#include "ext_xmltree.h"

#include <stdlib.h>

/* Each instance keeps one XML document and a pointer to the element that new content goes into,
   with NULL standing for the document itself. Messages append at that point through one parent
   lookup; opening an element moves the pointer down, and closing one works out the parent again by
   searching the tree. The pointer is borrowed from the document, so whatever replaces the tree
   must also reset it. Writing, printing and searching leave it where it is. */
typedef struct _xmldemo {
    t_object ob;
    t_xmltree_document *doc;
    t_xmltree_node *open; /* NULL: the document itself */
} t_xmldemo;

static t_class *xmldemo_class = NULL;

static void *xmldemo_new(t_symbol *s, long argc, t_atom *argv) {
    t_xmldemo *x = (t_xmldemo *)object_alloc(xmldemo_class);
    (void)s;
    (void)argc;
    (void)argv;
    if (!x)
        return NULL;
    x->doc = (t_xmltree_document *)xmltree_document_new(NULL, 0, NULL);
    x->open = NULL;
    return x;
}

static void xmldemo_free(t_xmldemo *x) {
    /* The open element is a node of this tree, so it gets no free of its own. */
    xmltree_document_free(x->doc);
}

static t_xmltree_node *xmldemo_parent(t_xmldemo *x) {
    /* A document is a node too, which is why the cast lets callers append to either one without a
       special case. */
    return x->open ? x->open : (t_xmltree_node *)x->doc;
}

static void xmldemo_element(t_xmldemo *x, t_symbol *tag) {
    t_xmltree_element *e = xmltree_document_createelement(x->doc, tag);
    /* The open element moves only when the append succeeds. After a refusal, later messages still
       go to the element that was open before. */
    if (xmltree_node_appendchild(xmldemo_parent(x), (t_xmltree_node *)e) == MAX_ERR_NONE)
        x->open = (t_xmltree_node *)e;
}

/* The element list of the document holds the open element's parent as an element, if any. */
static void xmldemo_up(t_xmldemo *x) {
    t_linklist *all = xmltree_document_getelementsbytagname(x->doc, gensym("*"));
    t_xmltree_node *parent = NULL;
    long i, n = linklist_getsize(all);
    /* With nothing open the loop body never runs and the document stays the target. For a > b > c
       with c open, a holds c and then b holds c, so the last match, b, becomes the parent. An
       outermost element has no holder, which leaves NULL. */
    for (i = 0; i < n && x->open; i++) {
        t_xmltree_node *e = (t_xmltree_node *)linklist_getindex(all, i);
        t_linklist *below =
            xmltree_element_getelementsbytagname((t_xmltree_element *)e, gensym("*"));
        long j, m = linklist_getsize(below);
        for (j = 0; j < m; j++)
            if (linklist_getindex(below, j) == x->open) {
                parent = e; /* the deepest holder comes last in document order */
                break;
            }
        object_free(below);
    }
    /* The parent found is still used after both kinds of list are freed, so this relies on the
       lists not owning the elements they hold. */
    object_free(all);
    x->open = parent;
}

static void xmldemo_attr(t_xmldemo *x, t_symbol *s, long argc, t_atom *argv) {
    (void)s;
    /* An attribute needs an element to sit on, so the message does nothing at document level or
       without a name. "attr size 3 4" sets size from the two atoms after the name. */
    if (!x->open || argc < 1)
        return;
    xmltree_element_setattribute((t_xmltree_element *)x->open, atom_getsym(argv), argc - 1,
                                 argv + 1);
}

static void xmldemo_data(t_xmldemo *x, long argc, t_atom *argv, int comment) {
    char *text = NULL;
    long size = 0;
    t_xmltree_node *node;
    /* A zero size and a null pointer ask atom_gettext to allocate the text itself, so this method
       has to free it. Should no text come back, an empty string is used for the node. */
    atom_gettext(argc, argv, &size, &text, 0);
    node = comment ? (t_xmltree_node *)xmltree_document_createcomment(x->doc, text ? text : "")
                   : (t_xmltree_node *)xmltree_document_createtextnode(x->doc, text ? text : "");
    xmltree_node_appendchild(xmldemo_parent(x), node);
    sysmem_freeptr(text);
}

static void xmldemo_text(t_xmldemo *x, t_symbol *s, long argc, t_atom *argv) {
    (void)s;
    xmldemo_data(x, argc, argv, 0);
}

static void xmldemo_comment(t_xmldemo *x, t_symbol *s, long argc, t_atom *argv) {
    (void)s;
    xmldemo_data(x, argc, argv, 1);
}

static void xmldemo_print(t_xmldemo *x) {
    xmltree_document_print(x->doc);
}

static t_atom xmldemo_file(t_symbol *name) {
    char full[MAX_PATH_CHARS];
    const char *home = getenv("HOME");
    t_atom a;
    /* Without HOME the path starts at the current folder, and snprintf cuts one that is too long
       for the buffer. gensym keeps its own copy of the characters, so the atom outlives this local
       array. */
    snprintf(full, sizeof(full), "%s/%s", home ? home : ".", name->s_name);
    atom_setsym(&a, gensym(full));
    return a;
}

static void xmldemo_write(t_xmldemo *x, t_symbol *name) {
    t_atom a = xmldemo_file(name);
    object_post((t_object *)x, "write %s: %s", name->s_name,
                xmltree_document_write(x->doc, NULL, 1, &a) == MAX_ERR_NONE ? "done" : "refused");
}

static void xmldemo_read(t_xmldemo *x, t_symbol *name) {
    t_atom a = xmldemo_file(name);
    t_max_err err = xmltree_document_read(x->doc, NULL, 1, &a);
    /* A successful read replaces the content the open element belonged to, so insertion starts
       again at the document. A refused read keeps the insertion point. */
    if (!err)
        x->open = NULL;
    object_post((t_object *)x, "read %s: %s", name->s_name,
                err == MAX_ERR_NONE ? "done" : "refused");
}

static void xmldemo_find(t_xmldemo *x, t_symbol *tag, t_symbol *attr) {
    t_linklist *found = xmltree_document_getelementsbytagname(x->doc, tag);
    long i, n = linklist_getsize(found);
    object_post((t_object *)x, "find %s: %ld", tag->s_name, n);
    for (i = 0; i < n; i++) {
        t_xmltree_element *e = (t_xmltree_element *)linklist_getindex(found, i);
        t_symbol *value;
        char *latin1 = NULL;
        long bytes = 0;
        /* Asking for the node first tells a missing attribute apart from one that is present but
           empty. */
        if (!xmltree_element_getattributenode(e, attr)) {
            object_post((t_object *)x, "  %ld: no %s", i, attr->s_name);
            continue;
        }
        value = xmltree_element_getattribute_sym(e, attr);
        /* The two byte counts can differ: an e with an acute accent takes two bytes in UTF-8 and
           one in Latin-1. The converted buffer is freed here, while any conversion error goes to
           the other branch. */
        if (charset_convert(gensym("utf_8"), value->s_name, (long)strlen(value->s_name),
                            gensym("iso_8859_1"), &latin1, &bytes) == MAX_ERR_NONE) {
            object_post((t_object *)x, "  %ld: %s=%s, %ld bytes in Latin-1", i, attr->s_name,
                        value->s_name, bytes);
            sysmem_freeptr(latin1);
        } else {
            object_post((t_object *)x, "  %ld: %s=%s, not Latin-1", i, attr->s_name, value->s_name);
        }
    }
    object_free(found);
}

static void xmldemo_clear(t_xmldemo *x) {
    xmltree_document_free(x->doc);
    x->doc = (t_xmltree_document *)xmltree_document_new(NULL, 0, NULL);
    /* The old element went with the freed document, so keeping the pointer would make the next
       append use freed memory. */
    x->open = NULL;
}

void ext_main(void *r) {
    t_class *c = class_new("demo.xml", (method)xmldemo_new, (method)xmldemo_free, sizeof(t_xmldemo),
                           NULL, A_GIMME, 0);
    (void)r;
    /* The casts to method hide the real signatures from the compiler, so each type list must match
       its function: A_SYM passes one symbol, A_GIMME passes the selector, a count and the atoms. */
    class_addmethod(c, (method)xmldemo_element, "element", A_SYM, 0);
    class_addmethod(c, (method)xmldemo_up, "up", 0);
    class_addmethod(c, (method)xmldemo_attr, "attr", A_GIMME, 0);
    class_addmethod(c, (method)xmldemo_text, "text", A_GIMME, 0);
    class_addmethod(c, (method)xmldemo_comment, "comment", A_GIMME, 0);
    class_addmethod(c, (method)xmldemo_print, "print", 0);
    class_addmethod(c, (method)xmldemo_write, "write", A_SYM, 0);
    class_addmethod(c, (method)xmldemo_read, "read", A_SYM, 0);
    class_addmethod(c, (method)xmldemo_find, "find", A_SYM, A_SYM, 0);
    class_addmethod(c, (method)xmldemo_clear, "clear", 0);
    class_register(CLASS_BOX, c);
    xmldemo_class = c;
}
