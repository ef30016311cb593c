#!/bin/sh
# ez_audio_files_test.sh MAXHOST
#
# ezdac~ and ezadc~ with maxhost's --audio-out and --audio-in: a ramp and a constant rendered
# through ezdac~ (channels 1 and 2, summed with a dac~ on channel 2) and played back through
# ezadc~, sample for sample; "start" runs audio at the settings of the last "dsp on". Prints each failed check; the status is the number of failures.
set -u
maxhost=$1
. "$(dirname "$0")/cli_checks.sh" || exit 1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-ez-audio.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
cd "$tmp" || exit 1
unset MAXHOST_PATH
failures=0

run() {
    "$maxhost" "$@" </dev/null >"$tmp/out" 2>"$tmp/err"
    status=$?
}

cat >render.maxhost <<'SCRIPT'
new ramp line~
new half sig~ 0.5
new quarter sig~ 0.25
new ez ezdac~
new two dac~ 2
connect ramp 0 ez 0
connect half 0 ez 1
connect quarter 0 two 0
dsp on 1000 4
dsp off
send ramp list 1 4
send ez start
wait 8
SCRIPT
run --audio-out rendered.wav render.maxhost
expect "a render through ezdac~ into --audio-out" 0 out "out ramp 1: bang"

cat >playback.maxhost <<'SCRIPT'
new in ezadc~
probe in 0
probe in 1
dsp on 1000 4
wait 12
samples in 0 12
samples in 1 12
SCRIPT
run --audio-in rendered.wav playback.maxhost
expect "the file played back through ezadc~" 0 out "$(printf '%s\n' \
    'samples in 0: 0.25 0.5 0.75 1. 1. 1. 1. 1. 0. 0. 0. 0.' \
    'samples in 1: 0.75 0.75 0.75 0.75 0.75 0.75 0.75 0.75 0. 0. 0. 0.')"

exit "$failures"
