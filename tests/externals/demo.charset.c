/*
 * demo.charset: text between character sets, as the manual's unicode chapter shows it.
 *
 * "count word" posts the characters and bytes of a UTF-8 word; "from word n" the word from
 * its n-th character on; "convert encoding word" converts the word from UTF-8 with
 * charset_convert, posts the bytes, and brings them back with a charset_converter object;
 * "wide word" posts the word's UTF-16 units and the UTF-8 made from them again.
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_charset.h"

typedef struct _charset_demo {
    t_object ob;
} t_charset_demo;

static t_class *charset_demo_class = NULL;

static void *charset_demo_new(t_symbol *s, long argc, t_atom *argv) {
    (void)s;
    (void)argc;
    (void)argv;
    return object_alloc(charset_demo_class);
}

static void charset_demo_count(t_charset_demo *x, t_symbol *word) {
    long bytes = 0;
    long chars = charset_utf8_count(word->s_name, &bytes);
    object_post((t_object *)x, "count: %ld characters in %ld bytes", chars, bytes);
}

static void charset_demo_from(t_charset_demo *x, t_symbol *word, long n) {
    long at = 0;
    char *rest = charset_utf8_offset(word->s_name, n, &at);
    object_post((t_object *)x, "from %ld: %s (byte %ld)", n, rest, at);
}

static void charset_demo_hex(t_charset_demo *x, const char *label, const char *bytes, long n) {
    char text[256] = "";
    long i;
    for (i = 0; i < n && i < 60; i++)
        snprintf(text + strlen(text), sizeof(text) - strlen(text), " %02x",
                 (unsigned char)bytes[i]);
    object_post((t_object *)x, "%s:%s", label, text);
}

static void charset_demo_convert(t_charset_demo *x, t_symbol *encoding, t_symbol *word) {
    char *out = NULL;
    long outbytes = 0;
    char *back = NULL;
    long backbytes = 0;
    t_object *conv;
    if (charset_convert(gensym("utf_8"), word->s_name, (long)strlen(word->s_name), encoding, &out,
                        &outbytes) != MAX_ERR_NONE) {
        object_post((t_object *)x, "convert: %s refused", encoding->s_name);
        return;
    }
    charset_demo_hex(x, encoding->s_name, out, outbytes);
    conv =
        (t_object *)object_new(CLASS_NOBOX, gensym("charset_converter"), encoding, gensym("utf_8"));
    if (conv) {
        if (object_method(conv, gensym("convert"), out, outbytes, &back, &backbytes) ==
            MAX_ERR_NONE) {
            object_post((t_object *)x, "back: %s (%ld bytes)", back, backbytes);
            sysmem_freeptr(back);
        }
        object_free(conv);
    }
    sysmem_freeptr(out);
}

static void charset_demo_wide(t_charset_demo *x, t_symbol *word) {
    long units = 0;
    long bytes = 0;
    unsigned short *wide = charset_utf8tounicode(word->s_name, &units);
    char *utf8;
    char text[256] = "";
    long i;
    if (!wide)
        return;
    for (i = 0; i < units && i < 40; i++)
        snprintf(text + strlen(text), sizeof(text) - strlen(text), " %04x", wide[i]);
    object_post((t_object *)x, "wide: %ld units:%s", units, text);
    utf8 = charset_unicodetoutf8(wide, units, &bytes);
    object_post((t_object *)x, "utf-8 again: %s (%ld bytes)", utf8, bytes);
    sysmem_freeptr(utf8);
    sysmem_freeptr(wide);
}

void ext_main(void *r) {
    t_class *c = class_new("demo.charset", (method)charset_demo_new, NULL, sizeof(t_charset_demo),
                           NULL, A_GIMME, 0);
    (void)r;
    class_addmethod(c, (method)charset_demo_count, "count", A_SYM, 0);
    class_addmethod(c, (method)charset_demo_from, "from", A_SYM, A_LONG, 0);
    class_addmethod(c, (method)charset_demo_convert, "convert", A_SYM, A_SYM, 0);
    class_addmethod(c, (method)charset_demo_wide, "wide", A_SYM, 0);
    class_register(CLASS_BOX, c);
    charset_demo_class = c;
}
