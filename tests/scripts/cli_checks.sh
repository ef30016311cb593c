# cli_checks.sh: the checks that the command line tests share; they source it. A test keeps
# the last run's status in $status and its output in $tmp/out and $tmp/err, and counts
# failures in $failures.

# fail WHAT: counts a failed check and prints it with the last run's status and output.
fail() {
    echo "FAILED: $1"
    echo "  status $status; stdout:"; sed 's/^/    /' "$tmp/out"
    echo "  stderr:"; sed 's/^/    /' "$tmp/err"
    failures=$((failures + 1))
}

# expect WHAT STATUS FILE TEXT: the status, and FILE (out or err) holding exactly TEXT.
expect() {
    printf '%s\n' "$4" >"$tmp/want"
    if [ "$status" -ne "$2" ] || ! cmp -s "$tmp/want" "$tmp/$3"; then
        fail "$1 (expected status $2 and $3: $4)"
    fi
}
