#!/bin/sh
# audio_files_test.sh MAXHOST
#
# maxhost's --audio-out and --audio-in: a render into a file through dac~, played back through
# adc~ by a second run, sample for sample; and the files and words that are bad usage. Prints
# each failed check; the status is the number of failures.
set -u
maxhost=$1
. "$(dirname "$0")/cli_checks.sh" || exit 1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-audio.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
cd "$tmp" || exit 1
unset MAXHOST_PATH
failures=0

run() {
    "$maxhost" "$@" </dev/null >"$tmp/out" 2>"$tmp/err"
    status=$?
}

# Two dac~ objects share channel 2; channel 1 ramps; nothing reaches channel 3 of "dac~ 1 3"
# but the file has three channels, the highest there is.
cat >render.maxhost <<'SCRIPT'
new ramp line~
new half sig~ 0.5
new quarter sig~ 0.25
new a dac~ 1 2
new b dac~ 2 3
connect ramp 0 a 0
connect half 0 a 1
connect quarter 0 b 0
send ramp list 1 4
dsp on 1000 4
wait 8
SCRIPT
run --audio-out rendered.wav render.maxhost
expect "a render into --audio-out" 0 out "out ramp 1: bang"

cat >playback.maxhost <<'SCRIPT'
new in adc~ 1 2 3 4
probe in 0
probe in 1
probe in 2
probe in 3
dsp on 1000 4
wait 12
samples in 0 12
samples in 1 12
samples in 2 12
samples in 3 12
SCRIPT
run --audio-in rendered.wav playback.maxhost
expect "the file played back through adc~" 0 out "$(printf '%s\n' \
    'samples in 0: 0.25 0.5 0.75 1. 1. 1. 1. 1. 0. 0. 0. 0.' \
    'samples in 1: 0.75 0.75 0.75 0.75 0.75 0.75 0.75 0.75 0. 0. 0. 0.' \
    'samples in 2: 0. 0. 0. 0. 0. 0. 0. 0. 0. 0. 0. 0.' \
    'samples in 3: 0. 0. 0. 0. 0. 0. 0. 0. 0. 0. 0. 0.')"

# The WAV header: format 3 (IEEE float), 3 channels, 1000 Hz, 32 bits a sample.
header=$(od -A n -t u2 -j 20 -N 4 rendered.wav | tr -s ' ')
rate=$(od -A n -t u4 -j 24 -N 4 rendered.wav | tr -d ' ')
bits=$(od -A n -t u2 -j 34 -N 2 rendered.wav | tr -d ' ')
if [ "$header" != " 3 3" ] || [ "$rate" != 1000 ] || [ "$bits" != 32 ]; then
    status=0
    fail "--audio-out writes 32-bit float WAV (format and channels '$header', rate $rate, bits $bits)"
fi

printf 'echo nothing runs\n' >quiet.maxhost
run --audio-out never.wav quiet.maxhost
if [ "$status" -ne 0 ] || [ ! -s never.wav ]; then
    fail "with no audio, --audio-out leaves an empty file"
fi

run --audio-out no/such/folder/out.wav quiet.maxhost
if [ "$status" -ne 2 ] || [ -s "$tmp/out" ] || ! grep -q '^maxhost: --audio-out: .*no/such/folder/out.wav' "$tmp/err"; then
    fail "an --audio-out file that cannot be made is bad usage"
fi

run --audio-in missing.wav quiet.maxhost
if [ "$status" -ne 2 ] || [ -s "$tmp/out" ] || ! grep -q '^maxhost: --audio-in: .*missing.wav' "$tmp/err"; then
    fail "an --audio-in file that cannot be read is bad usage"
fi

run --audio-in quiet.maxhost quiet.maxhost
if [ "$status" -ne 2 ] || [ -s "$tmp/out" ]; then
    fail "an --audio-in file that is no sound file is bad usage"
fi

for option in --audio-in --audio-out --audio-out=; do
    run $option
    if [ "$status" -ne 2 ] || ! grep -q "needs a sound file" "$tmp/err"; then
        fail "$option without a file is bad usage"
    fi
done

run --audio-out a.wav --audio-out=b.wav quiet.maxhost
if [ "$status" -ne 2 ] || ! grep -q "^maxhost: --audio-out is given once" "$tmp/err"; then
    fail "--audio-out given twice is bad usage"
fi

[ "$failures" -gt 100 ] && failures=100
exit "$failures"
