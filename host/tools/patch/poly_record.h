// What a poly~ box holds, shared by poly~ and the objects inside its voices that stand for its
// inlets and outlets (in~, out~, in, out) or speak to it (thispoly~). An object inside finds
// its voice while it is being made: polyVoiceBeingOpened() (null elsewhere).
#ifndef MAXHOST_TOOL_POLY_RECORD_H
#define MAXHOST_TOOL_POLY_RECORD_H

#include <memory>
#include <string>
#include <vector>

#include "ext.h"
#include "maxhost/sub_chain.h"

namespace maxhost_tool {

class PfftPatcher;
struct PolyRecord;

struct t_poly {
    t_pxobject ob;
    PolyRecord *record;
    long signalSetUp; // dsp_setup was called (an object that failed to open never is)
};

// An object of a voice that stands for a side of the poly~, or its thispoly~.
enum class PolyPortKind { signalIn, signalOut, in, out, thispoly };

struct PolyPort {
    PolyPortKind kind;
    long number;      // from 1; 0 for thispoly~
    t_object *object; // null once freed
};

// One copy of the patcher.
struct PolyVoice {
    t_poly *owner = nullptr;
    long number = 0; // from 1
    std::unique_ptr<PfftPatcher> patcher;
    std::vector<PolyPort> ports;
    std::vector<t_object *> signalObjects; // run only in this voice's own chain
    maxhost_subchain *subchain = nullptr;
    bool busy = false;
    bool muted = false;
    long pitch = -1;            // the midinote pitch it holds, or -1
    unsigned long allotted = 0; // when a note or midinote last went to it (0: never)
    PolyVoice();
    ~PolyVoice();
};

struct PolyRecord {
    std::string path; // the patcher file
    std::string file; // as the box names it, for messages
    std::string prefix;
    std::vector<std::unique_ptr<PolyVoice>> voices;
    long inlets = 0;                // the highest number of an in or in~
    long signalInlets = 0;          // dsp_setup's count: every inlet takes a signal
    std::vector<long> signalOutlet; // per outlet: its place among the signal outlets, or -1
    std::vector<void *> outlets;    // left to right
    long target = 0;                // 0: every voice
    bool steal = false;
    unsigned long allotments = 0;
    // While the voices run: the poly~'s input vectors and a sum per signal outlet.
    double **ins = nullptr;
    long numins = 0;
    std::vector<std::vector<double>> sums;
    long vectorSize = 0;
    double sampleRate = 44100;
    bool compileDue = false; // the voices' chains are compiled on the next vector
};

// The voice whose patcher is being opened, or null.
PolyVoice *polyVoiceBeingOpened();

// Called by a side as it is made: answers its place in voice->ports, or -1 (with an error)
// when memory runs out.
long polyAddPort(PolyVoice *voice, PolyPortKind kind, long number, t_object *x);
// Called by a side as it is freed.
void polyRemovePort(PolyVoice *voice, long place);
// Sends a message out of outlet `number` (from 1) of the poly~, for an `out` object.
void polySendOut(PolyVoice *voice, long number, t_symbol *s, long ac, t_atom *av);
// thispoly~'s messages: busy on or off, the voice's DSP off or on.
void polySetBusy(PolyVoice *voice, bool busy);
void polySetMute(PolyVoice *voice, bool muted);

// For in~ and out~ as the voices' chains run: the poly~'s input vector of inlet `number` (from
// 1; null when it has none) and the sum of signal outlet `slot`.
const double *polySignalIn(const PolyVoice *voice, long number);
long polySignalOutSlot(const PolyVoice *voice, long number);
double *polySignalSum(PolyVoice *voice, long slot);
long polyVectorSize(const PolyVoice *voice);

// Cuts a side still joined when its voice goes (one whose box was never kept, memory having
// run out as it was made): it then acts as outside a poly~. The message sides, `in` and
// `out`, are cut by polyDetachMessagePort (they are pfft~'s classes too).
void polyDetachPort(const PolyPort &port);
void polyDetachMessagePort(const PolyPort &port);

// Sends a thispoly~'s voice's mute state out of its right outlet.
void thispolyReportMute(t_object *thispoly, bool muted);

} // namespace maxhost_tool

#endif
