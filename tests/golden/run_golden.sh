#!/bin/sh
# Runs one golden case: NAME.c is compiled in a scratch directory and the
# outputs are compared byte for byte with the expected files beside it:
#   NAME.s, NAME.lis       expected assembly and listing
#   NAME.out               expected console text (optional)
#   NAME.status            expected exit status (optional, default 0 or 1 as the .out says nothing)
#   NAME.err               expected standard error (optional; without it, standard error must be empty)
#   NAME.args              command-line arguments (optional, default NAME.c)
#   NAME.d/                extra files copied into the scratch directory (includes, more sources)
#   NAME.expect/           further expected outputs, compared by file name
# Usage: run_golden.sh PASS68 path/to/NAME.c
set -u
pass68=$1
src=$2
dir=$(dirname "$src")
name=$(basename "$src" .c)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$src" "$work/"
[ -d "$dir/$name.d" ] && cp -R "$dir/$name.d/." "$work/"
args="$name.c"
[ -f "$dir/$name.args" ] && args=$(cat "$dir/$name.args")

(cd "$work" && "$pass68" $args > console.out 2> console.err)
status=$?
fail=0

compare() { # expected actual label
    if ! cmp -s "$1" "$2"; then
        echo "--- $3 differs (expected vs actual):"
        diff "$1" "$2" | head -40
        fail=1
    fi
}

[ -f "$dir/$name.s" ] && compare "$dir/$name.s" "$work/$name.s" "$name.s"
[ -f "$dir/$name.lis" ] && compare "$dir/$name.lis" "$work/$name.lis" "$name.lis"
[ -f "$dir/$name.out" ] && compare "$dir/$name.out" "$work/console.out" "console output"
if [ -d "$dir/$name.expect" ]; then
    for f in "$dir/$name.expect"/*; do
        compare "$f" "$work/$(basename "$f")" "$(basename "$f")"
    done
fi
if [ -f "$dir/$name.status" ]; then
    want=$(cat "$dir/$name.status")
    if [ "$status" != "$want" ]; then
        echo "--- exit status $status, expected $want"
        fail=1
    fi
elif [ "$status" -gt 1 ]; then
    echo "--- exit status $status (crash?)"
    cat "$work/console.err"
    fail=1
fi
if [ -f "$dir/$name.err" ]; then
    compare "$dir/$name.err" "$work/console.err" "standard error"
elif [ -s "$work/console.err" ]; then
    echo "--- unexpected output on standard error:"
    head -20 "$work/console.err"
    fail=1
fi
exit $fail
