#!/bin/sh
# signal_family_patch_test.sh MAXHOST SOURCE_DIR
#
# A patch laid out as Max's help patches are (tests/patches/signal_family.maxpat): loadbang
# sends "start" to an ezdac~ box (maxclass ezdac~), which turns audio on at the host's default
# settings (44100 Hz, vectors of 64); clip~, mtof~ and sah~ feed it and dspstate~ reports the
# start. A script after the patch reads their samples: clip~ 0.25 0.5 of 0.75, mtof~ of 57
# times 0.001, sah~ 0.5 of phasor~ 11025 (0 0.25 0.5 0.75) by itself, which takes 0.75. Prints
# each failed check; the status is the number of failures.
set -u
maxhost=$1
source_dir=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-signal-patch.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
. "$source_dir/tests/scripts/cli_checks.sh" || exit 1
cd "$tmp" || exit 1
unset MAXHOST_PATH
failures=0

cat >samples.maxhost <<'SCRIPT'
probe obj-6 0
probe obj-9 0
probe obj-11 0
wait 1
samples obj-6 0 4
samples obj-9 0 2
samples obj-11 0 8
SCRIPT
"$maxhost" "$source_dir/tests/patches/signal_family.maxpat" samples.maxhost </dev/null \
    >"$tmp/out" 2>"$tmp/err"
status=$?
expect "the patch starts audio and its objects give their samples" 0 out "$(printf '%s\n' \
    'out obj-2 0: bang' \
    'out obj-3 0: start' \
    'out obj-12 3: int 64' \
    'out obj-12 2: int 64' \
    'out obj-12 1: float 44100.' \
    'post: state: 44100.' \
    'out obj-12 0: int 1' \
    'samples obj-6 0: 0.5 0.5 0.5 0.5' \
    'samples obj-9 0: 0.22 0.22' \
    'samples obj-11 0: 0.75 0.75 0.75 0.75 0.75 0.75 0.75 0.75')"

exit "$failures"
