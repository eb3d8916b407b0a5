#!/bin/sh
# Executed 68000 instructions of programs that spend their time in the C
# library (bench/lib/*.c): built by pass68 with libpass68.a and run on a
# plain 68000, against the same source built by GCC -O2 with Debian's m68k
# glibc (static; run as a 68020, for which glibc is built). Every executed
# instruction of the program counts, its library's included; "net" is the
# count less that of a program whose main returns at once (empty.c), which
# is the cost of starting and ending the program with its library.
# Usage: lib_bench.sh BUILD_DIR [PROGRAM ...]   (all of bench/lib by default)
set -eu
build=$(cd "$1" && pwd)
shift
programs=${*:-print_numbers strings}
top=$(cd "$(dirname "$0")/.." && pwd)
for tool in m68k-linux-gnu-gcc qemu-m68k; do
    command -v $tool >/dev/null || { echo "$tool missing: library benchmark skipped"; exit 0; }
done
[ -f "$build/libpass68.a" ] || { echo "libpass68.a not built: library benchmark skipped"; exit 0; }
[ -f "$(m68k-linux-gnu-gcc -print-file-name=libc.a)" ] || {
    echo "m68k glibc (libc6-dev-m68k-cross) not installed: library benchmark skipped"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$build"/include/*.h .
m68k-linux-gnu-as -m68000 -o rt.o "$top/runtime/pass68rt.s"

# count CPU PROGRAM: one log line per executed instruction, counted as it
# is written.
count() {
    rm -f log.fifo
    mkfifo log.fifo
    awk '/^Trace/ { n++ } END { print n + 0 }' < log.fifo > count.txt &
    qemu-m68k -cpu "$1" -singlestep -d nochain,exec -D log.fifo "$2" < /dev/null > /dev/null 2>&1 || true
    wait
    cat count.txt
}

printf '%-14s %12s %12s %12s %12s %8s\n' program pass68 gcc-O2+glibc "pass68 net" "gcc net" "net ratio"
base_p=0
base_g=0
for name in empty $programs; do
    src=$top/bench/lib/$name.c
    cp "$src" .
    "$build/pass68" "$name.c" > /dev/null
    "$build/pass68-gas" "$name.s" > "$name.gas.s"
    m68k-linux-gnu-as -m68000 -o "$name.o" "$name.gas.s"
    m68k-linux-gnu-ld -N -z noexecstack --no-warn-rwx-segments -e _start -o "$name.p68" rt.o "$name.o" "$build/libpass68.a"
    m68k-linux-gnu-gcc -O2 -static -w -o "$name.gcc" "$src"
    [ "$(qemu-m68k -cpu m68000 "./$name.p68")" = "$(qemu-m68k -cpu m68020 "./$name.gcc")" ] || {
        echo "$name: the two builds print different output"; exit 1; }
    p=$(count m68000 "./$name.p68")
    g=$(count m68020 "./$name.gcc")
    if [ "$name" = empty ]; then
        base_p=$p
        base_g=$g
    fi
    np=$((p - base_p))
    ng=$((g - base_g))
    r=$(awk -v a="$np" -v b="$ng" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
    printf '%-14s %12s %12s %12s %12s %8s\n' "$name" "$p" "$g" "$np" "$ng" "$r"
done
