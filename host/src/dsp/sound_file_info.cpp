// What a sound file holds (ext_sndfile.h), read from its header with libsndfile: the samples
// are not read. A file that cannot be opened is refused with the library's reason.
#include "ext.h"
#include "ext_path.h"
#include "ext_sndfile.h"
#include "maxhost/safe_files.h"

#include <cstring>
#include <sndfile.h>
#include <string>

namespace {

constexpr t_fourcc kFlac = C74_FOUR_CHAR_CODE(0x464c4143); // FLAC

t_fourcc fileTypeOf(int format) {
    switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX: return SF_FILETYPE_WAVE;
    case SF_FORMAT_AIFF: return SF_FILETYPE_AIFF;
    case SF_FORMAT_AU: return SF_FILETYPE_AU;
    case SF_FORMAT_RAW: return SF_FILETYPE_RAW;
    case SF_FORMAT_FLAC: return kFlac;
    default: return 0;
    }
}

// Bytes of one sample as the file stores it; 0 for compressed encodings (FLAC keeps none).
int bytesOf(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW: return 1;
    case SF_FORMAT_PCM_16: return 2;
    case SF_FORMAT_PCM_24: return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 4;
    case SF_FORMAT_DOUBLE: return 8;
    default: return 0;
    }
}

// The file's byte order: the container's own unless the header names one.
bool littleEndianFile(int format) {
    switch (format & SF_FORMAT_ENDMASK) {
    case SF_ENDIAN_LITTLE: return true;
    case SF_ENDIAN_BIG: return false;
    default: break;
    }
    const int type = format & SF_FORMAT_TYPEMASK;
    return type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX || type == SF_FORMAT_W64 ||
           type == SF_FORMAT_RF64;
}

t_uint32 sampleTypeOf(int format, bool littleEndian) {
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8: return SF_SAMPTYPE_UINT;
    case SF_FORMAT_FLOAT: return SF_SAMPTYPE_FL32;
    case SF_FORMAT_DOUBLE: return SF_SAMPTYPE_FL64;
    case SF_FORMAT_ULAW: return SF_SAMPTYPE_MULAW;
    case SF_FORMAT_ALAW: return SF_SAMPTYPE_ALAW;
    default: // integers: 'sowt' names the little-endian ones, as in an AIFF-C header
        return littleEndian && bytesOf(format) > 1 ? SF_SAMPTYPE_LE : SF_SAMPTYPE_INT;
    }
}

short refuse(const char *filename, const char *why) {
    error("sndfile_info: %s: %s", filename ? filename : "(null)", why);
    return 1;
}

} // namespace

extern "C" {

short sndfile_info(char *filename, short vol, t_fourcc type, t_sndfileinfo *info) {
    if (!filename || !*filename || !info)
        return refuse(filename, "no file or no place for what it holds");
    std::string path;
    if (filename[0] == '/') {
        path = filename;
    } else {
        char absolute[MAX_PATH_CHARS];
        if (path_toabsolutesystempath(vol, filename, absolute) != MAX_ERR_NONE)
            return refuse(filename, "not found in that folder");
        path = absolute;
    }
    // Only a regular file is opened: a pipe or device is refused, never waited on.
    std::string reason;
    const int fd = maxhost::openRegularFileForReading(path, reason);
    if (fd < 0)
        return refuse(path.c_str(), reason.c_str());
    SF_INFO header;
    std::memset(&header, 0, sizeof header);
    SNDFILE *file = sf_open_fd(fd, SFM_READ, &header, SF_TRUE);
    if (!file)
        return refuse(path.c_str(), sf_strerror(nullptr));
    sf_close(file);

    const t_fourcc fileType = fileTypeOf(header.format);
    if (type != 0 && type != fileType)
        return refuse(path.c_str(), "not a file of the type asked for");
    const bool littleEndian = littleEndianFile(header.format);
    const int bytes = bytesOf(header.format);
    std::memset(info, 0, sizeof *info);
    info->sr = static_cast<t_int32>(header.samplerate);
    info->nchans = static_cast<t_int32>(header.channels);
    info->frames = static_cast<t_ptr_size>(header.frames);
    info->sampsize = static_cast<t_ptr_size>(bytes);
    info->framesize = info->sampsize * static_cast<t_ptr_size>(header.channels);
    info->length = info->framesize * info->frames;
    info->filetype = fileType;
    info->comptype = sampleTypeOf(header.format, littleEndian);
    info->format = static_cast<t_uint32>(bytes * 8);
    const bool littleEndianHost = C74_FOUR_CHAR_CODE(0x41424344) == 0x41424344;
    info->byteswap = bytes > 1 && littleEndian != littleEndianHost ? 1 : 0;
    const char *slash = std::strrchr(path.c_str(), '/');
    std::strncpy(info->name, slash ? slash + 1 : path.c_str(), sizeof info->name - 1);
    return 0;
}

short soundfile_info(char *filename, short vol, t_fourcc type, t_sndfileinfo *info) {
    return sndfile_info(filename, vol, type, info);
}

} // extern "C"
