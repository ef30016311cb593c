#!/usr/bin/env python3
"""terminal_test.py MAXHOST

maxhost for a person at a terminal, run in a pseudo-terminal: the prompt's line editing and
history (a line recalled with the up arrow, the history kept in $HOME for the next run), and
the progress of a long wait on standard error when that is the terminal, never when it is a
pipe. Prints each failed check; the status is the number of failures.
"""
import os
import pty
import select
import subprocess
import sys
import tempfile
import time

maxhost = sys.argv[1]
failures = 0


def fail(what, output):
    global failures
    failures += 1
    print(f"FAILED: {what}\n  output: {output!r}")


def run_in_terminal(args, typed, home, stderr_pipe=False):
    """Runs maxhost with a terminal on standard input and output (and standard error unless
    stderr_pipe), types each entry of typed once the previous output has settled, and answers
    what the terminal showed (and the piped standard error)."""
    leader, follower = pty.openpty()
    env = dict(os.environ, HOME=home, TERM="xterm")
    env.pop("MAXHOST_PATH", None)
    proc = subprocess.Popen([maxhost] + args, stdin=follower, stdout=follower,
                            stderr=subprocess.PIPE if stderr_pipe else follower,
                            env=env, close_fds=True)
    os.close(follower)
    shown = b""

    def read_for(seconds):
        nonlocal shown
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            ready, _, _ = select.select([leader], [], [], 0.05)
            if ready:
                try:
                    data = os.read(leader, 4096)
                except OSError:
                    return
                if not data:
                    return
                shown += data

    read_for(0.5)
    for keys in typed:
        os.write(leader, keys)
        read_for(0.5)
    try:
        proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    read_for(0.2)
    err = proc.stderr.read() if stderr_pipe else b""
    os.close(leader)
    return shown, err, proc.returncode


with tempfile.TemporaryDirectory() as home:
    # A line typed, then recalled with the up arrow and run again; the end of input ends it.
    shown, _, status = run_in_terminal([], [b"echo remembered\r", b"\x1b[A\r", b"\x04"], home)
    if shown.count(b"remembered\r\n") < 4 or status != 0:  # typed and recalled, each run
        fail("the up arrow recalls the line before", shown)
    # The history is there for the next run.
    shown, _, status = run_in_terminal([], [b"\x1b[A\r", b"\x04"], home)
    if b"remembered" not in shown:
        fail("the history is kept between runs", shown)

    # A wait longer than a second of real time shows its progress on the terminal, and takes
    # it away at the end; with standard error a pipe, nothing.
    with open(os.path.join(home, "long.maxhost"), "w") as f:
        f.write("wait 1600\necho after\n")
    script = os.path.join(home, "long.maxhost")
    shown, _, status = run_in_terminal(["--realtime", script], [], home)
    if b"maxhost: wait at " not in shown or b"times real time" not in shown or status != 0:
        fail("a long wait shows its progress on a terminal", shown)
    if not shown.endswith(b"\r\x1b[Kafter\r\n"):
        fail("the progress line is taken away before the next line", shown)
    shown, err, status = run_in_terminal(["--realtime", script], [], home, stderr_pipe=True)
    if err != b"" or b"maxhost: wait" in shown:
        fail("no progress when standard error is not a terminal", shown + err)

sys.exit(min(failures, 100))
