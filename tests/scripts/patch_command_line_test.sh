#!/bin/sh
# patch_command_line_test.sh MAXHOST SOURCE_DIR
#
# The patch command line of maxhost: an argument ending in .maxpat, .maxhelp or .json is opened
# as a patch where it stands among the scripts, and standard input is read only when asked for
# ("-") once a patch is given. Prints each failed check; the status is the number of failures.
set -u
maxhost=$1
source_dir=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-patch-cli.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
. "$source_dir/tests/scripts/cli_checks.sh" || exit 1
cp -R "$source_dir/tests/patches" "$source_dir/help" "$tmp/" || exit 1
cd "$tmp" || exit 1
unset MAXHOST_PATH
HOME="$tmp"
export HOME
failures=0

run() {
    "$maxhost" "$@" <"$tmp/stdin" >"$tmp/out" 2>"$tmp/err"
    status=$?
}

echo "echo from stdin" >"$tmp/stdin"
printf 'send double bye\n' >"$tmp/after.maxhost"
printf 'echo before\n' >"$tmp/before.maxhost"

# The help patch opens and sends its load-time messages; standard input is not read.
run help/lumo.rename.maxhelp
expect "a patch alone runs its load-time messages" 0 out "out obj-5 0: rename 3 7
out obj-7 0: bang
out obj-9 0: rename 4 10
out obj-9 0: rename 4 11"

# Scripts before and after a patch run in order in the same host.
run before.maxhost patches/missing_objects.maxpat - >/dev/null
if [ "$status" -ne 0 ] || [ "$(head -n 1 "$tmp/out")" != "before" ] ||
   [ "$(tail -n 1 "$tmp/out")" != "from stdin" ]; then
    fail "a script, a patch and standard input run in order"
fi
run patches/subpatcher.maxpat after.maxhost
if [ "$status" -ne 0 ] || [ "$(tail -n 1 "$tmp/out")" != "post: left: first bye" ]; then
    fail "a script after a patch reaches its boxes"
fi

# A patch that cannot be read: its error names the file; the scripts after it still run.
run no_such.maxpat before.maxhost
expect "an unreadable patch" 1 err "maxhost: no_such.maxpat: cannot read: No such file or directory"
expect "the script after an unreadable patch runs" 1 out "before"
run patches/bad_not_a_patcher.json
expect "a JSON file that is not a patch" 1 err \
    'maxhost: patches/bad_not_a_patcher.json: not a patcher: no "patcher" object at the top'

# A file far larger than the memory there is (a sparse 100 GB file costs no disk) is refused
# with a message, opened or drawn, before anything is read.
if truncate -s 100G "$tmp/huge.maxpat" 2>/dev/null; then
    for form in "" --draw; do
        run $form huge.maxpat
        if [ "$status" -ne 1 ] || ! grep -q '^maxhost: huge.maxpat: too large for memory: opening a file of 102400 MB takes about' "$tmp/err"; then
            fail "a file too large for memory is refused ${form:-when opened}"
        fi
    done
fi

# The view options of --draw: a tab by its title; a tab that is not there is an error; the
# options without --draw are bad usage.
run --draw patches/tabs.maxhelp --tab more --unlocked
if [ "$status" -ne 0 ] || ! grep -q 'The second tab' "$tmp/out" || grep -q 'The basic tab' "$tmp/out"; then
    fail "--tab draws the tab of that title"
fi
run --draw patches/tabs.maxhelp --tab=none
expect "a tab that is not there" 1 err \
    'maxhost: patches/tabs.maxhelp: no tab "none"; its tabs are basic, more'
run --presentation before.maxhost
if [ "$status" -ne 2 ] || ! grep -q '^maxhost: --unlocked, --presentation and --tab go with --draw$' "$tmp/err"; then
    fail "a view option without --draw is bad usage"
fi

# Abstractions and bpatcher files not beside the patch are found in the folders of the search
# path, as externals are.
mkdir "$tmp/elsewhere" "$tmp/library" || exit 1
cp "$tmp/patches/abstractions.maxpat" "$tmp/elsewhere/" || exit 1
cp "$tmp/patches/abs_offset.maxpat" "$tmp/library/" || exit 1
printf 'send obj-1 1\n' >"$tmp/one.maxhost"
run --path "$tmp/library" elsewhere/abstractions.maxpat one.maxhost
if ! grep -q '^post: out: 111$' "$tmp/out"; then
    fail "an abstraction on the search path"
fi
run elsewhere/abstractions.maxpat one.maxhost
if grep -q '^post: out:' "$tmp/out" || ! grep -q '^warn obj-1: no class abs_offset' "$tmp/out"; then
    fail "an abstraction on no search path is a missing object"
fi

# --help shows the patch form of the command line.
run --help
if [ "$status" -ne 0 ] || ! grep -q '^       maxhost \[--path DIR\]\.\.\. PATCH\.maxpat \[SCRIPT\.\.\.\]$' "$tmp/out"; then
    fail "--help shows the patch command line"
fi

[ "$failures" -gt 100 ] && failures=100
exit "$failures"
