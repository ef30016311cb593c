/*
 * Prints the sizes and field offsets an external depends on: built once with our headers and
 * once with the platform's, the two outputs must be the same, or a binary built with one set
 * would misread the host built with the other. (t_class is longer here by the host's own
 * record, after the platform's fields: externals never make one.)
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_hashtab.h"
#include "ext_buffer.h"
#include "buffer.h"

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
    SIZE(t_buffer_info);
    FIELD(t_buffer_info, b_samples);
    FIELD(t_buffer_info, b_frames);
    FIELD(t_buffer_info, b_nchans);
    FIELD(t_buffer_info, b_size);
    FIELD(t_buffer_info, b_sr);
    FIELD(t_buffer_info, b_modtime);
    FIELD(t_buffer_info, b_rfu);
    SIZE(struct _buffer);
    FIELD(struct _buffer, b_valid);
    FIELD(struct _buffer, b_samples);
    FIELD(struct _buffer, b_frames);
    FIELD(struct _buffer, b_nchans);
    FIELD(struct _buffer, b_size);
    FIELD(struct _buffer, b_sr);
    FIELD(struct _buffer, b_msr);
    FIELD(struct _buffer, b_memory);
    FIELD(struct _buffer, b_name);
    FIELD(struct _buffer, b_inst);
    FIELD(struct _buffer, b_wind);
    FIELD(struct _buffer, b_zim);
    FIELD(struct _buffer, b_filename);
    FIELD(struct _buffer, b_modtime);
    FIELD(struct _buffer, b_peer);
    FIELD(struct _buffer, b_inuse);
    FIELD(struct _buffer, b_padding);
    FIELD(struct _buffer, b_mutex);
    FIELD(struct _buffer, b_dirty_done);
    FIELD(struct _buffer, b_filevol);
    SIZE(t_int32_atomic);
    SIZE(t_int64_atomic);
    printf("MAXCHAN %d bi_numparams %d\n", MAXCHAN, bi_numparams);
    printf("A_GIMME %d A_CANT %d A_GIMMEBACK %d A_DEFER_LOW %d\n", A_GIMME, A_CANT, A_GIMMEBACK,
           A_DEFER_LOW);
    printf("ATTR_SET_OPAQUE_USER %d CLASS_FLAG_NEWDICTIONARY %ld OBJ_FLAG_DATA %d\n",
           ATTR_SET_OPAQUE_USER, (long)CLASS_FLAG_NEWDICTIONARY, OBJ_FLAG_DATA);
    printf("MAX_ERR_OUT_OF_MEM %d MAX_PATH_CHARS %d MAX_FILENAME_CHARS %d MAGIC %ld\n",
           MAX_ERR_OUT_OF_MEM, MAX_PATH_CHARS, MAX_FILENAME_CHARS, (long)MAGIC);
    printf(
        "SYSTHREAD_MUTEX_RECURSIVE %d TEXT_NULL_TERMINATE %ld SYSFILE_FROMLEOF %d READ_PERM %d\n",
        SYSTHREAD_MUTEX_RECURSIVE, (long)TEXT_NULL_TERMINATE, SYSFILE_FROMLEOF, READ_PERM);
    return 0;
}
