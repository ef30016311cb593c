// The rows of the per-object signal benchmark (signal_object_bench.cpp): each signal class with
// its arguments, what feeds its inlets, and the plain loop in double of what its perform
// routine computes.
#ifndef BENCH_SIGNAL_OBJECT_ROWS_H
#define BENCH_SIGNAL_OBJECT_ROWS_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// What a feeding box sends, as the floor loop gets it: a constant (sig~ VALUE), a 0..1 ramp at
// VALUE Hz (phasor~ VALUE), or white noise (noise~).
enum class FeedKind { Constant, Ramp, Noise };

// A box corded into the object: `box` is its text, its outlet 0 goes to `inlet`; the floor gets
// `channels` input vectors of `kind`/`value` for it (more than one for a multichannel cord).
struct Feed {
    std::string box;
    long inlet;
    FeedKind kind;
    double value;
    long channels = 1;
};

Feed sigFeed(double value, long inlet);
Feed phasorFeed(double hz, long inlet);
Feed noiseFeed(long inlet);

// One vector of the plain loop: ins are the feeds' vectors in order (64 samples each), outs
// are scratch vectors (up to kFloorOutputs) it writes.
constexpr int kFloorOutputs = 8;
using FloorLoop = std::function<void(const double *const *ins, double *const *outs)>;
// Makes a fresh loop with its own state (filter memory, phases, tables) for each measurement.
using FloorMaker = std::function<FloorLoop()>;

struct SignalRow {
    std::string name;   // as printed
    std::string object; // the box's text
    std::vector<Feed> feeds;
    FloorMaker floor;
    std::string note;               // printed after the row: what the floor is when not plain
    std::vector<std::string> setup; // boxes made first in both graphs (buffer~)
    std::vector<std::pair<long, std::string>> messages; // into the object's inlets once made
    std::string after; // a box fed from outlet 0, measured with it (tapout~)

    // A constructor rather than an aggregate, so that a row gives only the fields it needs.
    SignalRow(std::string name, std::string object, std::vector<Feed> feeds, FloorMaker floor,
              std::string note = {}, std::vector<std::string> setup = {},
              std::vector<std::pair<long, std::string>> messages = {}, std::string after = {})
        : name(std::move(name)), object(std::move(object)), feeds(std::move(feeds)),
          floor(std::move(floor)), note(std::move(note)), setup(std::move(setup)),
          messages(std::move(messages)), after(std::move(after)) {}
};

// Every row, in the order printed. `patches` is the folder of the patcher files of the poly~
// and pfft~ rows: oscillator (cycle~ 440 into out~ 1), through (in~ 1 into out~ 1) and
// transform (fftin~ 1 into fftout~ 1, real and imaginary), busy (in~ 1 into thispoly~).
std::vector<SignalRow> signalRows(const std::string &patches);

} // namespace bench

#endif
