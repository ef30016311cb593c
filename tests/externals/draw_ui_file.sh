#!/bin/sh
# draw_ui_file.sh MAXHOST_WRAPPER PATCHES_DIR
#
# --draw of a patch file with a UI box of an external (demo.uitoggle, red, off): the box is
# painted by its own paint method into the PNG picture, whose pixel at the box's inside is red,
# and the missing bpatcher of the patch is named on standard error with the status 1.
set -u
maxhost=$1
patches=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-draw.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
cd "$tmp" || exit 1
"$maxhost" --draw "$patches/ui_toggles.maxpat" --output picture.png 2>err.txt
status=$?
if [ "$status" -ne 1 ] || ! grep -q "bpatcher missing_demo.maxpat" err.txt; then
    echo "expected status 1 and the missing bpatcher named, got $status:"; cat err.txt
    exit 1
fi
got=$(echo "pixel picture.png 225 35" | "$maxhost" -)
want="pixel picture.png 225 35: 255 0 0 255"
if [ "$got" != "$want" ]; then
    echo "expected: $want"
    echo "got:      $got"
    exit 1
fi
