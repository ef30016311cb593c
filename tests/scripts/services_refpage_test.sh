#!/bin/sh
# services_refpage_test.sh MAXHOST REFPAGE
#
# The reference page kept in the repository (REFPAGE, docs/refpages/lumo.rename.maxref.xml)
# must be exactly what "generatexml" writes today: a fresh page is generated into an empty
# home folder, compared byte for byte, and checked as well-formed XML with xmllint.
# To refresh the kept page after a deliberate change, copy the fresh page over it; the
# differences printed on failure show what changed.
set -u

if [ $# -ne 2 ]; then
    echo "usage: services_refpage_test.sh MAXHOST REFPAGE" >&2
    exit 2
fi
maxhost=$1
refpage=$2
# maxhost runs from another folder: make its path absolute first.
case $maxhost in /*) ;; *) maxhost="$(pwd)/$maxhost" ;; esac

if ! command -v xmllint >/dev/null 2>&1; then
    echo "xmllint not found (it comes with libxml2-utils)"
    exit 1
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-refpage.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
mkdir "$tmp/work" "$tmp/home" || exit 1
page="$tmp/home/lumo.rename.maxref.xml"

# "home" wins over HOME when the page's folder is chosen, so it must not be set here.
(
    cd "$tmp/work" || exit 125
    unset MAXHOST_PATH home
    HOME="$tmp/home"
    export HOME
    printf 'new r lumo.rename\nsend r generatexml\n' |
        "$maxhost" - >"$tmp/stdout" 2>"$tmp/stderr"
)
status=$?

failed=0
if [ "$status" -ne 0 ] || [ -s "$tmp/stderr" ]; then
    echo "maxhost failed (exit status $status):"
    cat "$tmp/stderr"
    failed=1
fi
echo "post r: documentation generated in $page" >"$tmp/expected"
if ! cmp -s "$tmp/expected" "$tmp/stdout"; then
    echo "unexpected output:"
    diff -u "$tmp/expected" "$tmp/stdout"
    failed=1
fi
if [ ! -f "$page" ]; then
    echo "no page generated at $page"
    exit 1
fi
if ! cmp -s "$refpage" "$page"; then
    echo "$refpage differs from the page generatexml writes:"
    diff -u "$refpage" "$page"
    failed=1
fi
if ! xmllint --noout "$page"; then
    echo "the generated page is not well-formed XML"
    failed=1
fi
exit $failed
