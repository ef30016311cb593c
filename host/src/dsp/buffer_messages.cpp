// The buffer~ object's creation and messages: named sample memory that files are read into
// and written from. A failed read or resize is an error on the console and the buffer~ keeps
// what it held.
// Chosen here (marked where the reference leaves it open, unverified in Max):
// - `read` into a buffer~ that was given a size (a duration argument, `size`, `sizeinsamps`)
//   keeps its frames and channels, filling what the file covers and zeroing the rest;
//   `replace`, and `read` into one never sized, take the file's length and channels. Both
//   take the file's sample rate.
// - Two buffer~ objects of one name: the name finds the first; the later one holds samples of
//   its own, found by the name once the first is freed or renamed (with a warning at its
//   creation).
// - A write stores 32-bit floats until `samptype` says otherwise (no silent loss of
//   precision); FLAC, which holds integers only, gets 24 bits then, with a warning.
// - `size MS` gives round(MS x sample rate / 1000) frames.
// - File names: a path as it stands, else searched for as externals are (locatefile); a write
//   goes where its path says, relative to the current folder.
#include "dsp/buffer_store.h"
#include "maxhost/sound_file.h"
#include "maxhost/buffer_object.h"
#include "maxhost/host.h"

#include "ext_path.h"
#include "z_dsp.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using maxhost::BufferRecord;

struct BufferObject {
    BufferRecord b;
    bool sized; // a size was given: a read keeps it
};

BufferObject *asObject(t_object *x) {
    return maxhost::isBuffer(x) ? reinterpret_cast<BufferObject *>(x) : nullptr;
}

// A new buffer~ starts at the audio's sample rate (the running one, else the last one, 44100
// before any), until a file gives it one.
double defaultSampleRate() {
    const double sr = sys_getsr();
    return sr > 0 ? sr : 44100;
}

bool isNumber(const t_atom &a) {
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}

// A name that is a path from here stays as written (so messages show it as the user gave it);
// another is searched for.
std::string locate(const char *name) {
    struct stat status {};
    if (name[0] == '/' || ::stat(name, &status) == 0)
        return name;
    char found[MAX_PATH_CHARS];
    std::snprintf(found, sizeof found, "%s", name);
    short folder = 0;
    t_fourcc type = 0;
    char full[MAX_PATH_CHARS];
    if (locatefile_extended(found, &folder, &type, nullptr, 0) == 0 &&
        path_toabsolutesystempath(folder, found, full) == MAX_ERR_NONE)
        return full;
    return name;
}

std::string baseName(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The numbers after a message's first atom, from `first` on: false (with an error) when one
// is not a number.
bool numbersFrom(BufferObject *x, t_symbol *s, long ac, t_atom *av, long first,
                 std::vector<double> &out) {
    for (long i = first; i < ac; ++i) {
        if (!isNumber(av[i])) {
            object_error(&x->b.b_obj, "%s: argument %ld is not a number", s->s_name, i + 1);
            return false;
        }
        out.push_back(atom_getfloat(av + i));
    }
    return true;
}

// read and replace: FILE [START_MS] [DURATION_MS] [CHANNELS].
void readInto(BufferObject *x, t_symbol *s, long ac, t_atom *av, bool keepSize) {
    t_object *ob = &x->b.b_obj;
    if (ac < 1 || av[0].a_type != A_SYM) {
        object_error(ob, "%s needs a file name (this host opens no dialog)", s->s_name);
        return;
    }
    std::vector<double> numbers;
    if (!numbersFrom(x, s, ac, av, 1, numbers))
        return;
    const std::string path = locate(av[0].a_w.w_sym->s_name);
    auto read = maxhost::readSoundFile<float>(path);
    if (!read) {
        object_error(ob, "%s: %s", s->s_name, read.error.c_str());
        return;
    }
    const auto &file = read.contents;
    const double msr = file.sampleRate / 1000;
    const std::int64_t start =
        numbers.size() > 0
            ? std::clamp<std::int64_t>(std::llround(numbers[0] * msr), 0, file.frameCount)
            : 0;
    std::int64_t frames = file.frameCount - start;
    if (numbers.size() > 1 && numbers[1] > 0)
        frames = std::min<std::int64_t>(frames, std::llround(numbers[1] * msr));
    long channels = file.channelCount;
    if (numbers.size() > 2 && numbers[2] >= 1)
        channels = static_cast<long>(numbers[2]);
    std::int64_t size = frames;
    if (keepSize && x->sized) {
        size = x->b.b_frames;
        channels = x->b.b_nchans;
    }
    // The file's samples as they are when the buffer~ takes the whole file; else a copy of
    // the part it keeps, zeroed where the file does not reach.
    const bool whole = start == 0 && size == file.frameCount && channels == file.channelCount;
    std::vector<float> part;
    if (!whole) {
        try {
            part.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(channels), 0.0f);
        } catch (const std::bad_alloc &) {
            object_error(ob, "%s: %s is too large for memory", s->s_name, path.c_str());
            return;
        }
        const std::int64_t copyFrames = std::min(size, frames);
        const long copyChannels = std::min(channels, file.channelCount);
        for (std::int64_t f = 0; f < copyFrames; ++f)
            for (long c = 0; c < copyChannels; ++c)
                part[static_cast<std::size_t>(f * channels + c)] = file.at(start + f, c);
    }
    const float *samples = whole ? file.samples.data() : part.data();
    const std::string error =
        maxhost::replaceBufferSamples(&x->b, samples, size, channels, file.sampleRate);
    if (!error.empty()) {
        object_error(ob, "%s %s: %s", s->s_name, path.c_str(), error.c_str());
        return;
    }
    x->b.b_filename = gensym(baseName(path).c_str());
    if (x->b.b_doneout)
        outlet_bang(x->b.b_doneout);
}

