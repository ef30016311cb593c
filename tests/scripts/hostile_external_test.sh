#!/bin/sh
# hostile_external_test.sh MAXHOST
#
# What the host keeps whole around an external that misbehaves (tests/externals/hostile):
# - 8 threads posting 500 console lines each at once, and deferring, setting a clock and a
#   qelem: every line arrives whole, once, and each thread's lines in the order it posted them;
# - a crash: every line printed before it (echo lines, console lines) is in the file standard
#   output went to, in order, after the crash as before it.
# Prints each failed check; the status is the number of failures.
set -u
maxhost=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-hostile-external.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
cd "$tmp" || exit 1
unset MAXHOST_PATH
failures=0

failed() {
    echo "FAILED: $1"
    sed 's/^/    /' "$tmp/err"
    failures=$((failures + 1))
}

cat >flood.maxhost <<'SCRIPT'
new h hostile
send h flood 8 500
wait 5
SCRIPT
timeout 120 "$maxhost" flood.maxhost </dev/null >out 2>err
status=$?
[ "$status" -eq 0 ] || failed "the flood ended with status $status"
# Each thread's lines, whole and in order: "thread K line I" for I = 0..499 and nothing else.
for k in 0 1 2 3 4 5 6 7; do
    grep -E "^(post|post h|warn h|error h): thread $k line [0-9]+$" out |
        sed 's/.* line //' >"lines$k"
    seq 0 499 >want
    cmp -s want "lines$k" || failed "thread $k's lines are not 0 to 499 in order, whole"
done
others=$(grep -cvE '^(post|post h|warn h|error h): thread [0-7] line [0-9]+$' out)
# The other lines: 8 deferred calls, the clock and the qelem (set 8 times each, run once or
# more), the end of the threads.
grep -q '^post h: 8 threads ended$' out || failed "no end of the threads"
[ "$(grep -c '^post h: deferred from [0-7]$' out)" -eq 8 ] || failed "not 8 deferred calls"
grep -q '^post h: clock ran$' out || failed "the clock set from the threads did not run"
grep -q '^post h: qelem ran$' out || failed "the qelem set from the threads did not run"
[ "$others" -le 20 ] || failed "$others lines are no thread's line"

cat >crash.maxhost <<'SCRIPT'
echo before
new h hostile
send h flood 2 3
echo last before the crash
send h crash
echo never
SCRIPT
timeout 120 "$maxhost" crash.maxhost </dev/null >out 2>err
status=$?
[ "$status" -ne 0 ] || failed "the crash ended with status 0"
[ "$(head -n 1 out)" = "before" ] || failed "the first line is lost"
[ "$(tail -n 1 out)" = "last before the crash" ] || failed "the lines before the crash are lost"
[ "$(grep -c 'thread [01] line' out)" -eq 6 ] || failed "console lines before the crash are lost"
grep -q never out && failed "a line after the crash was printed"
exit "$failures"
