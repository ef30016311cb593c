#!/bin/sh
# hostile_surfaces_test.sh MAXHOST DEMO_EXTERNALS
#
# Files a hostile user puts in the way of the surfaces that read and write files of their own:
# js (script files, include, File, Dict), a patcher's and thispatcher's write, UI pictures,
# patch drawings, sound files (buffer~), dictionary files and "maxhost test" (expected files,
# --junit, --update). A pipe named as a file is refused, never waited on (each run is bounded
# by a timeout); a write that fails (here: past the file size limit, as on a full disk) leaves
# the good file whole; when run as root, another user's link in a sticky folder every user may
# write, pointing at this user's file, is not followed. Prints each failed check; the status is
# the number of failures.
set -u
maxhost=$1
# The folder of the demo externals, for a UI box that has a picture (demo.uitoggle).
demos=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-surfaces.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
cd "$tmp" || exit 1
unset MAXHOST_PATH
failures=0

# run ARGS...: maxhost with at most 20 s; a run that takes longer waited on something.
run() {
    timeout 20 "$maxhost" "$@" </dev/null >"$tmp/out" 2>"$tmp/err"
    status=$?
    if [ "$status" -eq 124 ]; then
        echo "FAILED: $* did not end (it waited on a pipe)"
        failures=$((failures + 1))
    fi
}

# has TEXT: the last run printed a line (either stream) holding TEXT.
has() {
    if ! cat "$tmp/out" "$tmp/err" | grep -qF -- "$1"; then
        echo "FAILED: no line with: $1"
        sed 's/^/    /' "$tmp/out" "$tmp/err"
        failures=$((failures + 1))
    fi
}

