#!/bin/sh
# command_line_test.sh MAXHOST
#
# The command line of maxhost: options, exit statuses, standard input, several scripts in one
# host, and the order of the external search path (--path, then MAXHOST_PATH, then the
# build's externals). Prints each failed check; the status is the number of failures (capped).
set -u
maxhost=$1
. "$(dirname "$0")/cli_checks.sh" || exit 1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-cli.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
cd "$tmp" || exit 1
unset MAXHOST_PATH
HOME="$tmp"
export HOME
failures=0

# run [ENV=VALUE...] -- ARGS...: runs maxhost with stdin from $tmp/stdin, keeps status,
# stdout and stderr.
run() {
    (
        while [ "$1" != "--" ]; do export "$1"; shift; done
        shift
        exec "$maxhost" "$@" <"$tmp/stdin" >"$tmp/out" 2>"$tmp/err"
    )
    status=$?
}

: >"$tmp/stdin"

run -- --version
expect "--version" 0 out "maxhost 4.7.6"

run -- --help
if [ "$status" -ne 0 ] || ! head -n 1 "$tmp/out" | grep -q '^usage: maxhost \[--path DIR\]\.\.\. \[SCRIPT\.\.\.\]$'; then
    fail "--help prints the usage"
fi

run -- --frobnicate
if [ "$status" -ne 2 ] || ! grep -q '^maxhost: unknown option --frobnicate$' "$tmp/err"; then
    fail "an unknown option is bad usage"
fi

run -- --path
if [ "$status" -ne 2 ] || [ -s "$tmp/out" ]; then
    fail "--path without a folder is bad usage"
fi

run -- no-such-script.maxhost
expect "a script that cannot be read" 1 err \
    "maxhost: no-such-script.maxhost: cannot read the script: No such file or directory"

mkdir afolder
run -- afolder
expect "a folder is no script" 1 err "maxhost: afolder: cannot read the script: Is a directory"

# A NUL byte would cut the word it is in: the line is refused, the next one runs.
printf 'new r lumo.rename\nsend r exportdict a\000b.json\necho next\n' >nul.maxhost
run -- nul.maxhost
expect "a NUL in a word is a bad word" 1 err "maxhost: nul.maxhost:2: NUL byte in a word at column 20"
expect "the line after a NUL runs" 1 out "next"
if [ -e a ]; then fail "a path with a NUL writes no file named by its first part"; fi

# Several scripts run in one host: boxes stay; each names its own lines in errors.
printf 'new m message hello\n' >first.maxhost
printf 'send m bang\nsend nobody bang\n' >second.maxhost
run -- first.maxhost second.maxhost
expect "scripts share one host" 1 out "out m 0: hello"
expect "errors name the script and line" 1 err "maxhost: second.maxhost:2: no box named nobody"

# '-' reads a script from standard input, between other scripts.
printf 'send m bang\necho from stdin\n' >"$tmp/stdin"
run -- first.maxhost - second.maxhost
printf 'out m 0: hello\nfrom stdin\nout m 0: hello\n' >"$tmp/want"
if [ "$status" -ne 1 ] || ! cmp -s "$tmp/want" "$tmp/out"; then
    fail "'-' runs standard input in its place"
fi

# With no SCRIPT and no terminal, standard input is the script; no prompt is printed.
printf 'echo one\nbogus\n' >"$tmp/stdin"
run --
expect "no SCRIPT reads standard input" 1 out "one"
expect "standard input's errors" 1 err "maxhost: <stdin>:2: unknown command bogus"
: >"$tmp/stdin"

# The search path. A file that is no loadable module shows which folder was searched first:
# the error names the file found.
mkdir d1 d2 empty
: >d1/host.fake.so
: >d2/host.fake.so
printf 'new x host.fake\n' >fake.maxhost

first_found() { # the folder of the file named in the error, or "none"
    sed -n 's|.*cannot load \([^:]*\)/host\.fake\.so.*|\1|p' "$tmp/err" | head -n 1 | grep . ||
        echo none
}

run -- --path d1 --path d2 fake.maxhost
[ "$(first_found)" = d1 ] || fail "--path folders are searched in order (d1 first)"
run -- --path d2 --path d1 fake.maxhost
[ "$(first_found)" = d2 ] || fail "--path folders are searched in order (d2 first)"
run MAXHOST_PATH=d2 -- --path d1 fake.maxhost
[ "$(first_found)" = d1 ] || fail "--path comes before MAXHOST_PATH"
run MAXHOST_PATH=empty::d2:d1 -- --path empty fake.maxhost
[ "$(first_found)" = d2 ] || fail "MAXHOST_PATH folders are searched in order"
run -- fake.maxhost
expect "an external on no folder" 1 err \
    "maxhost: fake.maxhost:1: no class host.fake: no external for class host.fake on the search path"

# The build's own externals come last: lumo.rename found on MAXHOST_PATH is that one.
: >d1/lumo.rename.so
printf 'new r lumo.rename\n' >rename.maxhost
run MAXHOST_PATH=d1 -- rename.maxhost
if [ "$status" -ne 1 ] || ! grep -q 'cannot load d1/lumo\.rename\.so' "$tmp/err"; then
    fail "MAXHOST_PATH comes before the build's externals"
fi

# Time: clocks still set at the end of the last script are reported once, not run; a patch run
# without scripts ends the same way; --realtime changes how long wait takes, not what it prints.
printf 'new m metro 100\nnew p print\nconnect m 0 p 0\nsend m bang\n' >running.maxhost
printf 'wait 150\nnow\n' >later.maxhost
run -- running.maxhost later.maxhost
expect "clocks still set are reported at the end of the last script" 0 out "$(printf '%s\n' \
    'out m 0: bang' 'post: print: bang' 'out m 0: bang' 'post: print: bang' 'now: 150 ms' \
    'pending: 1 clocks, next at 200 ms')"
cat >running.maxpat <<'PATCH'
{ "patcher" : { "boxes" : [
  { "box" : { "id" : "obj-1", "maxclass" : "newobj", "text" : "loadbang", "numinlets" : 1, "numoutlets" : 1, "patching_rect" : [ 10.0, 10.0, 60.0, 22.0 ] } },
  { "box" : { "id" : "obj-2", "maxclass" : "newobj", "text" : "metro 250", "numinlets" : 2, "numoutlets" : 1, "patching_rect" : [ 10.0, 50.0, 60.0, 22.0 ] } }
  ], "lines" : [
  { "patchline" : { "source" : [ "obj-1", 0 ], "destination" : [ "obj-2", 0 ] } } ] } }
PATCH
run -- running.maxpat
expect "a patch run without scripts reports its clocks" 0 out "$(printf '%s\n' \
    'out obj-1 0: bang' 'out obj-2 0: bang' 'pending: 1 clocks, next at 250 ms')"
printf 'new d del 30\nnew p print\nconnect d 0 p 0\nsend d bang\nwait 40\nnow\n' >timed.maxhost
run -- --realtime timed.maxhost
expect "--realtime prints what wait prints without it" 0 out "$(printf '%s\n' \
    'out d 0: bang' 'post: print: bang' 'now: 40 ms')"

[ "$failures" -gt 100 ] && failures=100
exit "$failures"
