#!/bin/sh
# run_script_test.sh MAXHOST SCRIPT
#
# Runs one script test of this tree through "MAXHOST test" (docs/maxhost-scripts.md), with
# the help folder and tests/patches copied into the script's working folder, as the scripts
# of tests/scripts expect, and MAXHOST_PATH unset. MAXHOST may be a wrapper that puts
# --path options before the arguments. The CMake files call maxhost test directly; this is
# for running one script by hand.
set -u
if [ $# -ne 2 ]; then
    echo "usage: run_script_test.sh MAXHOST SCRIPT" >&2
    exit 2
fi
here=$(dirname "$0")
unset MAXHOST_PATH
exec "$1" test --copy "$here/../../help" --copy "$here/../patches" "$2"