# unchanged FILE TEXT: FILE still holds exactly TEXT (and a line feed).
unchanged() {
    printf '%s\n' "$2" >"$tmp/want"
    if ! cmp -s "$tmp/want" "$1"; then
        echo "FAILED: $1 was changed; it holds:"
        head -c 300 "$1" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

# no_leftovers: no temporary file of a failed write was left behind.
no_leftovers() {
    if ls -A | grep -q '^\.tmp-'; then
        echo "FAILED: temporary files left behind:" $(ls -A | grep '^\.tmp-')
        failures=$((failures + 1))
    fi
}

mkfifo pipe pipe.png pipe.svg pipe.pdf || exit 1
ln -s pipe pipe.js

cat >files.js <<'SCRIPT'
function open(name, access) {
    var f = new File(name, access);
    post(access + " " + f.isopen + "\n");
    f.close();
}
function incl(name) { include(name); }
function dictread(name) {
    var d = new Dict();
    try { d.import_json(name); } catch (e) { post(e.message + "\n"); }
}
function sql(name) {
    var db = new SQLite();
    try { db.open(name, 1); post("opened " + name + "\n"); } catch (e) { post(e.message + "\n"); }
}
function dictwrite(name, value) {
    var d = new Dict();
    d.set("k", value);
    try { d.export_json(name); } catch (e) { post(e.message + "\n"); }
}
SCRIPT
cat >pipes.maxhost <<'SCRIPT'
new j js files.js
send j open pipe read
send j open pipe write
send j open pipe readwrite
send j incl pipe.js
send j dictread pipe
send j dictwrite pipe 1
send j sql pipe
send j sql missing/x.db
new s js pipe.js
new tp thispatcher
send tp write pipe
new b buffer~ snd
send b sizeinsamps 10
send b write pipe
SCRIPT
run pipes.maxhost
has "error j: File: can't open pipe: a pipe, not a file: refused"
has "Dict.import_json pipe: a pipe, not a file: refused"
has "Dict.export_json pipe: a pipe, not a file: refused"
has "db_open: cannot open "
has "SQLite.open: cannot open missing/x.db"
has "write: cannot write pipe: a pipe, not a file: refused"
has "cannot write pipe: a pipe, not a file: refused"

# A picture and a drawing named as a pipe.
printf '%s\n' '{"patcher": {"fileversion": 1, "boxes": [], "lines": []}}' >empty.maxpat
for kind in png svg pdf; do
    run --draw empty.maxpat --output pipe.$kind
    has "cannot write pipe.$kind: a pipe, not a file: refused"
done
printf 'new u demo.uitoggle\npicture u pipe.png\n' >picture_pipe.maxhost
run --path "$demos" picture_pipe.maxhost
has "picture u: cannot write pipe.png: a pipe, not a file: refused"

# "maxhost test": an expected file that is a pipe, and a report named as one.
mkdir suite passing && printf 'echo hi\n' >suite/one.maxhost && ln -s ../pipe suite/one.expected
printf 'echo hi\n' >passing/one.maxhost && printf 'hi\n' >passing/one.expected
run test suite
has "cannot read suite/one.expected: a pipe, not a file: refused"
run test --junit pipe passing
has "cannot write pipe: a pipe, not a file: refused"

# A symbol that is not UTF-8 cannot be JSON text: the export stops before the file is touched.
printf '%s\n' '{"kept": 1}' >good.json
cat >not_utf8.maxhost <<'SCRIPT'
new j js files.js
send j dictwrite good.json "\xff"
SCRIPT
run not_utf8.maxhost
has "Dict.export_json good.json: not written"
unchanged good.json '{"kept": 1}'

# Writes that fail past the file size limit (a full disk's failure, made on purpose): each
# good file stays whole and no temporary file stays behind.
head -c 3000 /dev/zero | tr '\0' 'x' >big.txt
for name in patch.maxpat sound.wav; do
    printf '%s\n' 'good' >"$name"
done
cat >full.maxhost <<'SCRIPT'
new tp thispatcher
new m message
send m set "${LONG}"
send tp write patch.maxpat
new b buffer~ snd
send b sizeinsamps 20000
send b write sound.wav
SCRIPT
long=$(cat big.txt)
sed "s/\${LONG}/$long/" full.maxhost >full2.maxhost
(trap '' XFSZ; ulimit -f 1; run full2.maxhost)
unchanged patch.maxpat good
unchanged sound.wav good
no_leftovers

if [ "$(id -u)" -eq 0 ]; then
    # A sticky folder every user may write, owned by one user; links in it made by another.
    mkdir shared && chown 65534 shared && chmod 1777 shared || exit 1
    printf '%s\n' 'mine' >victim
    for name in file.txt dict.json patch.maxpat sound.wav picture.png drawing.pdf report.xml; do
        ln -s ../victim "shared/$name" && chown -h 65533 "shared/$name" || exit 1
    done
    cat >links.maxhost <<'SCRIPT'
new j js files.js
send j open shared/file.txt write
send j open shared/file.txt readwrite
send j open shared/file.txt read
send j dictwrite shared/dict.json 1
new tp thispatcher
send tp write shared/patch.maxpat
new b buffer~ snd
send b sizeinsamps 10
send b write shared/sound.wav
new u demo.uitoggle
picture u shared/picture.png
SCRIPT
    run --path "$demos" links.maxhost
    has "File: can't open shared/file.txt: a link in the shared folder shared made by another user: not followed"
    has "Dict.export_json shared/dict.json: a link in the shared folder shared made by another user: not followed"
    has "cannot write shared/patch.maxpat: a link in the shared folder shared made by another user"
    has "cannot write shared/sound.wav: a link in the shared folder shared made by another user"
    has "picture u: cannot write shared/picture.png: a link in the shared folder shared made by another user"
    unchanged victim 'mine'
    run --draw empty.maxpat --output shared/drawing.pdf
    has "a link in the shared folder shared made by another user: not followed"
    unchanged victim 'mine'
    run test --junit shared/report.xml passing
    has "cannot write shared/report.xml: a link in the shared folder shared made by another user"
    unchanged victim 'mine'
fi
exit "$failures"
