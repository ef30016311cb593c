// Recording signal outlets into WAV files of 32-bit floats (the embedding interface's
// maxhost_record_*): a tap per recorded outlet writes each vector through the sound file
// writer; audio stopping, the object going and the process ending finish the files.
#include "maxhost/sound_file.h"

#include "dsp/audio_state.h"
#include "objects/object_model.h"

#include "maxhost/host.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace maxhost {

namespace {

struct Recording {
    t_object *x;
    long outlet;
    std::string path;
    SoundFileWriter writer;
    std::string failure; // the first write that failed, told when the file is finished
};

std::vector<std::unique_ptr<Recording>> &recordings() {
    static auto *r = new std::vector<std::unique_ptr<Recording>>;
    return *r;
}

std::string lastWhy;

const char *tell(const char **why, std::string text) {
    lastWhy = std::move(text);
    if (why)
        *why = lastWhy.c_str();
    return lastWhy.c_str();
}

void finish(Recording &r) {
    if (!r.writer.isOpen())
        return;
    std::string err = r.writer.close();
    if (err.empty())
        err = r.failure;
    if (!err.empty())
        object_error(r.x, "record %s: %s", r.path.c_str(), err.c_str());
}

// The tap of a recorded outlet: each vector written; its object freed finishes the file.
void recordVector(void *ctx, const double *samples, long count) {
    auto *r = static_cast<Recording *>(ctx);
    if (!samples) {
        finish(*r);
        auto &all = recordings();
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it->get() == r) {
                all.erase(it);
                break;
            }
        return;
    }
    if (!r->writer.isOpen() || !r->failure.empty())
        return;
    r->failure = r->writer.write(samples, count);
}

// Audio stopping finishes every file; audio starting at another rate reopens a file nothing
// was written into yet, so that it takes the rate of its samples.
void onDspState(void *, long on, double samplerate, long) {
    auto &all = recordings();
    if (!on) {
        for (auto &r : all) {
            maxhost_untap_outlet(r->x, r->outlet, recordVector, r.get());
            finish(*r);
        }
        all.clear();
        return;
    }
    for (auto &r : all)
        if (r->writer.isOpen() && r->writer.framesWritten() == 0) {
            r->writer.close();
            const std::string err =
                r->writer.open(r->path, 1, samplerate, SoundFileType::Wav, SampleFormat::Float32);
            if (!err.empty())
                object_error(r->x, "record %s: %s", r->path.c_str(), err.c_str());
        }
}

void finishAtExit() {
    for (auto &r : recordings())
        finish(*r);
    recordings().clear();
}

void listenOnce() {
    static bool listening = false;
    if (listening)
        return;
    listening = true;
    maxhost_add_dsp_state_hook(onDspState, nullptr);
    std::atexit(finishAtExit);
}

Recording *find(t_object *x, long outlet) {
    for (auto &r : recordings())
        if (r->x == x && r->outlet == outlet)
            return r.get();
    return nullptr;
}

t_max_err stop(Recording *r, const char **why) {
    maxhost_untap_outlet(r->x, r->outlet, recordVector, r);
    std::string err = r->writer.close();
    if (err.empty())
        err = r->failure;
    auto &all = recordings();
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it->get() == r) {
            all.erase(it);
            break;
        }
    if (!err.empty()) {
        tell(why, err);
        return MAX_ERR_GENERIC;
    }
    return MAX_ERR_NONE;
}

} // namespace

} // namespace maxhost

extern "C" {

t_max_err maxhost_record_start(t_object *x, long outlet, const char *path, const char **why) {
    using namespace maxhost;
    if (!maxhost_is_signal_outlet(x, outlet)) {
        tell(why, "outlet " + std::to_string(outlet) + " is no signal outlet");
        return MAX_ERR_GENERIC;
    }
    if (!path || !*path) {
        tell(why, "no file named");
        return MAX_ERR_GENERIC;
    }
    listenOnce();
    if (Recording *old = find(x, outlet))
        stop(old, nullptr);
    auto r = std::make_unique<Recording>();
    r->x = x;
    r->outlet = outlet;
    r->path = path;
    const std::string err =
        r->writer.open(path, 1, audioSampleRate(), SoundFileType::Wav, SampleFormat::Float32);
    if (!err.empty()) {
        tell(why, err);
        return MAX_ERR_GENERIC;
    }
    if (maxhost_tap_outlet(x, outlet, recordVector, r.get()) != MAX_ERR_NONE) {
        r->writer.close();
        tell(why, "out of memory");
        return MAX_ERR_OUT_OF_MEM;
    }
    recordings().push_back(std::move(r));
    return MAX_ERR_NONE;
}

t_max_err maxhost_record_stop(t_object *x, long outlet, const char **why) {
    using namespace maxhost;
    Recording *r = find(x, outlet);
    if (!r) {
        tell(why, "outlet " + std::to_string(outlet) + " is not being recorded");
        return MAX_ERR_GENERIC;
    }
    return stop(r, why);
}

} // extern "C"
