#!/bin/sh
# short_counts_test.sh SOURCE_DIR
#
# No count is cast to the platform's 16-bit short by hand: every one goes through
# vortadsp::FitsShortCount (vortadsp/ShortCount.h), which refuses what a short cannot hold
# instead of keeping its low 16 bits (65 540 atoms sent as 4). Lists each cast found; the status
# is 1 when there is one. Casts that are no counts say so on their line: an argument form read
# with va_arg, the z_misc flags, or a comment "not a count".
set -u
cd "$1" || exit 2
found=$(grep -rnE '(static_cast<short>|\(short\)|[^A-Za-z_0-9]short\()' \
            --include='*.c' --include='*.cpp' --include='*.h' \
            host rename vortamax vortadsp registry |
        grep -vE 'va_arg|z_misc|not a count|sizeof\(short\)' |
        grep -v '^vortadsp/include/vortadsp/ShortCount.h:')
if [ -n "$found" ]; then
    echo "casts of a count to short; check it with vortadsp::FitsShortCount instead:"
    echo "$found"
    exit 1
fi
