#!/bin/sh
# patcher_draw_test.sh MAXHOST
#
# Boxes made by scripting (thispatcher) and by a script's own lines are saved by the patcher's
# "write" and drawn by --draw: each box at the place it was given, with its text, and the cords
# between them, a signal cord as one. Prints each failed check; the status is the number of
# failures.
set -u
maxhost=$1
. "$(dirname "$0")/cli_checks.sh" || exit 1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-patcher-draw.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
cd "$tmp" || exit 1
unset MAXHOST_PATH
failures=0

run() {
    "$maxhost" "$@" </dev/null >"$tmp/out" 2>"$tmp/err"
    status=$?
}

cat >make.maxhost <<'SCRIPT'
new tp thispatcher
send tp script newobject newobj @text "metro 250" @varname m @patching_position 40 30
send tp script newdefault p 40 90 print ticks
send tp script connect m 0 p 0
send tp script newdefault osc 200 30 cycle~ 440
send tp script newdefault out 200 90 dac~
send tp script connect osc 0 out 0
send tp write made.maxpat
SCRIPT
run make.maxhost
{ [ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] && [ -f made.maxpat ]; } ||
    fail "the script that writes the patcher"
run --draw made.maxpat
[ "$status" -eq 0 ] || fail "--draw of the written patcher"
grep -q '>metro 250<' "$tmp/out" || fail "the drawing shows the scripted metro box"
grep -q '>print ticks<' "$tmp/out" || fail "the drawing shows the scripted print box"
grep -q '<g id="obj-2"' "$tmp/out" || fail "the drawing has the box made by its id"
grep -q 'x="40.5" y="30.5"' "$tmp/out" || fail "the metro box is drawn where it was put"
grep -q '<path\|<line' "$tmp/out" || fail "the drawing has the cord"
grep -q 'stroke-width="3"' "$tmp/out" || fail "the cord from cycle~ is drawn as a signal cord"
exit "$failures"
