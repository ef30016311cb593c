"""What both Pure Data peers (pd_peer.py, pd_audio_peer.py) share: writing a Pd patch, and
running it in batch mode until it prints its own time.

A peer's patch times its job with [realtime] and prints "pdtime: MS" before it quits; Pd's
start-up and loading stay outside the figure. Each patch is run five times and the fastest run
counts, so a run slowed down by another process on the machine does not decide a ratio.
"""
import os
import subprocess

RUNS = 5


class Patch:
    """A Pd patch built object by object; each object's index is what connect takes."""

    def __init__(self):
        self.lines = ["#N canvas 0 0 800 600 12;"]
        self.count = 0

    def add(self, text):
        self.lines.append("#X %s;" % text)
        self.count += 1
        return self.count - 1

    def obj(self, text):
        return self.add("obj 10 10 " + text)

    def msg(self, text):
        return self.add("msg 10 10 " + text)

    def connect(self, a, outlet, b, inlet):
        self.lines.append("#X connect %d %d %d %d;" % (a, outlet, b, inlet))

    def text(self):
        return "\n".join(self.lines) + "\n"


def fastest_pdtime(pd, folder, name, patch_text, flags=()):
    """Writes the patch as NAME.pd in FOLDER, runs it RUNS times with `pd -batch` (and FLAGS)
    and answers the fastest "pdtime" it printed, in ms. Raises when no run printed one."""
    path = os.path.join(folder, name + ".pd")
    with open(path, "w") as f:
        f.write(patch_text)
    best = None
    for _ in range(RUNS):
        out = subprocess.run([pd, "-nogui", "-nosound", "-nomidi", "-noprefs", *flags, "-stderr",
                              "-batch", "-open", path], capture_output=True, text=True, timeout=600)
        for line in (out.stderr + out.stdout).splitlines():
            if line.startswith("pdtime:"):
                ms = float(line.split()[1])
                best = ms if best is None else min(best, ms)
    if best is None:
        raise RuntimeError("pd printed no time for %s" % name)
    return best
