/*
 * Host interface: XML trees as a document object model (libxml2 reads the files). Every node
 * is an object freed with object_free; a node a document made is freed with the document at
 * the latest, so a node taken out of the tree is never lost. Strings and atoms handed out are
 * the caller's, freed with sysmem_freeptr; a linklist of elements holds them by reference.
 */
/* nodes, values and character data: src/text/xmltree_nodes.cpp; elements and attributes:
 * src/text/xmltree_elements.cpp; documents, reading and writing: src/text/xmltree_document.cpp */
#ifndef MAXHOST_EXT_XMLTREE_H
#define MAXHOST_EXT_XMLTREE_H

#include "ext_prefix.h"
#include "ext_mess.h"
#include "ext_linklist.h"
#include "ext_sysfile.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef MAXHOST_TYPES_FROM_PLATFORM
/* Declares C calls that build, search, edit, read and write XML trees. The node types have no
   visible fields, so callers hold only pointers and go through the calls. A document creates
   nodes, the node calls place them under a parent, and the element calls keep named attributes on
   them. The xmlparse calls take a file piece by piece as parser events, so their order is the
   order of the text. Values travel as atoms, strings or typed C values. */
typedef struct _xmltree_node t_xmltree_node;
typedef struct _xmltree_charnode t_xmltree_charnode;
typedef struct _xmltree_text t_xmltree_text;
typedef struct _xmltree_comment t_xmltree_comment;
typedef struct _xmltree_cdata t_xmltree_cdata;
typedef struct _xmltree_attribute t_xmltree_attribute;
typedef struct _xmltree_element t_xmltree_element;
typedef struct _xmltree_document t_xmltree_document;
#endif

/* The function parameter is really a pointer to a function, as C adjusts it. It receives untyped
   pointers and must convert them itself before comparing. */
t_max_err xmltree_node_sortchildlist(t_xmltree_node *x, long cmpfn(void *, void *));
/* In the DOM's terms x is the parent, and refchild is the child of x that newchild goes in front
   of. */
t_max_err xmltree_node_insertbefore(t_xmltree_node *x, t_xmltree_node *newchild,
                                    t_xmltree_node *refchild);
t_max_err xmltree_node_replacechild(t_xmltree_node *x, t_xmltree_node *newchild,
                                    t_xmltree_node *refchild);
t_max_err xmltree_node_removechild(t_xmltree_node *x, t_xmltree_node *refchild);
t_max_err xmltree_node_appendchild(t_xmltree_node *x, t_xmltree_node *newchild);
t_atom_long xmltree_node_haschildnodes(t_xmltree_node *x);
/* As in the DOM, a non-zero deep copies the whole subtree and zero copies the node without its
   children. */
t_xmltree_node *xmltree_node_clonenode(t_xmltree_node *x, long deep);
t_max_err xmltree_node_removeallchildren(t_xmltree_node *x);
t_max_err xmltree_node_nodevalue(t_xmltree_node *x, void *attr, long ac, t_atom *av);
/* Counts and atoms come back through ac and av, leaving the return value free for the error code. */
t_max_err xmltree_node_getnodevalue(t_xmltree_node *x, void *attr, long *ac, t_atom **av);
t_max_err xmltree_node_setnodevalasstring(t_xmltree_node *x, char *s);
t_max_err xmltree_node_getnodevalasstring(t_xmltree_node *x, long *len, char **s);
/* The value itself is returned, so there is no error code: a 0 from the long or float reader may
   simply be the stored value. */
t_symbol *xmltree_node_getnodevalue_sym(t_xmltree_node *x);
t_max_err xmltree_node_nodevalue_sym(t_xmltree_node *x, t_symbol *s);
t_atom_long xmltree_node_getnodevalue_long(t_xmltree_node *x);
/* Takes a long where the reader returns t_atom_long. The two can differ in width, as on 64-bit
   Windows, where long has 32 bits. */
t_max_err xmltree_node_nodevalue_long(t_xmltree_node *x, long c);
float xmltree_node_getnodevalue_float(t_xmltree_node *x);
/* Single precision holds whole numbers exactly only up to 16777216; 16777217 passed here arrives
   as 16777216. */
t_max_err xmltree_node_nodevalue_float(t_xmltree_node *x, float f);
/* The caller supplies vals, and max is its room counted in elements, not bytes. */
long xmltree_node_getnodevalue_sym_array(t_xmltree_node *x, long max, t_symbol **vals);
/* x is void *, so the compiler accepts a pointer of any type here; the caller must see that it is
   a node. */
