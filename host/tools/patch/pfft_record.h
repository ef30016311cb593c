// What a pfft~ box holds, shared by pfft~ and the objects inside its patcher that stand for
// its inlets and outlets (fftin~, fftout~, in, out). An object inside finds it, while it is
// being made, as the platform documents: gensym("__pfft~__")->s_thing is the t_pfftpub of the
// pfft~ whose patcher is being opened (null elsewhere).
#ifndef MAXHOST_TOOL_PFFT_RECORD_H
#define MAXHOST_TOOL_PFFT_RECORD_H

#include <memory>
#include <vector>

#include "ext.h"
#include "maxhost/sub_chain.h"
#include "r_pfft.h"
#include "fft/fft_frames.h"

namespace maxhost_tool {

class PfftPatcher;

struct PfftRecord;

// The pfft~ box: the platform's public record first, so that the pointer an object inside
// reads is the box itself.
struct t_pfft {
    t_pfftpub pub;
    PfftRecord *record;
    long signalSetUp; // dsp_setup was called (an object that failed to open never is)
};

// An object of the patcher that stands for a side of the pfft~: an fftin~ (inlet), an fftout~
// (outlet), an `in` or an `out`; number from 1, as the box's argument gives it.
enum class PfftPortKind { fftin, fftout, in, out };

struct PfftPort {
    PfftPortKind kind;
    long number;
    FftWindow window;
    t_object *object; // null once freed
    // Set once the patcher is open: an fftin~'s analysis among the pfft~'s, an fftout~'s
    // outlet among its signal outlets; -1 before, and for in and out.
    long slot = -1;
};

struct PfftRecord {
    FftLayout layout;
    std::vector<PfftPort> ports; // in the order they were made
    FftFrames frames;
    std::unique_ptr<PfftPatcher> patcher;
    // The patcher's signal objects, which run only in the pfft~'s own chain.
    std::vector<t_object *> signalObjects;
    // The chain of signalObjects on vectors of layout.bins() samples: compiled on the first
    // vector after each dsp64 call (a chain cannot be compiled while another is).
    maxhost_subchain *subchain = nullptr;
    bool compileDue = false;
    double sampleRate = 44100;
    std::vector<void *> outlets;    // left to right
    std::vector<long> signalOutlet; // per outlet: its place among the signal outlets, or -1
    std::vector<char> warnedInlet;  // per inlet: told already that no `in` takes its messages
};

// The pfft~ whose patcher is being opened, or null.
t_pfft *pfftBeingOpened();

// Called by a port as it is made: answers its place in record->ports, or -1 (with an error)
// when memory runs out: the port then has no owner.
long pfftAddPort(t_pfft *owner, PfftPortKind kind, long number, FftWindow window, t_object *x);
// Called by a port as it is freed.
void pfftRemovePort(t_pfft *owner, long place);

// Sends a message out of outlet `number` (from 1) of the pfft~, for an `out` object.
void pfftSendOut(t_pfft *owner, long number, t_symbol *s, long ac, t_atom *av);
// Cuts a port still joined when its pfft~ goes (one whose box was never kept, memory having
// run out as it was made): it then acts as outside a pfft~.
void pfftDetachPort(const PfftPort &port);
// Sends a message that reached the pfft~'s inlet out of an `in` object.
void pfftInSend(t_object *in, t_symbol *s, long ac, t_atom *av);

} // namespace maxhost_tool

#endif
