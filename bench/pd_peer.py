"""The peer: the renaming job of the benchmarks done in Pure Data, timed inside Pd itself.

    pd_peer.py OUTPUT.json [SIZES...]

Needs `pd` on the PATH (Debian: `apt-get install puredata-core`); writes nothing and exits 2
when it is missing. For each N, a patch made here sends a million messages "source I xyz 0 1 0"
with I cycling over 1..N (an [until] loop, as fast as Pd runs it) through the patch under test
into a sink, and [realtime] times the loop. The cost of one message is the loop's time less
that of the same loop whose messages go nowhere, per message. Patches:
  floor   [t a] into the sink: Pd's own two deliveries, as the host's floor;
  route   [route source] [route 1 .. N], each outlet into [list prepend source K] [list trim]:
          the built-in route + prepend patch;
  array   [route source] [list split 1]; the index looks up its target in an array,
          [list append] puts the rest back, [list prepend source] [list trim].
Each is run five times; the fastest run counts (pd_run.py).
"""
import json
import shutil
import sys
import tempfile

from pd_run import Patch, fastest_pdtime

MESSAGES = 1000000


def make_patch(kind, n):
    """A patch that runs the loop at load and prints "pdtime: MS", then quits."""
    p = Patch()
    load = p.obj("loadbang")
    order = p.obj("t b b b b b")
    timer = p.obj("realtime")
    count = p.msg(str(MESSAGES))
    until = p.obj("until")
    f = p.obj("f")
    plus = p.obj("+ 1")
    mod = p.obj("mod %d" % n)
    one = p.obj("+ 1")
    message = p.msg("source \\$1 xyz 0 1 0")
    report = p.obj("print pdtime")
    quit_ = p.msg("\\; pd quit")
    sink = p.obj("t a")
    p.connect(load, 0, order, 0)
    p.connect(order, 4, timer, 0)
    p.connect(order, 2, count, 0)
    p.connect(order, 1, timer, 1)
    p.connect(order, 0, quit_, 0)
    p.connect(count, 0, until, 0)
    p.connect(until, 0, f, 0)
    p.connect(f, 0, plus, 0)
    p.connect(plus, 0, f, 1)
    p.connect(f, 0, mod, 0)
    p.connect(mod, 0, one, 0)
    p.connect(one, 0, message, 0)
    p.connect(timer, 0, report, 0)
    if kind == "empty":
        return p.text()
    if kind == "floor":
        t = p.obj("t a")
        p.connect(message, 0, t, 0)
        p.connect(t, 0, sink, 0)
        return p.text()
    source = p.obj("route source")
    p.connect(message, 0, source, 0)
    if kind == "route":
        keys = p.obj("route " + " ".join(str(i) for i in range(1, n + 1)))
        p.connect(source, 0, keys, 0)
        for i in range(n):
            prepend = p.obj("list prepend source %d" % (i + 1 + n))
            trim = p.obj("list trim")
            p.connect(keys, i, prepend, 0)
            p.connect(prepend, 0, trim, 0)
            p.connect(trim, 0, sink, 0)
        return p.text()
    # array: the table is filled at load, before the timed loop (order's outlet 3 fires first
    # after the timer reset... it is made to run before the loop by its place in the trigger).
    table = p.obj("table map %d" % (n + 1))
    fill_count = p.msg(str(n + 1))
    fill_until = p.obj("until")
    fill_f = p.obj("f")
    fill_plus = p.obj("+ 1")
    fill_value = p.obj("t f f")
    fill_target = p.obj("+ %d" % n)
    fill_write = p.obj("tabwrite map")
    p.connect(order, 3, fill_count, 0)
    p.connect(fill_count, 0, fill_until, 0)
    p.connect(fill_until, 0, fill_f, 0)
    p.connect(fill_f, 0, fill_plus, 0)
    p.connect(fill_plus, 0, fill_f, 1)
    p.connect(fill_f, 0, fill_value, 0)
    p.connect(fill_value, 1, fill_write, 1)
    p.connect(fill_value, 0, fill_target, 0)
    p.connect(fill_target, 0, fill_write, 0)
    split = p.obj("list split 1")
    read = p.obj("tabread map")
    append = p.obj("list append")
    prepend = p.obj("list prepend source")
    trim = p.obj("list trim")
    p.connect(source, 0, split, 0)
    p.connect(split, 1, append, 1)
    p.connect(split, 0, read, 0)
    p.connect(read, 0, append, 0)
    p.connect(append, 0, prepend, 0)
    p.connect(prepend, 0, trim, 0)
    p.connect(trim, 0, sink, 0)
    del table
    return p.text()


def run(pd, folder, kind, n):
    best = fastest_pdtime(pd, folder, "%s_%d" % (kind, n), make_patch(kind, n))
    return best * 1e6 / MESSAGES  # ns per message


def main(output, *sizes):
    pd = shutil.which("pd")
    if not pd:
        return 2
    sizes = [int(s) for s in sizes] or [1, 64, 1024]
    results = {}
    with tempfile.TemporaryDirectory() as folder:
        for n in sizes:
            empty = run(pd, folder, "empty", n)
            case = {"floor": run(pd, folder, "floor", n) - empty}
            if n <= 1024:
                case["route"] = run(pd, folder, "route", n) - empty
            case["array"] = run(pd, folder, "array", n) - empty
            results[str(n)] = case
    with open(output, "w") as f:
        json.dump(results, f)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
