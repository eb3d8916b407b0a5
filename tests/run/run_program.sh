#!/bin/sh
# Compiles one test program (NAME.c or a directory NAME/ of .c files) with
# pass68 or, for the differential run, with GCC; runs it under qemu and
# compares its output and exit status with NAME.expected / NAME.status.
# NAME.input, when present, is its standard input; NAME.args, its arguments;
# NAME.env, variables (NAME=value words) added to its environment.
# pass68's programs are linked with the C library, libpass68.a, after their
# own objects (so a function a program defines itself is its own), and find
# its headers. A program named lib_* uses the C library: GCC builds it with
# its own C library (Debian's m68k glibc, static), the others with the
# run-time alone.
# Usage: run_program.sh pass68|gcc BUILD_DIR ENTRY
set -u
mode=$1
build=$2
entry=${3%/}
dir=$(dirname "$entry")
name=$(basename "$entry" .c)
runtime=$(cd "$(dirname "$0")/../../runtime" && pwd)/pass68rt.s

for tool in m68k-linux-gnu-as m68k-linux-gnu-ld qemu-m68k; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool missing: skipped"; exit 77; }
done
[ "$mode" = gcc ] && ! command -v m68k-linux-gnu-gcc >/dev/null 2>&1 && { echo "gcc missing: skipped"; exit 77; }
case $mode:$name in
    gcc:lib_*) [ -f "$(m68k-linux-gnu-gcc -print-file-name=libc.a)" ] || {
        echo "m68k glibc (libc6-dev-m68k-cross) missing: skipped"; exit 77; } ;;
esac

if [ -d "$entry" ]; then
    sources=$(ls "$entry"/*.c)
else
    sources=$entry
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

input=/dev/null
[ -f "$dir/$name.input" ] && input=$dir/$name.input
args=""
[ -f "$dir/$name.args" ] && args=$(cat "$dir/$name.args")
vars=""
[ -f "$dir/$name.env" ] && vars=$(cat "$dir/$name.env")
library=""
[ -f "$build/libpass68.a" ] && library=$build/libpass68.a
case $name in
    lib_*) [ -n "$library" ] || { echo "libpass68.a not built: skipped"; exit 77; } ;;
esac

if [ "$mode" = pass68 ]; then
    cp "$build"/include/*.h "$work/" 2>/dev/null  # the C library's headers
    cp "$dir"/*.h "$work/" 2>/dev/null      # shared include files
    [ -d "$entry" ] && cp "$entry"/* "$work/"
    [ -f "$entry" ] && cp "$entry" "$work/"
    objects=""
    for src in $sources; do
        module=$(basename "$src" .c)
        (cd "$work" && "$build/pass68" "$module.c" > "$module.console") || {
            echo "pass68 reported errors in $src:"; cat "$work/$module.console"
            grep -B1 '\*\*\* error' "$work/$module.lis"; exit 1; }
        # Every form the 68000 lacks fails the test, also one the assembler
        # would take by another reading.
        if [ -x "$build/check_forms" ]; then
            "$build/check_forms" "$work/$module.s" || { echo "illegal 68000 forms in the output of $src"; exit 1; }
        fi
        "$build/pass68-gas" "$work/$module.s" > "$work/$module.gas.s" || exit 1
        m68k-linux-gnu-as -m68000 -o "$work/$module.o" "$work/$module.gas.s" || {
            echo "assembler rejected the output of $src"; exit 1; }
        objects="$objects $work/$module.o"
    done
    m68k-linux-gnu-as -m68000 -o "$work/rt.o" "$runtime" || exit 1
    m68k-linux-gnu-ld -N -z noexecstack --no-warn-rwx-segments -e _start -o "$work/prog" "$work/rt.o" $objects $library || exit 1
    cpu=m68000
else
    objects=""
    for src in $sources; do
        module=$(basename "$src" .c)
        m68k-linux-gnu-gcc -m68000 -std=gnu89 ${GCC_OPT:--O0} -fno-builtin -w -I"$(dirname "$src")" -I"$dir" \
            -c -o "$work/$module.o" "$src" || exit 1
        objects="$objects $work/$module.o"
    done
    case $name in
        lib_*)
            # shellcheck disable=SC2086  # one object per word
            m68k-linux-gnu-gcc -static -o "$work/prog" $objects || exit 1 ;;
        *)
            m68k-linux-gnu-as -m68000 -o "$work/rt.o" "$runtime" || exit 1
            m68k-linux-gnu-ld -N -z noexecstack --no-warn-rwx-segments -e _start -o "$work/prog" "$work/rt.o" $objects \
                "$(m68k-linux-gnu-gcc -print-libgcc-file-name)" || exit 1 ;;
    esac
    cpu=m68020
fi

if [ -n "${RUN_BINARY_OUT:-}" ]; then  # only build: leave the program there
    cp "$work/prog" "$RUN_BINARY_OUT"
    exit 0
fi
# shellcheck disable=SC2086  # the arguments are words
(cd "$work" && exec env $vars qemu-m68k -cpu $cpu "$work/prog" $args) < "$input" > "$work/output"
status=$?
if [ -n "${RUN_PRINT:-}" ]; then   # print the output instead of comparing it
    cat "$work/output"
    exit $status
fi
want_status=0
[ -f "$dir/$name.status" ] && want_status=$(cat "$dir/$name.status")
fail=0
if ! cmp -s "$dir/$name.expected" "$work/output"; then
    echo "--- output differs (expected vs actual):"
    diff "$dir/$name.expected" "$work/output" | head -40
    fail=1
fi
if [ "$status" != "$want_status" ]; then
    echo "--- exit status $status, expected $want_status"
    fail=1
fi
exit $fail