t_max_err xmltree_node_nodevalue_sym_array(void *x, long count, t_symbol **vals);
long xmltree_node_getnodevalue_long_array(t_xmltree_node *x, long max, t_atom_long *vals);
/* Reads long elements, while the matching reader fills t_atom_long ones. One array serves both
   calls only where the two types are the same. */
t_max_err xmltree_node_nodevalue_long_array(void *x, long count, long *vals);
long xmltree_node_getnodevalue_float_array(t_xmltree_node *x, long max, float *vals);
t_max_err xmltree_node_nodevalue_float_array(void *x, long count, float *vals);
/* Character data is the DOM's common ground of text, comments and CDATA. Those are separate C
   types here, so passing one needs a cast. Offsets count from 0: offset 1 and count 3 of "hello"
   give "ell". */
char *xmltree_charnode_substringdata(t_xmltree_charnode *x, long offset, long count);
t_max_err xmltree_charnode_appenddata(t_xmltree_charnode *x, char *data);
t_max_err xmltree_charnode_insertdata(t_xmltree_charnode *x, long offset, char *data);
t_max_err xmltree_charnode_deletedata(t_xmltree_charnode *x, long offset, long count);
/* In the DOM this equals a delete and then an insert at the same offset: "abcdef" with offset 2,
   count 3 and data "X" becomes "abXf". */
t_max_err xmltree_charnode_replacedata(t_xmltree_charnode *x, long offset, long count, char *data);
void xmltree_document_filename(t_xmltree_document *x, t_object *attr, long argc, t_atom *argv);
t_max_err xmltree_document_read(t_xmltree_document *x, t_symbol *s, long ac, t_atom *av);
t_max_err xmltree_document_write(t_xmltree_document *x, t_symbol *s, long ac, t_atom *av);
/* Works on a file handle already open, unlike xmltree_document_write, which takes a symbol and
   atoms. */
void xmltree_node_write(t_xmltree_node *x, t_filehandle fh, long depth);
void xmltree_document_print(t_xmltree_document *x);
/* A DOM create call does not place the node; it shows up in the tree only after an append, insert
   or replace call. */
t_xmltree_element *xmltree_document_createelement(t_xmltree_document *x, t_symbol *tagname);
t_xmltree_text *xmltree_document_createtextnode(t_xmltree_document *x, char *data);
t_xmltree_comment *xmltree_document_createcomment(t_xmltree_document *x, char *data);
t_xmltree_cdata *xmltree_document_createcdatasection(t_xmltree_document *x, char *data);
/* An attribute is joined to its element with xmltree_element_setattributenode, not appended as a
   child. */
t_xmltree_attribute *xmltree_document_createattribute(t_xmltree_document *x, t_symbol *name);
t_linklist *xmltree_document_getelementsbytagname(t_xmltree_document *x, t_symbol *tagname);
/* In the usual parser convention attr alternates names and values and ends with NULL: id="a"
   arrives as "id", "a", NULL. */
void xmltree_document_xmlparse_element_start(t_xmltree_document *x, const char *el,
                                             const char **attr);
void xmltree_document_xmlparse_element_end(t_xmltree_document *x, const char *el);
void xmltree_document_xmlparse_default(t_xmltree_document *x, const char *s, int len);
/* The length is passed because parser text need not end in a zero. Parsers may also deliver one
   run of text in several calls, so one call is not necessarily one whole text. */
void xmltree_document_xmlparse_characterdata(t_xmltree_document *x, const char *s, int len);
/* Character data that arrives between this event and the matching end event belongs to the CDATA
   section. */
void xmltree_document_xmlparse_cdata_start(t_xmltree_document *x);
void xmltree_document_xmlparse_cdata_end(t_xmltree_document *x);
/* No length is passed, so s must end in a zero. */
void xmltree_document_xmlparse_comment(t_xmltree_document *x, const char *s);
void xmltree_document_xmlparse_doctype_start(t_xmltree_document *x, const char *s);
void xmltree_document_xmlparse_doctype_end(t_xmltree_document *x);
void xmltree_document_createheader(t_xmltree_document *x, t_symbol *encoding);
/* In XML the two parts are written as <?target data?>. */
void xmltree_document_createprocessinginstruction(t_xmltree_document *x, t_symbol *target,
                                                  t_symbol *data);
