#!/bin/sh
# A compile that pass68 reports as a success must build: every source of
# the suite (the golden cases, the run programs, the examples and the
# hostile inputs) that pass68 compiles with exit status 0 and no "DIAG - "
# line on the console must give assembly that GNU as accepts for a plain
# 68000, after pass68-gas.
# Usage: check_assembles.sh PASS68 PASS68_GAS SOURCE_DIR MAKE_HOSTILE CASE...
set -u
pass68=$1
pass68_gas=$2
source_dir=$3
maker=$4
shift 4
for tool in m68k-linux-gnu-as; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool missing: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
tests=$source_dir/tests
count=0

# Sources that break the rule for a known fault, each with the finding
# that describes it: reported, but not failed. One that assembles again
# fails the check until it is taken off the list.
# (none at present)
known=""

# check LABEL DIR ARGS...: compiles ARGS inside DIR; when that is a
# success, every assembly file written there must assemble.
check() {
    label=$1
    dir=$2
    shift 2
    (cd "$dir" && "$pass68" "$@" > console.out 2> console.err)
    [ $? -eq 0 ] || return 0
    grep -q 'DIAG - ' "$dir/console.out" && return 0
    listed=0
    case " $known " in *" $label "*) listed=1 ;; esac
    rejected=0
    for s in "$dir"/*.s; do
        [ -f "$s" ] || continue
        count=$((count + 1))
        if "$pass68_gas" "$s" > "$s.gas" &&
                m68k-linux-gnu-as -m68000 -o "$s.o" "$s.gas" > "$s.err" 2>&1; then
            continue
        fi
        rejected=1
        if [ $listed = 1 ]; then
            echo "known: $label ($(basename "$s")) does not assemble"
            continue
        fi
        echo "FAIL: $label compiled as a success, but $(basename "$s") does not assemble:"
        head -5 "$s.err"
        echo "$label" >> "$work/failed"
    done
    if [ $listed = 1 ] && [ $rejected = 0 ]; then
        echo "FAIL: $label assembles now: take it off the known list"
        echo "$label" >> "$work/failed"
    fi
}

# check_with_args LABEL DIR ARGS: as check, with the words of ARGS as the
# arguments; they are patterns that pass68 expands itself.
check_with_args() {
    set -f
    words=$3
    set -- "$1" "$2" $words
    set +f
    check "$@"
}

# scratch NAME: a new empty directory for one case.
scratch() {
    mkdir -p "$work/$1"
    echo "$work/$1"
}

for src in "$tests"/golden/*.c; do
    name=$(basename "$src" .c)
    dir=$(scratch "golden.$name")
    cp "$src" "$dir/"
    [ -d "$tests/golden/$name.d" ] && cp -R "$tests/golden/$name.d/." "$dir/"
    args="$name.c"
    [ -f "$tests/golden/$name.args" ] && args=$(cat "$tests/golden/$name.args")
    check_with_args "golden/$name" "$dir" "$args"
done

for entry in "$tests"/run/*.c "$tests"/run/*/; do
    [ -e "$entry" ] || continue
    entry=${entry%/}
    name=$(basename "$entry" .c)
    dir=$(scratch "run.$name")
    cp "$tests"/run/*.h "$dir/" 2>/dev/null
    if [ -d "$entry" ]; then
        cp "$entry"/* "$dir/"
        check "run/$name" "$dir" $(cd "$entry" && ls *.c)
    else
        cp "$entry" "$dir/"
        check "run/$name" "$dir" "$name.c"
    fi
done

for src in "$source_dir"/examples/*.c; do
    name=$(basename "$src" .c)
    dir=$(scratch "example.$name")
    cp "$src" "$dir/"
    check "examples/$name" "$dir" "$name.c"
done

# The hostile inputs that the generator makes by itself (the cases that
# need a prepared directory are the hostile check's own).
for case in "$@"; do
    dir=$(scratch "hostile.$case")
    (cd "$dir" && "$maker" "$case" > /dev/null 2>&1) || continue
    check "hostile/$case" "$dir" x.c
done

echo "$count assembly files of successful compiles checked"
[ -f "$work/failed" ] && { echo "$(sort -u "$work/failed" | wc -l) sources compiled as a success do not assemble"; exit 1; }
exit 0
