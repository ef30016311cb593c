"""maxhost's own speed: a script of a million lines, each sending a message to lumo.rename and
printing what leaves it, run by the maxhost command with its output into a file.

    script_lines.py MAXHOST EXTERNALS_DIR

Prints the lines per second (the fastest of three runs) and PASS or FAIL against 3 M lines per
second; the exit status is 1 on FAIL, and on output that is not what the lines print. The same
script repeats one line, as a patch sending one message over and over does; a second script
whose words change on every line (other indices, other floats), so that every word is read and
every number written anew, is timed beside it and its figure printed with no target.
"""
import os
import subprocess
import sys
import tempfile
import time

LINES = 1000000
TARGET = 3e6
HEADER = "new r lumo.rename\nsend r rename 3 7\n"


def repeated_lines():
    return ["send r source 3 xyz 0. 1. 0.\n"] * LINES, ["out r 0: source 7 xyz 0. 1. 0.\n"] * LINES


def varied_lines():
    sent, printed = [], []
    for i in range(LINES):
        index = i % 1000 + 1
        x, z = repr((i % 97) / 8), repr(-(i % 13) * 0.25)
        sent.append("send r source %d xyz %s 1. %s\n" % (index, x, z))
        # repr writes 0.0 where maxhost writes 0.: both read back as the same float.
        x, z = (t[:-1] if t.endswith(".0") else t for t in (x, z))
        printed.append("out r %s: source %d xyz %s 1. %s\n"
                       % ("0" if index == 3 else "1", 7 if index == 3 else index, x, z))
    return sent, printed


def best_time(maxhost, externals, folder, lines, expected):
    """The fastest of three runs, in seconds, or None when the output is not the expected."""
    script = os.path.join(folder, "lines.maxhost")
    with open(script, "w") as f:
        f.write(HEADER)
        f.writelines(lines)
    out = os.path.join(folder, "out.txt")
    best = None
    for _ in range(3):
        with open(out, "w") as sink:
            start = time.perf_counter()
            subprocess.run([maxhost, "--path", externals, script], stdout=sink, check=True)
            seconds = time.perf_counter() - start
        best = seconds if best is None else min(best, seconds)
    with open(out) as f:
        printed = f.readlines()
    if printed != expected:
        wrong = next((i for i, (a, b) in enumerate(zip(printed, expected)) if a != b),
                     min(len(printed), len(expected)))
        print("FAIL  script lines: %d lines printed, %d expected; line %d is %r, not %r"
              % (len(printed), len(expected), wrong + 1,
                 printed[wrong] if wrong < len(printed) else "",
                 expected[wrong] if wrong < len(expected) else ""))
        return None
    return best


def main(maxhost, externals):
    with tempfile.TemporaryDirectory() as folder:
        repeated = best_time(maxhost, externals, folder, *repeated_lines())
        varied = best_time(maxhost, externals, folder, *varied_lines())
    if repeated is None or varied is None:
        return 1
    rate = LINES / repeated
    passed = rate >= TARGET
    print("%s  script lines with printing: at least 3 M per second (%.2f M per second, %.0f ns a line)"
          % ("PASS" if passed else "FAIL", rate / 1e6, repeated / LINES * 1e9))
    print("      script lines with printing, every word changing: %.2f M per second (%.0f ns a line)"
          % (LINES / varied / 1e6, varied / LINES * 1e9))
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
