#!/bin/sh
# examples_run.sh MAXHOST EXAMPLE
#
# Runs one example script the way a newcomer would, from a fresh working folder with a fresh
# HOME, and fails when:
#   - its first line is not a comment saying what it shows;
#   - the exit status is not 0, or anything reached standard error;
#   - any console line is an error or a bug ("error NAME: ...", "bug: ...").
# The output itself is not compared: examples are free to change what they show.
set -u

if [ $# -ne 2 ]; then
    echo "usage: examples_run.sh MAXHOST EXAMPLE" >&2
    exit 2
fi
maxhost=$1
example=$2
# The example runs from another folder: make both paths absolute first.
case $maxhost in /*) ;; *) maxhost="$(pwd)/$maxhost" ;; esac
case $example in /*) ;; *) example="$(pwd)/$example" ;; esac

case $(head -n 1 "$example") in
    "# "?*) ;;
    *) echo "$example: the first line must be a comment saying what the example shows"; exit 1 ;;
esac

tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-example.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
mkdir "$tmp/work" "$tmp/home" || exit 1

(
    cd "$tmp/work" || exit 125
    unset MAXHOST_PATH
    HOME="$tmp/home"
    export HOME
    exec "$maxhost" "$example" >"$tmp/stdout" 2>"$tmp/stderr"
)
status=$?

failed=0
if [ "$status" -ne 0 ]; then
    echo "$example: exit status $status"
    failed=1
fi
if [ -s "$tmp/stderr" ]; then
    echo "$example: standard error:"
    cat "$tmp/stderr"
    failed=1
fi
if grep -E '^(error|bug)( [^ ]+)?: ' "$tmp/stdout" >"$tmp/errors"; then
    echo "$example: error lines:"
    cat "$tmp/errors"
    failed=1
fi
if [ "$failed" -ne 0 ]; then
    echo "standard output:"
    cat "$tmp/stdout"
fi
exit $failed
