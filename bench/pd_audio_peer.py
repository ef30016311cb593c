"""The audio peer: the signal graphs of bench/audio_bench.cpp rendered offline by Pure Data.

    pd_audio_peer.py OUTPUT.json [SCALE]

Needs `pd` on the PATH (Debian: `apt-get install puredata-core`); writes nothing and exits 2
when it is missing. Each graph is a patch made here, run as `pd -batch -nrt -nosound`: at load
it turns audio on, and [realtime] times a stretch of audio at 44100 Hz in vectors of 64 (the
graph's SECONDS below, times SCALE, default 1), which batch mode computes as fast as it can;
[delay] on Pd's logical time ends the run. The light graphs run longer, so that each run
lasts some tens of milliseconds.
Pd computes in 32-bit float. The graphs, as in the maxhost benchmark:
  empty      audio on, no signal object (Pd's own cost per vector, shown only);
  sig        one [sig~ 0] (the host's own cost per vector, with one object in the chain);
  osc64      64 [osc~] summed into [dac~];
  metroline  [metro 1] retargeting a [line~] (alternately 0 and 1 over 1 ms) into [dac~];
  chain200   one [osc~] through 200 [*~];
  onepole64  64 [osc~] -> [lop~ 1000] -> [*~ 0.5] chains summed into [dac~].
Each is run five times; the fastest run counts (pd_run.py). The JSON holds, per graph, ns per
sample and ns per vector.
"""
import json
import shutil
import sys
import tempfile

from pd_run import Patch, fastest_pdtime

RATE = 44100
VECTOR = 64
OSCILLATORS = 64
CHAIN = 200


def frequency(i):
    """The i-th oscillator's frequency, the same on both sides."""
    return 100 + 7 * i


def make_patch(kind, seconds):
    """A patch that turns audio on, lets SECONDS of audio pass, prints "pdtime: MS", quits."""
    p = Patch()
    load = p.obj("loadbang")
    order = p.obj("t b b b")
    dsp = p.msg("\\; pd dsp 1")
    timer = p.obj("realtime")
    wait = p.obj("delay %d" % (seconds * 1000))
    done = p.obj("t b b")
    report = p.obj("print pdtime")
    quit_ = p.msg("\\; pd quit")
    p.connect(load, 0, order, 0)
    p.connect(order, 2, dsp, 0)
    p.connect(order, 1, timer, 0)
    p.connect(order, 0, wait, 0)
    p.connect(wait, 0, done, 0)
    p.connect(done, 1, timer, 1)
    p.connect(done, 0, quit_, 0)
    p.connect(timer, 0, report, 0)
    if kind == "empty":
        return p.text()
    if kind == "sig":
        p.obj("sig~ 0")
        return p.text()
    dac = p.obj("dac~")
    if kind == "osc64":
        for i in range(OSCILLATORS):
            p.connect(p.obj("osc~ %d" % frequency(i)), 0, dac, 0)
    elif kind == "metroline":
        metro = p.obj("metro 1")
        f = p.obj("f")
        plus = p.obj("+ 1")
        mod = p.obj("mod 2")
        ramp = p.msg("\\$1 1")
        line = p.obj("line~")
        p.connect(order, 0, metro, 0)
        p.connect(metro, 0, f, 0)
        p.connect(f, 0, plus, 0)
        p.connect(plus, 0, f, 1)
        p.connect(plus, 0, mod, 0)
        p.connect(mod, 0, ramp, 0)
        p.connect(ramp, 0, line, 0)
        p.connect(line, 0, dac, 0)
    elif kind == "chain200":
        last = p.obj("osc~ 440")
        for _ in range(CHAIN):
            gain = p.obj("*~ 0.999")
            p.connect(last, 0, gain, 0)
            last = gain
        p.connect(last, 0, dac, 0)
    elif kind == "onepole64":
        for i in range(OSCILLATORS):
            osc = p.obj("osc~ %d" % frequency(i))
            lop = p.obj("lop~ 1000")
            gain = p.obj("*~ 0.5")
            p.connect(osc, 0, lop, 0)
            p.connect(lop, 0, gain, 0)
            p.connect(gain, 0, dac, 0)
    else:
        raise ValueError(kind)
    return p.text()


# Seconds of audio per graph at SCALE 1.
SECONDS = {"empty": 4000, "sig": 4000, "osc64": 20, "metroline": 400, "chain200": 50,
           "onepole64": 10}


def run(pd, folder, kind, seconds):
    best = fastest_pdtime(pd, folder, kind, make_patch(kind, seconds), ["-nrt"])
    samples = seconds * RATE
    return {"sample_ns": best * 1e6 / samples, "vector_ns": best * 1e6 / (samples / VECTOR)}


def main(output, scale="1"):
    pd = shutil.which("pd")
    if not pd:
        return 2
    results = {}
    with tempfile.TemporaryDirectory() as folder:
        for kind, seconds in SECONDS.items():
            results[kind] = run(pd, folder, kind, max(1, round(seconds * float(scale))))
    with open(output, "w") as f:
        json.dump(results, f)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
