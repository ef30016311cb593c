// Signal graphs made in the real host as a patch makes them: boxes from their text
// (object_new_typed) and patch cords, the host started once with the built-in classes. Shared
// by the audio benchmarks.
#ifndef BENCH_AUDIO_GRAPH_H
#define BENCH_AUDIO_GRAPH_H

#include "maxhost/host.h"

#include <string>
#include <vector>

namespace bench {

// Registers the built-in classes once; console lines are dropped, errors excepted (printed to
// stderr: a graph that cannot be made must say why).
void startAudioHost();

// The boxes of one graph, freed with it (audio stopped first).
class AudioGraph {
public:
    AudioGraph();
    ~AudioGraph();
    AudioGraph(const AudioGraph &) = delete;
    AudioGraph &operator=(const AudioGraph &) = delete;

    // A box made from its text ("cycle~ 440"), as a patch makes it; nullptr (and the graph
    // marked not made) when the class refuses it.
    t_object *box(const std::string &text);
    void connect(t_object *a, long outlet, t_object *b, long inlet);
    // A message from its text ("start", "loop 1", "1 2000") into an inlet: a first word that
    // is a number makes it int, float or list.
    void send(t_object *x, long inlet, const std::string &text);
    void markFailed() { ok_ = false; }
    bool ok() const { return ok_; }
    size_t size() const { return boxes_.size(); }

private:
    std::vector<t_object *> boxes_;
    bool ok_ = true;
};

// A number as a box's text shows it.
std::string numberText(double v);

} // namespace bench

#endif
