// dsp, probe, samples, record: audio in a script. Audio runs offline on logical time (wait
// computes the vectors); only probed outlets keep samples, and a recorded outlet is written to
// a WAV file of 32-bit floats.
#include "script/commands.h"

#include <cmath>
#include <vector>

#include "maxhost/host.h"
#include "session/host_output.h"
#include "text/atom_text.h"

namespace maxhost_tool {

namespace {

// Used when probe is given no SIZE: 65536 samples are about 1.5 seconds at 44100 Hz.
constexpr long kDefaultProbeSize = 65536;

// Takes a long or a float, so 48000 and 48000.5 both serve as a rate; a symbol throws, with `what`
// naming the argument in the message.
double number(Command &c, std::size_t i, const char *what) {
    const t_atom a = c.atom(i);
    if (a.a_type == A_LONG)
        return static_cast<double>(a.a_w.w_long);
    if (a.a_type == A_FLOAT)
        return a.a_w.w_float;
    throw ScriptError(std::string(what) + " must be a number, not " + c.arg(i).text);
}

// The sample rate and vector size of "dsp on", checked here so that the script's error line
// says what is allowed (the host would refuse them too, on the console).
void checkSettings(double rate, long size) {
    // Written as a negated range so that NaN is refused too: both comparisons are false for it,
    // whereas rate < 1 || rate > 768000 would let it pass.
    if (!(rate >= 1 && rate <= 768000))
        throw ScriptError("dsp: sample rate " + formatFloat(rate) +
                          " refused: from 1 to 768000 Hz is allowed");
    // size & (size - 1) clears the lowest set bit, which leaves zero for a power of two: 64 & 63
    // is 0, but 96 & 95 is 64. Zero would pass that test, so size < 1 is needed as well.
    if (size < 1 || size > 4096 || (size & (size - 1)) != 0)
        throw ScriptError("dsp: vector size " + std::to_string(size) +
                          " refused: a power of two from 1 to 4096 is allowed");
}

// Expects x to be the box already found from argument 0, and reads the outlet from argument 1. An
// outlet that carries no signal throws here, before the caller asks the host for a probe or a
// recording.
long signalOutletOf(Command &c, t_object *x) {
    const long outlet = c.index(1, "OUTLET");
    if (!maxhost_is_signal_outlet(x, outlet))
        throw ScriptError(c.arg(0).text + " outlet " + std::to_string(outlet) +
                          " is no signal outlet");
    return outlet;
}

} // namespace

void commandDsp(Command &c) {
    c.expect(1, 3, "dsp on [SR [VS]] | dsp off");
    const std::string &what = c.arg(0).text;
    if (what == "off") {
        // The first count allows for the two settings of "on", so "dsp off 44100" is caught here.
        c.expect(1, 1, "dsp off");
        maxhost_dsp_stop();
        return;
    }
    if (what != "on")
        throw ScriptError("usage: dsp on [SR [VS]] | dsp off");
    const double rate = c.argc() >= 2 ? number(c, 1, "SR") : 44100.;
    long size = 64;
    if (c.argc() >= 3) {
        const t_atom a = c.atom(2);
        if (a.a_type != A_LONG)
            throw ScriptError("dsp: vector size " + c.arg(2).text +
                              " refused: a power of two from 1 to 4096 is allowed");
        // Cut to 1048576 before the cast, since long has 32 bits on Windows: 4294967360 would
        // otherwise become 64 there and be accepted. The cut value is still above 4096, so
        // checkSettings refuses it.
        size = a.a_w.w_long > 1 << 20 ? 1 << 20 : static_cast<long>(a.a_w.w_long);
    }
    // Both settings are checked before the host is called, so a refused line does not touch audio
    // that is already running.
    checkSettings(rate, size);
    if (maxhost_dsp_start(rate, size) != MAX_ERR_NONE)
        throw ScriptError("dsp on: audio could not start");
}

void commandProbe(Command &c) {
    c.expect(2, 3, "probe NAME OUTLET [SIZE]");
    t_object *x = c.box(0);
    const long outlet = signalOutletOf(c, x);
    long size = kDefaultProbeSize;
    if (c.argc() == 3) {
        size = c.index(2, "SIZE");
        if (size < 1)
            throw ScriptError("probe SIZE must be at least 1, not " + c.arg(2).text);
    }
    const t_max_err err = maxhost_probe_outlet(x, outlet, size);
    if (err == MAX_ERR_OUT_OF_MEM)
        throw ScriptError("probe: out of memory for " + std::to_string(size) + " samples");
    if (err != MAX_ERR_NONE)
        throw ScriptError("probe: " + c.arg(0).text + " outlet " + std::to_string(outlet) +
                          " cannot be probed");
}

void commandSamples(Command &c) {
    c.expect(3, 3, "samples NAME OUTLET COUNT");
    t_object *x = c.box(0);
    const long outlet = signalOutletOf(c, x);
    const long count = c.index(2, "COUNT");
    const long size = maxhost_probe_size(x, outlet);
    // Zero can stand for "no probe" because commandProbe refuses a SIZE below 1.
    if (size == 0)
        throw ScriptError(c.arg(0).text + " outlet " + std::to_string(outlet) +
                          " has no probe (probe NAME OUTLET first)");
    // Checked before the vector is made, so COUNT cannot ask for more memory than the probe's own
    // size calls for.
    if (count > size)
        throw ScriptError("samples: COUNT " + std::to_string(count) + " is more than the probe's " +
                          std::to_string(size));
    std::vector<double> samples(static_cast<size_t>(count));
    const long got = maxhost_probe_read(x, outlet, count, samples.data());
    std::string line = "samples " + c.arg(0).text + " " + std::to_string(outlet) + ":";
    // The host answers how many samples it read; looping to that rather than to count keeps the
    // vector's unread zeros out of the line.
    for (long i = 0; i < got; ++i) {
        line += ' ';
        appendFloat(line, samples[static_cast<size_t>(i)]);
    }
    printLine(consoleText(line.c_str()));
}

void commandRecord(Command &c) {
    c.expect(3, 3, "record NAME OUTLET FILE | record NAME OUTLET stop");
    t_object *x = c.box(0);
    const long outlet = signalOutletOf(c, x);
    const char *why = nullptr;
    // Quoting tells the two forms apart: a bare stop ends the recording, while "stop" in quotes is
    // a file of that name.
    if (c.arg(2).text == "stop" && !c.arg(2).quoted) {
        if (maxhost_record_stop(x, outlet, &why) != MAX_ERR_NONE)
            throw ScriptError("record " + c.arg(0).text + " " + std::to_string(outlet) +
                              " stop: " + (why ? why : "failed"));
        return;
    }
    // `why` stays null unless the host sets it, and a std::string cannot be built from null, hence
    // the fallback text.
    if (maxhost_record_start(x, outlet, c.arg(2).text.c_str(), &why) != MAX_ERR_NONE)
        throw ScriptError("record: " + std::string(why ? why : "failed"));
}

} // namespace maxhost_tool
