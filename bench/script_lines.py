"""maxhost's own speed: a script of a million lines, each sending a message to lumo.rename and
printing what leaves it, run by the maxhost command with its output into a file.

    script_lines.py MAXHOST EXTERNALS_DIR

Prints the lines per second (the fastest of three runs) and PASS or FAIL against 3 M lines per
second; the exit status is 1 on FAIL.
"""
import os
import subprocess
import sys
import tempfile
import time

LINES = 1000000
TARGET = 3e6


def main(maxhost, externals):
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "lines.maxhost")
        with open(script, "w") as f:
            f.write("new r lumo.rename\nsend r rename 3 7\n")
            f.write("send r source 3 xyz 0. 1. 0.\n" * LINES)
        out = os.path.join(folder, "out.txt")
        best = None
        for _ in range(3):
            with open(out, "w") as sink:
                start = time.perf_counter()
                subprocess.run([maxhost, "--path", externals, script], stdout=sink, check=True)
                seconds = time.perf_counter() - start
            best = seconds if best is None else min(best, seconds)
        with open(out) as f:
            printed = sum(1 for _ in f)
    if printed != LINES:
        print("FAIL  script lines: %d lines printed, %d expected" % (printed, LINES))
        return 1
    rate = LINES / best
    passed = rate >= TARGET
    print("%s  script lines with printing: at least 3 M per second (%.2f M per second, %.0f ns a line)"
          % ("PASS" if passed else "FAIL", rate / 1e6, best / LINES * 1e9))
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
