#!/bin/sh
# hostile_files_test.sh MAXHOST
#
# Files a hostile user puts in the way of dict, pattrstorage, bpatchers and lumo.rename's
# exportdict: a pipe named as a file (refused, never waited on: each run is bounded by a
# timeout), a value the JSON text cannot hold (the good file stays whole), and, when run as
# root (who can give a link to another user), another user's link in a sticky folder every
# user may write, pointing at this user's file (not followed, the file unharmed). Prints each
# failed check; the status is the number of failures.
set -u
maxhost=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-hostile.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
cd "$tmp" || exit 1
unset MAXHOST_PATH
failures=0

# run NAME: runs NAME.maxhost (or a patch NAME.maxpat) with at most 20 s for it; a run that
# takes longer waited on something.
run() {
    timeout 20 "$maxhost" "$@" </dev/null >"$tmp/out" 2>"$tmp/err"
    status=$?
    if [ "$status" -eq 124 ]; then
        echo "FAILED: $* did not end (it waited on a pipe)"
        failures=$((failures + 1))
    fi
}

# has TEXT: the last run printed a line holding TEXT.
has() {
    if ! grep -qF -- "$1" "$tmp/out"; then
        echo "FAILED: no line with: $1"
        sed 's/^/    /' "$tmp/out" "$tmp/err"
        failures=$((failures + 1))
    fi
}

# unchanged FILE TEXT: FILE still holds exactly TEXT.
unchanged() {
    printf '%s\n' "$2" >"$tmp/want"
    if ! cmp -s "$tmp/want" "$1"; then
        echo "FAILED: $1 was changed; it holds:"
        sed 's/^/    /' "$1"
        failures=$((failures + 1))
    fi
}

mkfifo pipe || exit 1
ln -s pipe pipe.maxpat
cat >pipes.maxhost <<'SCRIPT'
new d dict x
send d import pipe
send d export pipe
new e dict y pipe
new p pattrstorage
send p read pipe
send p write pipe
SCRIPT
run pipes.maxhost
has "error d: import: cannot read pipe: a pipe, not a file: refused"
has "error d: export: cannot write pipe: a pipe, not a file: refused"
has "error e: import: cannot read pipe: a pipe, not a file: refused"
has "error p: read: cannot read pipe: a pipe, not a file: refused"
has "error p: write: cannot write pipe: a pipe, not a file: refused"

cat >bpatcher_pipe.maxpat <<'PATCH'
{"patcher": {"fileversion": 1, "boxes": [{"box": {"id": "obj-1", "maxclass": "bpatcher",
 "name": "pipe.maxpat", "numinlets": 0, "numoutlets": 0, "patching_rect": [0, 0, 10, 10]}}],
 "lines": []}}
PATCH
run bpatcher_pipe.maxpat
has "no bpatcher file pipe.maxpat: cannot read: a pipe, not a file: refused"

# A symbol that is not UTF-8 cannot be JSON text: the export stops before the file is touched.
printf '%s\n' '{"k": 5}' >dict.json
printf '%s\n' '{"kept": 1}' >slots.json
cat >not_utf8.maxhost <<'SCRIPT'
new d dict x
send d set k "\xff"
send d export dict.json
new p pattrstorage
send p setstoredvalue "\xff" 1 3
send p write slots.json
SCRIPT
run not_utf8.maxhost
has "error d: export: dict.json not written: "
has "error p: write: slots.json not written: "
unchanged dict.json '{"k": 5}'
unchanged slots.json '{"kept": 1}'

if [ "$(id -u)" -eq 0 ]; then
    # A sticky folder every user may write, owned by one user; links in it made by another.
    mkdir shared && chown 65534 shared && chmod 1777 shared || exit 1
    printf '%s\n' 'mine' >victim
    for writer in dict pattrstorage rename; do
        ln -s ../victim "shared/$writer.json" && chown -h 65533 "shared/$writer.json" || exit 1
    done
    cat >links.maxhost <<'SCRIPT'
new d dict x
send d export shared/dict.json
new p pattrstorage
send p write shared/pattrstorage.json
new r lumo.rename
send r exportdict shared/rename.json
SCRIPT
    run links.maxhost
    has "error d: export: cannot write shared/dict.json: a link in the shared folder shared made by another user: not followed"
    has "error p: write: cannot write shared/pattrstorage.json: a link in the shared folder shared made by another user: not followed"
    has "shared/rename.json is a link in the shared folder shared made by another user: not followed"
    unchanged victim 'mine'
    # The folder's owner's link, and this user's own, are followed as the kernel follows them.
    ln -s ../victim shared/owners.json && chown -h 65534 shared/owners.json || exit 1
    ln -s ../victim shared/own.json || exit 1
    cat >followed.maxhost <<'SCRIPT'
new d dict x
send d set a 1
send d export shared/owners.json
send d set a 2
send d export shared/own.json
SCRIPT
    run followed.maxhost
    if [ -s "$tmp/out" ] || ! grep -q '"a": 2' victim || [ ! -L shared/own.json ]; then
        echo "FAILED: links of this user and of the folder's owner were not written through"
        sed 's/^/    /' "$tmp/out" victim
        failures=$((failures + 1))
    fi
fi
exit "$failures"
