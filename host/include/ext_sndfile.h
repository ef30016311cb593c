/*
 * Host interface: what a sound file holds (rate, channels, frames, sample encoding), read with
 * libsndfile. Writing a bare header into an open file is not built (see the list of what the
 * host leaves out).
 */
/* sound file information: src/dsp/sound_file_info.cpp */
#ifndef MAXHOST_EXT_SNDFILE_H
#define MAXHOST_EXT_SNDFILE_H

#include "ext_prefix.h"
#include "ext_mess.h"
#include "ext_sysfile.h"
#include "ext_byteorder.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(push, 2)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack(2)
#endif

/* The platform's fields. The host fills: sr, frames, nchans, sampsize (bytes of one sample),
 * framesize (bytes of one frame), length (bytes of all samples), filetype (SF_FILETYPE_*, or
 * FLAC for FLAC files, 0 for a kind beyond these), comptype (SF_SAMPTYPE_*), format (bits
 * of one sample), byteswap (1 when the file's samples are in the other byte order than this
 * machine's), name (the file name). inst, markers and offset are 0: libsndfile reads the
 * samples and does not say where they start. */
typedef struct _sndfileinfo {
    t_int32 sr;
    t_ptr_size length;
    t_ptr_size sampsize;
    t_fourcc filetype;
    t_uint32 comptype;
    t_uint32 format;
    char name[128];
    t_int32 byteswap;
    t_int32 nchans;
    t_ptr_size frames;
    void *inst;
    void *markers;
    t_ptr_size framesize;
    t_ptr_size offset;
} t_sndfileinfo;

#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(pop)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack()
#endif

/* The codes below are the platform's four letters, written in hex (shown after each). */
enum t_sf_filetype {
    SF_FILETYPE_AIFF = C74_FOUR_CHAR_CODE(0x41494646), /* AIFF */
    SF_FILETYPE_SD2 = C74_FOUR_CHAR_CODE(0x53643266),  /* Sd2f */
    SF_FILETYPE_WAVE = C74_FOUR_CHAR_CODE(0x57415645), /* WAVE */
    SF_FILETYPE_AU = C74_FOUR_CHAR_CODE(0x554c4157),   /* ULAW */
    SF_FILETYPE_RAW = C74_FOUR_CHAR_CODE(0x44415441)   /* DATA */
};

enum t_sf_samptype {
    SF_SAMPTYPE_INT = C74_FOUR_CHAR_CODE(0x4e4f4e45),   /* NONE */
    SF_SAMPTYPE_UINT = C74_FOUR_CHAR_CODE(0x554e534e),  /* UNSN */
    SF_SAMPTYPE_FL32 = C74_FOUR_CHAR_CODE(0x464c3332),  /* FL32 */
    SF_SAMPTYPE_FL64 = C74_FOUR_CHAR_CODE(0x464c3634),  /* FL64 */
    SF_SAMPTYPE_MULAW = C74_FOUR_CHAR_CODE(0x554c4157), /* ULAW */
    SF_SAMPTYPE_ALAW = C74_FOUR_CHAR_CODE(0x414c4157),  /* ALAW */
    SF_SAMPTYPE_LE = C74_FOUR_CHAR_CODE(0x736f7774)     /* sowt: little-endian integers */
};

enum {
    SF_MAXCHANS = 64,
    SF_MAXVECS = 66,
    SF_BUFSIZE_DEF = 120960 * 4,
    SF_BUFSIZE_QUANT = 20160,
    SF_MULT = 8,
    SF_ATOM_MULT = 4,
    SF_PRELOAD = 1,
    SF_MAXPEND = 128,
    SF_EMBED = 1,
    SF_WEIRDCUE = 18811,
    SF_MAX_SWITCH_PER_VECTOR = 16
};

typedef struct _sfplay_notification {
    long cue;
} t_sfplay_notification;

typedef struct _soundfile_path {
    t_symbol *filename;
    short path;
} t_soundfile_path;
#endif

/* Fills INFO for FILENAME in the folder VOL (a path id; 0 and an absolute name for a file
 * anywhere). TYPE is the type the caller expects, or 0 for any; a file of another type is
 * refused. 0 on success; non-zero, with a console error saying why, otherwise. */
short sndfile_info(char *filename, short vol, t_fourcc type, t_sndfileinfo *info);
/* The same call under its other name. */
short soundfile_info(char *filename, short vol, t_fourcc type, t_sndfileinfo *info);

END_USING_C_LINKAGE

#endif
