#!/bin/sh
# one_line_reports_test.sh MAXHOST
#
# Reports stay one line and drawings stay bounded:
# - a tab title holding a line feed and a bell is written in a report on standard error with
#   the escapes of script words (\n, \x07): one line, nothing raw for the terminal;
# - 17 files, each showing the next 4 times as bpatchers (4^16 boxes unbounded), draw with at
#   most the limit of boxes through bpatchers, and open with at most the limit of boxes from
#   files: both say so, and end.
# Prints each failed check; the status is the number of failures.
set -u
maxhost=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-reports.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
cd "$tmp" || exit 1
unset MAXHOST_PATH
failures=0

failed() {
    echo "FAILED: $1"
    sed 's/^/    /' "$tmp/err"
    failures=$((failures + 1))
}

cat >tabs.maxpat <<'PATCH'
{"patcher": {"fileversion": 1, "boxes": [{"box": {"id": "obj-1", "maxclass": "newobj",
 "text": "p forged\nmaxhost: ok\u0007", "numinlets": 0, "numoutlets": 0,
 "patching_rect": [0, 0, 50, 20],
 "patcher": {"fileversion": 1, "showontab": 1, "boxes": [], "lines": []}}}], "lines": []}}
PATCH
timeout 60 "$maxhost" --draw tabs.maxpat --tab other >/dev/null 2>err
[ "$(wc -l <err)" -eq 1 ] || failed "the report is not one line"
grep -qF 'its tabs are forged\nmaxhost: ok\x07' err || failed "the tab title is not escaped"

i=0
while [ "$i" -le 16 ]; do
    next=$((i + 1))
    boxes=""
    if [ "$i" -lt 16 ]; then
        for k in 1 2 3 4; do
            [ -n "$boxes" ] && boxes="$boxes,"
            boxes="$boxes{\"box\": {\"id\": \"obj-$k\", \"maxclass\": \"bpatcher\", \"name\": \"f$next.maxpat\", \"numinlets\": 0, \"numoutlets\": 0, \"patching_rect\": [$((k * 60)), 0, 50, 50]}}"
        done
    else
        boxes='{"box": {"id": "obj-1", "maxclass": "comment", "text": "leaf", "patching_rect": [0, 0, 50, 20]}}'
    fi
    printf '{"patcher": {"fileversion": 1, "boxes": [%s], "lines": []}}\n' "$boxes" >"f$i.maxpat"
    i=$next
done
timeout 120 "$maxhost" --draw f0.maxpat >picture.svg 2>err
status=$?
[ "$status" -eq 1 ] || failed "the fan-out drawing ended with status $status"
grep -q 'boxes shown through bpatchers; the bpatchers past them are drawn empty$' err ||
    failed "no message about the boxes left out"
[ "$(wc -c <picture.svg)" -lt 100000000 ] || failed "the picture is larger than 100 MB"
tail -n 1 picture.svg | grep -q '^</svg>$' || failed "the picture is not whole"
timeout 120 "$maxhost" f0.maxpat >/dev/null 2>err
status=$?
[ "$status" -eq 1 ] || failed "opening the fan-out ended with status $status"
grep -q 'boxes opened from files; f1[0-9].maxpat is not opened$' err ||
    failed "no message about the files not opened"
exit "$failures"