void *xmltree_document_new(t_symbol *s, long argc, t_atom *argv);
void xmltree_document_free(t_xmltree_document *x);
t_max_err xmltree_element_getattribute(t_xmltree_element *x, t_symbol *attrname, long *ac,
                                       t_atom **av);
t_max_err xmltree_element_setattribute(t_xmltree_element *x, t_symbol *attrname, long ac,
                                       t_atom *av);
t_max_err xmltree_element_removeattribute(t_xmltree_element *x, t_symbol *attrname);
t_xmltree_attribute *xmltree_element_getattributenode(t_xmltree_element *x, t_symbol *attrname);
/* Returns an attribute pointer, not a t_max_err, so a non-zero result must not be read as an
   error. */
t_xmltree_attribute *xmltree_element_setattributenode(t_xmltree_element *x,
                                                      t_xmltree_attribute *attr);
t_xmltree_attribute *xmltree_element_removeattributenode(t_xmltree_element *x,
                                                         t_xmltree_attribute *attr);
t_linklist *xmltree_element_getelementsbytagname(t_xmltree_element *x, t_symbol *tagname);
/* Despite the prefix, the first argument is an attribute, not an element; the parameters are those
   of xmltree_attr_symcompare. */
long xmltree_element_symcompare(t_xmltree_attribute *x, t_symbol *name);
void *xmltree_element_new(t_symbol *s, long argc, t_atom *argv);
void xmltree_element_free(t_xmltree_element *x);
t_symbol *xmltree_element_getattribute_sym(t_xmltree_element *x, t_symbol *attrname);
t_max_err xmltree_element_setattribute_sym(t_xmltree_element *x, t_symbol *attrname, t_symbol *s);
t_atom_long xmltree_element_getattribute_long(t_xmltree_element *x, t_symbol *attrname);
/* Takes t_atom_long, the type its reader returns, unlike xmltree_node_nodevalue_long. */
t_max_err xmltree_element_setattribute_long(t_xmltree_element *x, t_symbol *attrname,
                                            t_atom_long c);
float xmltree_element_getattribute_float(t_xmltree_element *x, t_symbol *attrname);
t_max_err xmltree_element_setattribute_float(t_xmltree_element *x, t_symbol *attrname, float f);
long xmltree_element_getattribute_sym_array(t_xmltree_element *x, t_symbol *attrname, long max,
                                            t_symbol **vals);
t_max_err xmltree_element_setattribute_sym_array(void *x, t_symbol *attrname, long count,
                                                 t_symbol **vals);
long xmltree_element_getattribute_long_array(t_xmltree_element *x, t_symbol *attrname, long max,
                                             t_atom_long *vals);
/* Reads long elements, though the matching reader fills t_atom_long ones; convert the array where
   the types differ. */
t_max_err xmltree_element_setattribute_long_array(void *x, t_symbol *attrname, long count,
                                                  long *vals);
long xmltree_element_getattribute_float_array(t_xmltree_element *x, t_symbol *attrname, long max,
                                              float *vals);
t_max_err xmltree_element_setattribute_float_array(void *x, t_symbol *attrname, long count,
                                                   float *vals);
long xmltree_attr_symcompare(t_xmltree_attribute *x, t_symbol *name);
void *xmltree_attribute_new(t_symbol *s, long argc, t_atom *argv);
void xmltree_attribute_free(t_xmltree_attribute *x);
void *xmltree_text_new(t_symbol *s, long argc, t_atom *argv);
/* As in the DOM, x keeps the text before offset and the returned node holds the rest: "hello
   world" split at 5 gives "hello" and " world". */
t_xmltree_text *xmltree_text_splittext(t_xmltree_text *x, long offset);
void xmltree_text_free(t_xmltree_text *x);
void *xmltree_comment_new(t_symbol *s, long argc, t_atom *argv);
void xmltree_comment_free(t_xmltree_comment *x);
void *xmltree_cdata_new(t_symbol *s, long argc, t_atom *argv);
/* Splits like xmltree_text_splittext, but both halves are CDATA sections. */
t_xmltree_cdata *xmltree_cdata_splittext(t_xmltree_cdata *x, long offset);
void xmltree_cdata_free(t_xmltree_cdata *x);

#ifdef __cplusplus
}
#endif

#endif
