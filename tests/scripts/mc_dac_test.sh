#!/bin/sh
# mc_dac_test.sh MAXHOST
#
# mc.dac~ into --audio-out, played back through adc~ by a second run: with no argument
# channel k of its cord goes to output k; with channel numbers the cord's channels go to
# them in order, those past them left out; outputs add up with each other. Prints each failed
# check; the status is the number of failures.
set -u
maxhost=$1
. "$(dirname "$0")/cli_checks.sh" || exit 1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-mc-dac.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
cd "$tmp" || exit 1
unset MAXHOST_PATH
failures=0

run() {
    "$maxhost" "$@" </dev/null >"$tmp/out" 2>"$tmp/err"
    status=$?
}

# Outputs 1 2 3 get 0.25 0.5 0.75; "mc.dac~ 4 2" adds 0.125 to 4 and -0.25 to 2, and leaves
# out the 1 of its cord's third channel.
cat >render.maxhost <<'SCRIPT'
new a sig~ 0.25 0.5 0.75
new three mc.pack~ 3
connect a 0 three 0
connect a 1 three 1
connect a 2 three 2
new all mc.dac~
connect three 0 all 0
new b sig~ 0.125 -0.25 1
new other mc.pack~ 3
connect b 0 other 0
connect b 1 other 1
connect b 2 other 2
new some mc.dac~ 4 2
connect other 0 some 0
dsp on 1000 4
wait 8
echo rendered
SCRIPT
run --audio-out rendered.wav render.maxhost
expect "a render through mc.dac~" 0 out rendered

cat >playback.maxhost <<'SCRIPT'
new in adc~ 1 2 3 4 5
probe in 0
probe in 1
probe in 2
probe in 3
probe in 4
dsp on 1000 4
wait 12
samples in 0 12
samples in 1 12
samples in 2 12
samples in 3 12
samples in 4 12
SCRIPT
run --audio-in rendered.wav playback.maxhost
expect "the file played back through adc~" 0 out "$(printf '%s\n' \
    'samples in 0: 0.25 0.25 0.25 0.25 0.25 0.25 0.25 0.25 0. 0. 0. 0.' \
    'samples in 1: 0.25 0.25 0.25 0.25 0.25 0.25 0.25 0.25 0. 0. 0. 0.' \
    'samples in 2: 0.75 0.75 0.75 0.75 0.75 0.75 0.75 0.75 0. 0. 0. 0.' \
    'samples in 3: 0.125 0.125 0.125 0.125 0.125 0.125 0.125 0.125 0. 0. 0. 0.' \
    'samples in 4: 0. 0. 0. 0. 0. 0. 0. 0. 0. 0. 0. 0.')"

# Without --audio-out it adds nothing and says nothing; a mixer name and a bad channel are
# errors.
cat >bad.maxhost <<'SCRIPT'
new m mc.dac~ main 2
new c mc.dac~ 0
dsp on 1000 4
wait 4
SCRIPT
run bad.maxhost
expect "mc.dac~'s errors" 0 out "$(printf '%s\n' \
    'error m: mixer names are not supported by this host'"'"'s mc.dac~; main ignored' \
    'error c: channels are whole numbers from 1 to 1024')"

exit $failures
