#!/bin/sh
# run_script_test.sh MAXHOST SCRIPT
#
# Runs one script test. SCRIPT (NAME.maxhost) is copied into a fresh working folder and run
# there as "MAXHOST NAME.maxhost", with HOME a fresh folder and MAXHOST_PATH unset, so error
# lines read "maxhost: NAME.maxhost:LINE: ..." on every machine. Then, byte for byte:
#   - standard output must equal NAME.expected;
#   - standard error must equal NAME.stderr when that file exists;
#   - the exit status must be 1 when NAME.stderr exists and is not empty (a line failed),
#     else 0.
# On a mismatch the differences are printed and the status is 1.
set -u

if [ $# -ne 2 ]; then
    echo "usage: run_script_test.sh MAXHOST SCRIPT" >&2
    exit 2
fi
maxhost=$1
script=$2
dir=$(dirname "$script")
name=$(basename "$script" .maxhost)
expected_out="$dir/$name.expected"
expected_err="$dir/$name.stderr"

if [ ! -f "$expected_out" ]; then
    echo "missing $expected_out" >&2
    exit 1
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-script.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
mkdir "$tmp/work" "$tmp/home" || exit 1
cp "$script" "$tmp/work/$name.maxhost" || exit 1
cp -R "$dir/../../help" "$dir/../patches" "$tmp/work/" || exit 1

(
    cd "$tmp/work" || exit 125
    unset MAXHOST_PATH
    HOME="$tmp/home"
    export HOME
    exec "$maxhost" "$name.maxhost" >"$tmp/stdout" 2>"$tmp/stderr"
)
status=$?

expected_status=0
if [ -s "$expected_err" ]; then
    expected_status=1
fi

failed=0
if ! cmp -s "$expected_out" "$tmp/stdout"; then
    echo "standard output differs from $expected_out:"
    diff -u "$expected_out" "$tmp/stdout"
    failed=1
fi
if [ -f "$expected_err" ] && ! cmp -s "$expected_err" "$tmp/stderr"; then
    echo "standard error differs from $expected_err:"
    diff -u "$expected_err" "$tmp/stderr"
    failed=1
fi
if [ "$status" -ne "$expected_status" ]; then
    echo "exit status $status, expected $expected_status" \
         "(a script whose lines fail needs its errors in $name.stderr)"
    if [ ! -f "$expected_err" ] && [ -s "$tmp/stderr" ]; then
        echo "standard error:"
        cat "$tmp/stderr"
    fi
    failed=1
fi
exit $failed
