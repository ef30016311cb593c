/*
 * Host interface: converting text between character sets (iconv underneath) and counting the
 * characters of UTF-8 text. Buffers handed out are the caller's, freed with sysmem_freeptr.
 */
/* character sets: src/text/charset.cpp */
#ifndef MAXHOST_EXT_CHARSET_H
#define MAXHOST_EXT_CHARSET_H

#include "ext_prefix.h"
#include "ext_mess.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
/* The converter object made by object_new(CLASS_NOBOX, gensym("charset_converter"), from, to);
 * its "convert" method takes (text, bytes, &out, &outbytes). The fields are the host's. */
typedef struct _charset_converter {
    t_object ob;
    void *conv;
    void *src_encoding;
    void *dst_encoding;
} t_charset_converter;
#endif

t_max_err charset_convert(t_symbol *src_encoding, const char *in, long inbytes,
                          t_symbol *dest_encoding, char **out, long *outbytes);
unsigned short *charset_utf8tounicode(char *s, long *outlen);
char *charset_unicodetoutf8(unsigned short *s, long len, long *outlen);
long charset_utf8_count(char *utf8, long *bytecount);
char *charset_utf8_offset(char *utf8, long charoffset, long *byteoffset);

END_USING_C_LINKAGE

#endif
