/*
 * Prints the sizes and field offsets an external depends on: built once with our headers and
 * once with the platform's, the two outputs must be the same, or a binary built with one set
 * would misread the host built with the other. (t_class is longer here by the host's own
 * record, after the platform's fields: externals never make one.)
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_hashtab.h"
#include "ext_linklist.h"
#include "ext_dictionary.h"
#include "z_dsp.h"
#include "r_pfft.h"
#include "ext_buffer.h"
#include "buffer.h"
#include "ext_sysparallel.h"
#include "ext_backgroundtask.h"
#include "ext_database.h"
#include "ext_preferences.h"
#include "ext_itm.h"
#include "ext_obstring.h"
#include "ext_symobject.h"
#include "ext_quickmap.h"
#include "ext_sndfile.h"
#include "ext_atombuf.h"
#include "ext_expr.h"
#include "ext_path.h"
#include "ext_packages.h"
#include "jgraphics.h"
#include "max_keydefs.h"

#include <stdio.h>
#include <string.h>

/* Writes one line of text for each size, offset, constant or macro result, in a fixed order, so
   that two builds can be compared line by line. The macros turn their arguments into the label as
   well as the measurement, which keeps the two from drifting apart. Nothing here judges the
   numbers, and the program reads no input. A type or field can be added only if both header sets
   declare it, because the same source has to compile with each. */
#define SIZE(type) printf("sizeof(%s) %zu\n", #type, sizeof(type))
/* Offsets catch what sizes miss: two int fields that trade places leave sizeof unchanged, but
   their offsets change from 0 and 4 to 4 and 0. offsetof cannot be used on a bit-field. */
#define FIELD(type, field) printf("offsetof(%s, %s) %zu\n", #type, #field, offsetof(type, field))