bool formatOf(BufferObject *x, maxhost::SampleFormat &format) {
    if (x->b.b_outputfmt == A_FLOAT) {
        format = maxhost::SampleFormat::Float32;
        return true;
    }
    switch (x->b.b_outputbytes) {
    case 2: format = maxhost::SampleFormat::Int16; return true;
    case 3: format = maxhost::SampleFormat::Int24; return true;
    default: format = maxhost::SampleFormat::Int32; return true;
    }
}

// The attributes samps (frames) and size (ms): read as the buffer~ is now; set, they resize
// it as sizeinsamps and size do.
t_max_err getSamps(t_object *ob, t_object *, long *ac, t_atom **av) {
    BufferObject *x = asObject(ob);
    t_atom a;
    atom_setlong(&a, x ? x->b.b_frames : 0);
    return maxhost_hand_out_atoms(&a, 1, ac, av);
}

t_max_err getSize(t_object *ob, t_object *, long *ac, t_atom **av) {
    BufferObject *x = asObject(ob);
    t_atom a;
    atom_setfloat(&a, x && x->b.b_sr > 0 ? x->b.b_frames * 1000.0 / x->b.b_sr : 0.0);
    return maxhost_hand_out_atoms(&a, 1, ac, av);
}

t_max_err setSamps(t_object *ob, t_object *, long ac, t_atom *av) {
    maxhost_buffer_sizeinsamps(ob, gensym("sizeinsamps"), ac, av);
    return MAX_ERR_NONE;
}

t_max_err setSize(t_object *ob, t_object *, long ac, t_atom *av) {
    maxhost_buffer_size(ob, gensym("size"), ac, av);
    return MAX_ERR_NONE;
}

} // namespace

