#!/bin/sh
# example_audio_test.sh MAXHOST SOURCE_DIR
#
# The audio examples do what their first lines say, from a fresh folder:
#   - examples/tone.maxhost writes a second of the tone into tone.wav there;
#   - examples/tone.maxpat opens and runs with dsp on after it: with examples/play.maxhost and
#     --audio-out, a second of both dac~ channels reaches the WAV file, and its *~ box gives
#     the cosine at phase 0 times 0.25 first.
# A second at 44100 Hz in vectors of 64 is 690 vectors, 44160 frames of 4-byte floats.
# Prints each failed check; the status is the number of failures.
set -u
maxhost=$1
source_dir=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-audio-example.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
cd "$tmp" || exit 1
unset MAXHOST_PATH
HOME="$tmp"
export HOME
failures=0
fail() {
    echo "FAIL: $1"
    failures=$((failures + 1))
}
# At least $2 bytes of samples after a RIFF/WAVE header.
check_wav() {
    if [ "$(head -c 4 "$1" 2>/dev/null)" != RIFF ]; then
        fail "$1 is no WAV file"
        return
    fi
    size=$(wc -c <"$1")
    [ "$size" -ge "$2" ] || fail "$1 holds $size bytes, fewer than the $2 of its samples"
}

"$maxhost" "$source_dir/examples/tone.maxhost" >out 2>err || fail "tone.maxhost: exit status $?"
[ -s err ] && fail "tone.maxhost wrote to standard error: $(cat err)"
check_wav tone.wav $((44160 * 4))
rm -f tone.wav

"$maxhost" --audio-out tone.wav "$source_dir/examples/tone.maxpat" \
    "$source_dir/examples/play.maxhost" >out 2>err || fail "tone.maxpat with play.maxhost: exit status $?"
[ -s err ] && fail "tone.maxpat with play.maxhost wrote to standard error: $(cat err)"
check_wav tone.wav $((44160 * 2 * 4))

printf 'probe gain 0 64\ndsp on\nwait 1\nsamples gain 0 64\n' >first.maxhost
"$maxhost" "$source_dir/examples/tone.maxpat" first.maxhost >out 2>err
first=$(sed -n 's/^samples gain 0: \([^ ]*\) .*/\1/p' out)
[ "$first" = 0.25 ] || fail "the tone patch's *~ gives $first first, not 0.25: $(cat out err)"
exit $failures
