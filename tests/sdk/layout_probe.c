/*
 * Prints the sizes and field offsets an external depends on: built once with our headers and
 * once with the platform's, the two outputs must be the same, or a binary built with one set
 * would misread the host built with the other. (t_class is longer here by the host's own
 * record, after the platform's fields: externals never make one.)
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_hashtab.h"

#include <stdio.h>

#define SIZE(type) printf("sizeof(%s) %zu\n", #type, sizeof(type))
#define FIELD(type, field) printf("offsetof(%s, %s) %zu\n", #type, #field, offsetof(type, field))

int main(void) {
    SIZE(t_object);
    FIELD(t_object, o_outlet);
    SIZE(t_atom);
    FIELD(t_atom, a_w);
    SIZE(t_symbol);
    SIZE(t_messlist);
    FIELD(t_class, c_sym);
    FIELD(t_class, c_flags);
    FIELD(t_class, c_superclass);
    SIZE(t_common_symbols_table);
    FIELD(t_common_symbols_table, s_dumpout);
    FIELD(t_common_symbols_table, s_zoom);
    SIZE(t_hashtab_entry);
    FIELD(t_hashtab_entry, parent);
    SIZE(t_atom_long);
    SIZE(t_max_err);
    SIZE(t_filepath);
    SIZE(t_bool);
    SIZE(t_atomarray);
    FIELD(t_atomarray, ac);
    FIELD(t_atomarray, av);
    FIELD(t_atomarray, flags);
    printf("A_GIMME %d A_CANT %d A_GIMMEBACK %d A_DEFER_LOW %d\n", A_GIMME, A_CANT, A_GIMMEBACK,
           A_DEFER_LOW);
    printf("ATTR_SET_OPAQUE_USER %d CLASS_FLAG_NEWDICTIONARY %ld OBJ_FLAG_DATA %d\n",
           ATTR_SET_OPAQUE_USER, (long)CLASS_FLAG_NEWDICTIONARY, OBJ_FLAG_DATA);
    printf("MAX_ERR_OUT_OF_MEM %d MAX_PATH_CHARS %d MAX_FILENAME_CHARS %d MAGIC %ld\n",
           MAX_ERR_OUT_OF_MEM, MAX_PATH_CHARS, MAX_FILENAME_CHARS, (long)MAGIC);
    printf(
        "SYSTHREAD_MUTEX_RECURSIVE %d TEXT_NULL_TERMINATE %ld SYSFILE_FROMLEOF %d READ_PERM %d\n",
        SYSTHREAD_MUTEX_RECURSIVE, (long)TEXT_NULL_TERMINATE, SYSFILE_FROMLEOF, READ_PERM);
    printf("ATTR_SET_DEFER %d ATTR_GET_USURP_LOW %d ATTR_DIRTY %d\n", ATTR_SET_DEFER,
           ATTR_GET_USURP_LOW, ATTR_DIRTY);
    printf("C74_LITTLE_ENDIAN %d FOUR_CHAR_CODE %lu BYTEORDER_MSBW32 %ld\n", C74_LITTLE_ENDIAN,
           (unsigned long)FOUR_CHAR_CODE(0x54455854), (long)BYTEORDER_MSBW32(0x01020304));
    return 0;
}