extern "C" {

void maxhost_buffer_add_attributes(t_class *c) {
    class_addattr(c, attr_offset_new("samps", gensym("long"), 0, reinterpret_cast<method>(getSamps),
                                     reinterpret_cast<method>(setSamps), 0));
    class_addattr(c,
                  attr_offset_new("size", gensym("float64"), 0, reinterpret_cast<method>(getSize),
                                  reinterpret_cast<method>(setSize), 0));
}

long maxhost_buffer_object_size(void) {
    return static_cast<long>(sizeof(BufferObject));
}

t_max_err maxhost_buffer_setup(t_object *ob, long ac, t_atom *av) {
    auto *x = reinterpret_cast<BufferObject *>(ob);
    x->sized = false;
    if (!maxhost::initBuffer(&x->b, defaultSampleRate()))
        return MAX_ERR_OUT_OF_MEM;
    x->b.b_outputfmt = A_FLOAT;
    x->b.b_outputbytes = 4;
    x->b.b_doneout = outlet_new(ob, "bang");
    t_symbol *name = nullptr;
    long next = 0;
    if (ac > 0 && av[0].a_type == A_SYM) {
        name = av[0].a_w.w_sym;
        next = 1;
    } else {
        // Unnamed, it is still a buffer~ of its own, under a name nothing else has.
        name = symbol_unique();
        if (ac > 0)
            object_error(ob, "its first argument should be its name: this one has none");
    }
    if (maxhost::bufferNamed(name))
        object_warn(ob, "another buffer~ is named %s: that one is what the name finds",
                    name->s_name);
    maxhost::bindBuffer(&x->b, name);
    t_atom *file = nullptr;
    if (next < ac && av[next].a_type == A_SYM)
        file = av + next++;
    if (next < ac) {
        double ms = isNumber(av[next]) ? atom_getfloat(av + next) : 0;
        long channels = next + 1 < ac && isNumber(av[next + 1])
                            ? static_cast<long>(atom_getlong(av + next + 1))
                            : 1;
        const std::int64_t frames = std::llround(std::max(ms, 0.0) * x->b.b_sr / 1000);
        const std::string error = maxhost::resizeBuffer(&x->b, frames, std::max(channels, 1L));
        if (!error.empty())
            object_error(ob, "cannot take its size: %s", error.c_str());
        else
            x->sized = true;
    }
    if (file)
        readInto(x, gensym("read"), 1, file, true);
    return MAX_ERR_NONE;
}

void maxhost_buffer_free(t_object *ob) {
    // Only a buffer~ that was set up has anything to free (a failed creation has not).
    if (BufferObject *x = asObject(ob))
        maxhost::finishBuffer(&x->b);
}

void maxhost_buffer_read(t_object *ob, t_symbol *s, long ac, t_atom *av) {
    if (BufferObject *x = asObject(ob))
        readInto(x, s, ac, av, true);
}

void maxhost_buffer_replace(t_object *ob, t_symbol *s, long ac, t_atom *av) {
    if (BufferObject *x = asObject(ob))
        readInto(x, s, ac, av, false);
}

void maxhost_buffer_write(t_object *ob, t_symbol *s, long ac, t_atom *av) {
    BufferObject *x = asObject(ob);
    if (!x)
        return;
    if (ac < 1 || av[0].a_type != A_SYM) {
        object_error(ob, "%s needs a file name (this host opens no dialog)", s->s_name);
        return;
    }
    const std::string path = av[0].a_w.w_sym->s_name;
    std::optional<maxhost::SoundFileType> type;
    if (s == gensym("writewave"))
        type = maxhost::SoundFileType::Wav;
    else if (s == gensym("writeaiff"))
        type = maxhost::SoundFileType::Aiff;
    else if (s == gensym("writeflac"))
        type = maxhost::SoundFileType::Flac;
    else
        type = maxhost::soundFileTypeFromPath(path);
    if (!type) {
        object_error(ob,
                     "write %s: the name says no sound file type (.wav, .aif, .aiff, .flac); "
                     "writewave, writeaiff or writeflac choose one",
                     path.c_str());
        return;
    }
    maxhost::SampleFormat format;
    formatOf(x, format);
    if (*type == maxhost::SoundFileType::Flac &&
        (format == maxhost::SampleFormat::Float32 || format == maxhost::SampleFormat::Int32)) {
        object_warn(ob, "%s: FLAC holds integers of up to 24 bits: written as 24-bit integers",
                    path.c_str());
        format = maxhost::SampleFormat::Int24;
    }
    // Held as a reader while the file is written, so no resize frees the samples meanwhile.
    t_buffer_obj *buffer = reinterpret_cast<t_buffer_obj *>(&x->b);
    float *samples = buffer_locksamples(buffer);
    const std::string error = maxhost::writeSoundFile(path, samples, samples ? x->b.b_frames : 0,
                                                      x->b.b_nchans, x->b.b_sr, *type, format);
    if (samples)
        buffer_unlocksamples(buffer);
    if (!error.empty())
        object_error(ob, "%s: %s", s->s_name, error.c_str());
}

void maxhost_buffer_sizeinsamps(t_object *ob, t_symbol *s, long ac, t_atom *av) {
    BufferObject *x = asObject(ob);
    std::vector<double> numbers;
    if (!x || !numbersFrom(x, s, ac, av, 0, numbers))
        return;
    if (numbers.empty() || numbers[0] < 0 || (numbers.size() > 1 && numbers[1] < 1)) {
        object_error(ob, "%s needs a length of 0 or more and a channel count of 1 or more",
                     s->s_name);
        return;
    }
    const double frames = s == gensym("size") ? numbers[0] * x->b.b_sr / 1000 : numbers[0];
    if (frames > 9.2e18) {
        object_error(ob, "%s: %g is too large for memory", s->s_name, numbers[0]);
        return;
    }
    const long channels = numbers.size() > 1 ? static_cast<long>(numbers[1]) : x->b.b_nchans;
    const std::string error = maxhost::resizeBuffer(&x->b, std::llround(frames), channels);
    if (!error.empty()) {
        object_error(ob, "%s: %s", s->s_name, error.c_str());
        return;
    }
    x->sized = true;
}

void maxhost_buffer_size(t_object *ob, t_symbol *s, long ac, t_atom *av) {
    maxhost_buffer_sizeinsamps(ob, s, ac, av);
}

void maxhost_buffer_clear(t_object *ob, t_symbol *, long, t_atom *) {
    BufferObject *x = asObject(ob);
    if (!x)
        return;
    if (x->b.b_samples)
        std::memset(x->b.b_samples, 0, static_cast<std::size_t>(x->b.b_size) * sizeof(float));
    maxhost::setBufferDirty(&x->b);
}

void maxhost_buffer_set(t_object *ob, t_symbol *s, long ac, t_atom *av) {
    BufferObject *x = asObject(ob);
    if (!x)
        return;
    if (ac < 1 || av[0].a_type != A_SYM) {
        object_error(ob, "%s needs a name", s->s_name);
        return;
    }
    t_symbol *name = av[0].a_w.w_sym;
    if (name != x->b.b_name && maxhost::bufferNamed(name))
        object_warn(ob, "another buffer~ is named %s: that one is what the name finds",
                    name->s_name);
    maxhost::bindBuffer(&x->b, name);
}

void maxhost_buffer_samptype(t_object *ob, t_symbol *s, long ac, t_atom *av) {
    BufferObject *x = asObject(ob);
    if (!x)
        return;
    const char *type = ac > 0 && av[0].a_type == A_SYM ? av[0].a_w.w_sym->s_name : "";
    struct Choice {
        const char *name;
        long fmt, bytes;
    };
    for (const Choice c : {Choice{"int16", A_LONG, 2}, Choice{"int24", A_LONG, 3},
                           Choice{"int32", A_LONG, 4}, Choice{"float32", A_FLOAT, 4}}) {
        if (!std::strcmp(type, c.name)) {
            x->b.b_outputfmt = c.fmt;
            x->b.b_outputbytes = c.bytes;
            return;
        }
    }
    object_error(ob, "%s: \"%s\" is not int16, int24, int32 or float32", s->s_name, type);
}

void maxhost_buffer_dirty(t_object *ob, t_symbol *, long, t_atom *) {
    if (BufferObject *x = asObject(ob))
        maxhost::setBufferDirty(&x->b);
}

void maxhost_buffer_normalize(t_object *ob, t_symbol *s, long ac, t_atom *av) {
    BufferObject *x = asObject(ob);
    if (!x)
        return;
    if (ac < 1 || !isNumber(av[0])) {
        object_error(ob, "%s needs the peak to scale to", s->s_name);
        return;
    }
    const double peak = atom_getfloat(av);
    float largest = 0;
    for (long i = 0; i < x->b.b_size; ++i)
        largest = std::max(largest, std::fabs(x->b.b_samples[i]));
    // Silence stays silence: there is nothing to scale.
    if (largest == 0 || !std::isfinite(largest))
        return;
    const double gain = peak / largest;
    for (long i = 0; i < x->b.b_size; ++i)
        x->b.b_samples[i] = static_cast<float>(x->b.b_samples[i] * gain);
    maxhost::setBufferDirty(&x->b);
}

} // extern "C"
