#!/bin/sh
# Holds check_forms' verdicts on a table of lines (forms_cases.txt) against
# GNU as for the plain 68000, each line converted by pass68-gas: a mistake
# in the checker's table shows as a disagreement.
# Usage: cross_check.sh BUILD_DIR CASES
set -u
build=$1
cases=$2
command -v m68k-linux-gnu-as >/dev/null 2>&1 || { echo "m68k-linux-gnu-as missing: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tab=$(printf '\t')
fail=0
count=0
while IFS= read -r entry; do
    case $entry in ''|'#'*) continue ;; esac
    verdict=${entry%%"$tab"*}
    line=${entry#*"$tab"}
    case $line in *:) ;; *) line=$tab$line ;; esac
    # The branch target x follows one instruction, so that short branches
    # have a displacement.
    printf '%s\n\tnop\n\tEVEN\nx:\n\tnop\n' "$line" > "$work/case.s"
    if "$build/check_forms" "$work/case.s" > "$work/checker"; then checker=legal; else checker=illegal; fi
    "$build/pass68-gas" "$work/case.s" > "$work/case.gas.s" || { echo "pass68-gas failed on: $line"; fail=1; continue; }
    if m68k-linux-gnu-as -m68000 -o "$work/case.o" "$work/case.gas.s" > "$work/as" 2>&1 && [ ! -s "$work/as" ]; then
        as=legal
    else
        as=illegal
    fi
    want_checker=$verdict
    want_as=$verdict
    [ "$verdict" = strict ] && want_checker=illegal && want_as=legal
    count=$((count + 1))
    if [ "$checker" != "$want_checker" ] || [ "$as" != "$want_as" ]; then
        echo "case '$entry': expected checker $want_checker, as $want_as; got checker $checker, as $as"
        sed 's/^/    checker: /' "$work/checker"
        grep -v 'Assembler messages' "$work/as" | sed 's/^/    as: /'
        fail=1
    fi
done < "$cases"
echo "$count cases"
exit $fail