int main(void) {
    SIZE(t_object);
    FIELD(t_object, o_outlet);
    SIZE(t_atom);
    FIELD(t_atom, a_w);
    SIZE(t_symbol);
    SIZE(t_messlist);
    /* Only offsets are printed for this type, as a size line would differ between the two builds
       by design. */
    FIELD(t_class, c_sym);
    FIELD(t_class, c_flags);
    FIELD(t_class, c_superclass);
    SIZE(t_method_object);
    FIELD(t_method_object, messlist_entry);
    /* Sampled fields help to locate a difference in a long table. On a 64-bit build, one more
       symbol pointer ahead of a sampled field moves its offset by 8. */
    FIELD(t_common_symbols_table, version);
    SIZE(t_common_symbols_table);
    FIELD(t_common_symbols_table, s_dumpout);
    FIELD(t_common_symbols_table, s_zoom);
    SIZE(t_hashtab_entry);
    FIELD(t_hashtab_entry, parent);
    SIZE(t_llelem);
    FIELD(t_llelem, next);
    FIELD(t_llelem, marked);
    SIZE(t_dictionary_entry);
    FIELD(t_dictionary_entry, e_key);
    FIELD(t_dictionary_entry, e_value);
    FIELD(t_dictionary_entry, e_flags);
    /* For plain number types the size shows the width only; a change between signed and unsigned
       would print the same line. */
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
    /* The struct is named by its tag, and the label prints it as "struct _buffer" too, since a
       macro argument may contain a space. Code that reads these fields directly has their offsets
       fixed when it is compiled, so one moved field would make it read a neighbour. */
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
    /* Constants are built into an external as plain numbers, so two sets may agree on every size
       and offset and still disagree here. */
    printf("MAXCHAN %d bi_numparams %d\n", MAXCHAN, bi_numparams);
    SIZE(t_atomarray);
    FIELD(t_atomarray, ac);
    FIELD(t_atomarray, av);
    FIELD(t_atomarray, flags);
    SIZE(t_string);
    FIELD(t_string, s_text);
    FIELD(t_string, s_size);
    SIZE(t_symobject);
    FIELD(t_symobject, sym);
    FIELD(t_symobject, flags);
    FIELD(t_symobject, thing);
    SIZE(t_quickmap);
    FIELD(t_quickmap, m_p1key);
    FIELD(t_quickmap, m_p2key);
    SIZE(t_atombuf);
    FIELD(t_atombuf, a_argv);
    SIZE(t_fileinfo);
    FIELD(t_fileinfo, flags);
    SIZE(t_path);
    FIELD(t_path, p_vRefNum);
    SIZE(t_pathlink);
    FIELD(t_pathlink, l_next);
    FIELD(t_pathlink, l_parent);
    FIELD(t_pathlink, l_recursive);
    SIZE(t_package_file);
    FIELD(t_package_file, path);
    SIZE(t_sndfileinfo);
    FIELD(t_sndfileinfo, length);
    FIELD(t_sndfileinfo, filetype);
    FIELD(t_sndfileinfo, name);
    FIELD(t_sndfileinfo, byteswap);
    FIELD(t_sndfileinfo, frames);
    FIELD(t_sndfileinfo, markers);
    FIELD(t_sndfileinfo, offset);
    /* The casts make each argument match its printf conversion even if the header sets give the
       constant different integer types. Without them a mismatch would be undefined behaviour. */
    printf("SF_FILETYPE_WAVE %lx SF_SAMPTYPE_LE %lx\n", (unsigned long)SF_FILETYPE_WAVE,
           (unsigned long)SF_SAMPTYPE_LE);
    printf("A_GIMME %d A_CANT %d A_GIMMEBACK %d A_DEFER_LOW %d\n", A_GIMME, A_CANT, A_GIMMEBACK,
           A_DEFER_LOW);
    printf("ATTR_SET_OPAQUE_USER %d CLASS_FLAG_NEWDICTIONARY %ld OBJ_FLAG_DATA %d\n",
           ATTR_SET_OPAQUE_USER, (long)CLASS_FLAG_NEWDICTIONARY, OBJ_FLAG_DATA);
    printf("MAX_ERR_OUT_OF_MEM %d MAX_PATH_CHARS %d MAX_FILENAME_CHARS %d MAGIC %ld\n",
           MAX_ERR_OUT_OF_MEM, MAX_PATH_CHARS, MAX_FILENAME_CHARS, (long)MAGIC);
    printf(
        "SYSTHREAD_MUTEX_RECURSIVE %d TEXT_NULL_TERMINATE %ld SYSFILE_FROMLEOF %d READ_PERM %d\n",
        SYSTHREAD_MUTEX_RECURSIVE, (long)TEXT_NULL_TERMINATE, SYSFILE_FROMLEOF, READ_PERM);
    /* Signal objects write into this struct themselves: sigtest~ sets Z_MC_INLETS in z_misc. With
       a different offset that bit would land in some other field. */
    SIZE(t_pxobject);
    FIELD(t_pxobject, z_in);
    FIELD(t_pxobject, z_proxy);
    FIELD(t_pxobject, z_disabled);
    FIELD(t_pxobject, z_count);
    FIELD(t_pxobject, z_misc);
    SIZE(t_pxdata);
    FIELD(t_pxdata, z_misc);
    SIZE(t_signal);
    /* A 32-bit "dsp" method takes s_vec straight from the signals it is handed, as sigtest32~
       does, so its place is part of the binary interface. */
    FIELD(t_signal, s_vec);
    FIELD(t_signal, s_sr);
    FIELD(t_signal, s_next);
    FIELD(t_signal, s_nextused);
    FIELD(t_signal, s_refcount);
    FIELD(t_signal, s_size);
    FIELD(t_signal, s_ptr);
    SIZE(t_pfftpub);
    FIELD(t_pfftpub, x_parent);
    FIELD(t_pfftpub, x_chain);
    FIELD(t_pfftpub, x_fftsize);
    FIELD(t_pfftpub, x_fftindex);
    FIELD(t_pfftpub, x_fullspect);
    /* Sample width decides how a perform routine steps through a vector. Code built for 4-byte
       samples would read an 8-byte one as two separate values. */
    SIZE(t_sample);
    SIZE(t_float);
    SIZE(t_double);
    printf("Z_NO_INPLACE %d Z_PUT_LAST %d Z_PUT_FIRST %d Z_IGNORE_DISABLE %d Z_DONT_ADD %d "
           "Z_MC_INLETS %d\n",
           Z_NO_INPLACE, Z_PUT_LAST, Z_PUT_FIRST, Z_IGNORE_DISABLE, Z_DONT_ADD, Z_MC_INLETS);
    printf("SYS_MAXBLKSIZE %d MC_MAX_CHANS %d MC_MAX_IO %d MAXLOGSIG %d MAXSIGSIZE %d MSP64 %d\n",
           (int)SYS_MAXBLKSIZE, MC_MAX_CHANS, MC_MAX_IO, MAXLOGSIG, MAXSIGSIZE, MSP64);
    printf("DSP_ADD64_FLAG_INTERNALITEM %d DSP_OPTIMIZE_MIN %d NAN_MASK %d\n",
           DSP_ADD64_FLAG_INTERNALITEM, DSP_OPTIMIZE_MIN, NAN_MASK);
    /* Seventeen significant digits are enough to tell any two doubles apart, so even a difference
       in the last bit shows in the text. */
    printf("PI %.17g TWOPI %.17g PIOVERTWO %.17g\n", PI, TWOPI, PIOVERTWO);
    /* Neither 5 nor 40 is a multiple of the 16 or 32 in its macro's name, so rounding has to
       change them. An exact multiple could pass through unchanged and prove less. */
    printf("SIXTEENIZE(5) %lu THIRTYTWOIZE(40) %lu\n", (unsigned long)SIXTEENIZE(5),
           (unsigned long)THIRTYTWOIZE(40));
    {
        /* The bit tests on a denormal, a not-a-number, an infinity and a plain number. The
         * macros read a number's bits through another type, so this file is built without
         * strict aliasing, and each value sits in a plain variable, as in an external. */
        double values[4] = {4.9e-324, NAN, INFINITY, 1.5};
        /* The float row needs a denormal of its own: 4.9e-324 would become zero as a float, while
           1e-40 is an ordinary number as a double. */
        float fvalues[4] = {1e-40f, NAN, INFINITY, 1.5f};
        int i;
        for (i = 0; i < 4; i++) {
            double d;
            float f;
            /* Copying bytes hands the macros the exact bit pattern of each value, with no
               conversion on the way. */
            memcpy(&d, &values[i], sizeof d);
            memcpy(&f, &fvalues[i], sizeof f);
            /* The first three columns test the double and the last three the float. A bit test may
               answer with any non-zero mask, so each result is reduced to 1 or 0 before printing.
               Row 2 shows how the macros class an infinity, whose exponent bits are all ones like
               those of a not-a-number. */
            printf("value %d: %d %d %d %d %d %d\n", i, IS_DENORM_DOUBLE(d) ? 1 : 0,
                   IS_NAN_DOUBLE(d) ? 1 : 0, IS_DENORM_NAN_SAMPLE(d) ? 1 : 0,
                   IS_DENORM_FLOAT(f) ? 1 : 0, IS_NAN_FLOAT(f) ? 1 : 0,
                   IS_DENORM_NAN_FLOAT(f) ? 1 : 0);
        }
    }
    printf("ATTR_SET_DEFER %d ATTR_GET_USURP_LOW %d ATTR_DIRTY %d\n", ATTR_SET_DEFER,
           ATTR_GET_USURP_LOW, ATTR_DIRTY);
    /* Four different bytes make any reordering visible: 0x01020304 prints as 16909060 when left
       alone and as 67305985 when reversed. */
    printf("C74_LITTLE_ENDIAN %d FOUR_CHAR_CODE %lu BYTEORDER_MSBW32 %ld\n", C74_LITTLE_ENDIAN,
           (unsigned long)FOUR_CHAR_CODE(0x54455854), (long)BYTEORDER_MSBW32(0x01020304));
    /* Task pools: a worker procedure reads these fields directly. */
    SIZE(t_clocksource);
    FIELD(t_clocksource, c_getticks);
    FIELD(t_clocksource, c_name);
    FIELD(t_clocksource, c_usedcount);
    FIELD(t_clocksource, c_getsr);
    SIZE(t_tschange);
    FIELD(t_tschange, c_tsbaseticks);
    FIELD(t_tschange, c_tsbasebars);
    SIZE(t_itm_notification_info);
    FIELD(t_itm_notification_info, tempo);
    FIELD(t_itm_notification_info, location);
    FIELD(t_itm_notification_info, transport);
    FIELD(t_itm_notification_info, timesig);
    printf("TIME_FLAGS_POSITIVE %d ITM_NOTIFY_TIMESIG %d\n", (int)TIME_FLAGS_POSITIVE,
           (int)ITM_NOTIFY_TIMESIG);
    /* The task and worker records refer to each other through workers and task, so both layouts
       must agree before a worker procedure can follow the link. */
    SIZE(t_sysparallel_task);
    FIELD(t_sysparallel_task, data);
    FIELD(t_sysparallel_task, workercount);
    FIELD(t_sysparallel_task, workers);
    FIELD(t_sysparallel_task, cancel);
    FIELD(t_sysparallel_task, maxworkercount);
    FIELD(t_sysparallel_task, flags);
    SIZE(t_sysparallel_worker);
    FIELD(t_sysparallel_worker, data);
    FIELD(t_sysparallel_worker, task);
    FIELD(t_sysparallel_worker, id);
    SIZE(t_backgroundtask);
    printf("SYSPARALLEL_MAX_WORKERS %d WORKERTRIGGERS %d COMPLETE_MAINTHREAD %ld\n",
           (int)SYSPARALLEL_MAX_WORKERS, (int)SYSPARALLEL_TASK_FLAG_WORKERTRIGGERS,
           (long)BACKGROUNDTASK_FLAG_COMPLETE_MAINTHREAD);
    printf("DB_OPEN_FLAGS_READONLY %d PREFERENCES_FLAGS_DONTSAVE %d\n", (int)DB_OPEN_FLAGS_READONLY,
           (int)PREFERENCES_FLAGS_DONTSAVE);
    /* Expressions: an external reads the last result from the object. */
    SIZE(t_ex_ex);
    SIZE(t_expr);
    FIELD(t_expr, exp_var);
    FIELD(t_expr, exp_res);
    printf("EXPR_MAX_VARS %d ET_SI %d\n", EXPR_MAX_VARS, (int)ET_SI);
    /* Drawing: the records a paint method fills, and the codes of its events. */
    SIZE(t_jmatrix);
    FIELD(t_jmatrix, x0);
    SIZE(t_jgraphics_font_extents);
    SIZE(t_jgraphics_path_elem);
    FIELD(t_jgraphics_path_elem, type);
    /* Flags like these are combined and tested as bits, so a shifted value would switch on another
       option without any compile error. */
    printf("JBOX_FONTATTR %ld JBOX_COLOR %ld JBOX_MOUSEDRAGDELTA %ld JBOX_HILITE %ld\n",
           (long)JBOX_FONTATTR, (long)JBOX_COLOR, (long)JBOX_MOUSEDRAGDELTA, (long)JBOX_HILITE);
    printf("eLeftButton %d JKEY_RETURN %d JKEY_F12 %d JKEY_HELP %d\n", (int)eLeftButton,
           (int)JKEY_RETURN, (int)JKEY_F12, (int)JKEY_HELP);
    printf("JUSTIFICATION_CENTERED %d USEELLIPSIS %d EXTEND_PAD %d PATTERN_RADIAL %d\n",
           (int)JGRAPHICS_TEXT_JUSTIFICATION_CENTERED, (int)JGRAPHICS_TEXTLAYOUT_USEELLIPSIS,
           (int)JGRAPHICS_EXTEND_PAD, (int)JGRAPHICS_PATTERN_TYPE_RADIAL);
    /* Success means only that every line was printed; whether the layouts agree is known after
       comparing the two outputs. */
    return 0;
}
