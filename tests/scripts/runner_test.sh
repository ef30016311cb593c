#!/bin/sh
# runner_test.sh MAXHOST XSD
#
# maxhost test itself: a folder of passing, failing, skipped and erring scripts; the lines it
# prints (a diff for a failure, the counts last), its exit statuses, the JUnit report checked
# against the schema XSD with xmllint, --update, -j, and bad usage. Prints each failed check;
# the status is the number of failures (capped).
set -u
maxhost=$1
xsd=$2
. "$(dirname "$0")/cli_checks.sh" || exit 1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/maxhost-runner.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT HUP INT TERM
cd "$tmp" || exit 1
unset MAXHOST_PATH
failures=0

run() {
    "$maxhost" "$@" </dev/null >"$tmp/out" 2>"$tmp/err"
    status=$?
}
# has TEXT: the last run's standard output holds the line TEXT.
has() {
    grep -qxF -- "$1" "$tmp/out"
}

mkdir t
printf 'echo one\necho two\n' >t/pass.maxhost
printf 'one\ntwo\n' >t/pass.expected
printf 'echo b\necho a\nwait 2.5\nnow\necho noise\necho end\n' >t/vary.maxhost
printf '## any order\na\nb\n## end\n## re now: [0-9.]+ ms\n## any lines\nend\n' >t/vary.expected
printf 'echo one\necho three\n' >t/fails.maxhost
printf 'one\ntwo\n' >t/fails.expected
printf 'send nobody x\n' >t/errs.maxhost
: >t/errs.expected
printf 'maxhost: errs.maxhost:1: no box named nobody\n' >t/errs.stderr
printf 'send nobody x\n' >t/status.maxhost
: >t/status.expected
printf 'echo x\n' >t/skipped.maxhost
printf '## skip not on this machine\n' >t/skipped.expected
printf 'echo "<&>"\n' >t/noexpected.maxhost

run test --junit report.xml t
[ "$status" -eq 1 ] || fail "a run with failures has status 1"
has "PASS t/pass" || fail "a passing test is a PASS line"
has "PASS t/vary" || fail "patterns, any order and any lines match what varies"
has "PASS t/errs" || fail "expected errors on standard error pass"
has "FAIL t/fails (standard output differs)" || fail "a failing test is a FAIL line with why"
has "-two" && has "+three" && has "--- t/fails.expected" ||
    fail "a failure prints a unified diff"
has "FAIL t/status (exit status 1)" || fail "a failed line without NAME.stderr fails the test"
has "SKIP t/skipped (not on this machine)" || fail "## skip skips, with its reason"
has "FAIL t/noexpected (no t/noexpected.expected (maxhost test --update writes it))" ||
    fail "a script without its expected file fails"
[ "$(tail -n 1 "$tmp/out")" = "3 passed, 3 failed, 1 skipped" ] || fail "the counts are the last line"
if ! xmllint --noout --schema "$xsd" report.xml 2>"$tmp/xmllint"; then
    cat "$tmp/xmllint"
    fail "the JUnit report follows the schema"
fi
grep -q '<testsuites tests="7" failures="3" errors="0" skipped="1"' report.xml ||
    fail "the JUnit report counts the tests"

cp "$tmp/out" "$tmp/serial"
run test -j 4 --junit report.xml t
cmp -s "$tmp/serial" "$tmp/out" || fail "-j 4 prints what one at a time prints, in order"

run test --update t/fails.maxhost t/noexpected.maxhost t/status.maxhost
[ "$status" -eq 0 ] || fail "--update writes the failing tests' files"
printf 'one\nthree\n' | cmp -s - t/fails.expected || fail "--update writes the actual output"
printf '<&>\n' | cmp -s - t/noexpected.expected || fail "--update writes a missing file"
printf 'maxhost: status.maxhost:1: no box named nobody\n' | cmp -s - t/status.stderr ||
    fail "--update writes NAME.stderr for errors"
printf '## any order\na\nb\n## end\n## re now: [0-9.]+ ms\n## any lines\nend\n' |
    cmp -s - t/vary.expected || fail "--update leaves a passing test's patterns"
run test t
[ "$status" -eq 0 ] && has "6 passed, 0 failed, 1 skipped" || fail "after --update everything passes"

run --path "$tmp" test t/pass.maxhost
expect "--path before test goes to each host" 0 out "PASS t/pass
1 passed, 0 failed"

# A script that would run for a minute of real time (--realtime, through a --host wrapper),
# stopped by --timeout.
mkdir slow
printf 'wait 60000\necho never\n' >slow/slow.maxhost
: >slow/slow.expected
printf '#!/bin/sh\nexec "%s" --realtime "$@"\n' "$maxhost" >realtime-host
chmod +x realtime-host
run test --host ./realtime-host --timeout 0.5 slow
[ "$status" -eq 1 ] && has "FAIL slow/slow (stopped after the timeout of 0.5 s)" ||
    fail "--timeout stops a script that runs too long"
run test --timeout 0 slow
[ "$status" -eq 2 ] || fail "--timeout 0 is bad usage"

run test
[ "$status" -eq 2 ] && grep -q '^maxhost test: name a script or a folder of scripts$' "$tmp/err" ||
    fail "no script is bad usage"
run test no-such-folder
[ "$status" -eq 2 ] && grep -q '^maxhost test: no-such-folder: no such script or folder$' "$tmp/err" ||
    fail "a missing script is bad usage"
run test -j 0 t
[ "$status" -eq 2 ] || fail "-j 0 is bad usage"

[ "$failures" -gt 100 ] && failures=100
exit "$failures"
