#!/bin/sh
# Finds the first statement after which pass68's build of a generated
# program and GCC's part ways.
#   trace.sh BUILD_DIR PROG.c [WATCH [WATCHDEF]]
# After every statement of the procedures (p*, main) a numbered probe is
# inserted: it prints the number and the running checksum, or, with WATCH,
# the value of that expression (WATCHDEF: a definition appended to the
# program, for instance a function that prints an array). Both builds run;
# the first differing probe and the statements before it are shown. The
# instrumented program is left in $TRACE_OUT (default ./traced.c).
# PASS68_FLAGS=-O traces the optimizing mode.
set -u
build=$(cd "$1" && pwd)
src=$2
out=${TRACE_OUT:-traced.c}
runtime=$(cd "$(dirname "$0")/../../runtime" && pwd)/pass68rt.s
WATCH=${3:-} awk '
/^[a-z].*\(/ && !/;$/ { proc = ($0 ~ /^(int p[0-9]|main\(|p[0-9])/) }
{ print }
/^$/ && inbody { indecl = 0 }
/^ +[a-z*(][^ ].*;$/ && inbody && !indecl && proc && !/^ *return/ {
    n++
    if (ENVIRON["WATCH"] != "") print "    printn(" n "); printn(" ENVIRON["WATCH"] "); putchar(10);"
    else print "    printn(" n "); pck();"
}
/^\{/ { inbody = 1; indecl = 1 }
/^}/ { inbody = 0 }
' "$src" > "$out"
[ -n "${4:-}" ] && echo "$4" >> "$out"
w=$(mktemp -d)
trap 'rm -rf "$w"' EXIT
cp "$out" "$w/prog.c"
(cd "$w" && "$build/pass68" ${PASS68_FLAGS:-} prog.c > /dev/null) || exit 2
"$build/pass68-gas" "$w/prog.s" > "$w/prog.gas.s" || exit 2
m68k-linux-gnu-as -m68000 -o "$w/prog.o" "$w/prog.gas.s" || exit 2
m68k-linux-gnu-as -m68000 -o "$w/rt.o" "$runtime" || exit 2
m68k-linux-gnu-ld -N -z noexecstack --no-warn-rwx-segments -e _start -o "$w/p68" "$w/rt.o" "$w/prog.o" || exit 2
m68k-linux-gnu-gcc -m68000 -std=gnu89 -O0 -fno-builtin -w -c -o "$w/gcc.o" "$w/prog.c" || exit 2
m68k-linux-gnu-ld -N -z noexecstack --no-warn-rwx-segments -e _start -o "$w/gcc" "$w/rt.o" "$w/gcc.o" \
    "$(m68k-linux-gnu-gcc -print-libgcc-file-name)" || exit 2
timeout 10 qemu-m68k -cpu m68000 "$w/p68" < /dev/null > "$w/p68.out" 2>/dev/null
timeout 10 qemu-m68k -cpu m68020 "$w/gcc" < /dev/null > "$w/gcc.out" 2>/dev/null
first=$(cmp "$w/p68.out" "$w/gcc.out" 2>/dev/null | sed -n 's/.* line \([0-9]*\).*/\1/p')
if [ -z "$first" ]; then
    cmp -s "$w/p68.out" "$w/gcc.out" && { echo "outputs agree"; exit 0; }
    echo "one output is a prefix of the other (a crash?):"; tail -2 "$w/p68.out"; exit 1
fi
echo "first differing output line $first:"
sed -n "$((first > 1 ? first - 1 : 1)),${first}p" "$w/gcc.out" | sed 's/^/  gcc:    /'
sed -n "$((first > 1 ? first - 1 : 1)),${first}p" "$w/p68.out" | sed 's/^/  pass68: /'
id=$(sed -n "${first}p" "$w/gcc.out" | cut -c1-8 | sed 's/^0*//')
grep -n "printn($id); " "$out" > /dev/null || { echo "(not a probe line: the final checksum)"; exit 1; }
echo "after the statement(s) before probe $id:"
grep -n -B4 "printn($id); " "$out"
exit 1
