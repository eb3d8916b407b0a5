#!/bin/sh
# Measures pass68 against GCC for m68k on the same inputs, in one run:
#   1. compile time of a generated 25,000-line file (hyperfine);
#   2. peak memory on generated files of 10,000 and 100,000 lines;
#   3. 68000 instructions executed by the programs of tests/run (the bench_*
#      ones are the benchmark set of real shapes), compiled by pass68, by
#      pass68 -O and by GCC at -O0 and -O2 (one qemu log line per
#      instruction), and the code size of pass68 -O against GCC -O2 and -Os.
# Usage: run_bench.sh BUILD_DIR
# BENCH_ONLY=counts: only the third measure (and the -O compile-time ratio).
set -eu
build=$(cd "$1" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
GCC="m68k-linux-gnu-gcc -m68000 -std=gnu89 -w"

for n in 10000 25000 100000; do
    "$build/gen_bench" $n > "$work/big$n.c"
done
cd "$work"

# The optimizing mode's compile time against the plain one's.
hyperfine -N --warmup 3 --min-runs 20 --export-json times_o.json \
    "$build/pass68 big25000.c" "$build/pass68 -O big25000.c" > hyperfine_o.txt 2>&1 || {
    cat hyperfine_o.txt; exit 1; }
o_ratio=$(awk '/"mean"/ { m[++n] = $2 } END { gsub(",", "", m[1]); gsub(",", "", m[2]); printf "%.2f", m[2] / m[1] }' times_o.json)
echo "== compile time with -O: $o_ratio times the plain run (25,000 lines)"
if [ "${BENCH_ONLY:-}" != counts ]; then
echo "== compile time, 25,000 lines (hyperfine)"
hyperfine -N --warmup 3 --min-runs 20 --export-json times.json \
    "$build/pass68 big25000.c" "$GCC -O0 -S -o gcc.s big25000.c" > hyperfine.txt 2>&1 || {
    cat hyperfine.txt; exit 1; }
# The mean of each command, and its median, which other work on a shared
# machine disturbs less.
statistic() { grep "\"$1\"" times.json | sed -n "${2}p" | sed 's/.*: *//; s/,//'; }
t_pass68=$(statistic mean 1)
t_gcc=$(statistic mean 2)
time_ratio=$(awk -v a="$t_gcc" -v b="$t_pass68" 'BEGIN { printf "%.0f", a / b }')
m_pass68=$(statistic median 1)
m_gcc=$(statistic median 2)
median_ratio=$(awk -v a="$m_gcc" -v b="$m_pass68" 'BEGIN { printf "%.0f", a / b }')

# The median of five runs: the kernel maps pages of the program around
# each one it touches, so one run may show 128 KB more or less.
# The same at 100,000 lines, for how the two grow (GCC takes seconds here:
# three runs each).
hyperfine -N --warmup 1 --runs 3 --export-json times100.json \
    "$build/pass68 big100000.c" "$GCC -O0 -S -o gcc.s big100000.c" > hyperfine100.txt 2>&1 || {
    cat hyperfine100.txt; exit 1; }
t100_pass68=$(grep '"mean"' times100.json | sed -n 1p | sed 's/.*: *//; s/,//')
t100_gcc=$(grep '"mean"' times100.json | sed -n 2p | sed 's/.*: *//; s/,//')
ratio100=$(awk -v a="$t100_gcc" -v b="$t100_pass68" 'BEGIN { printf "%.0f", a / b }')

peak_once() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk '/Maximum resident/ { print $6 }'; }
peak() {
    for run in 1 2 3 4 5; do peak_once "$@"; done | sort -n | sed -n 3p
}
m10=$(peak "$build/pass68" big10000.c)
m100=$(peak "$build/pass68" big100000.c)
g100=$(peak_once $GCC -O0 -S -o gcc.s big100000.c)
mem_ratio=$(awk -v a="$m100" -v b="$m10" 'BEGIN { printf "%.2f", a / b }')
# The global tables of a file live to its end (every global's
# symbol and type); pass68 reports their size. The memory beyond them shows
# whether anything else grows with the file.
tables() { "$build/pass68" "$1" | sed -n 's/.*releasing \([0-9]*\) bytes global tables.*/\1/p'; }
t10=$(tables big10000.c)
t100=$(tables big100000.c)
rest_ratio=$(awk -v a="$m100" -v b="$m10" -v ta="$t100" -v tb="$t10" \
    'BEGIN { printf "%.2f", (a - ta / 1024) / (b - tb / 1024) }')

fi

# Executed instructions of a program's own code: one log line per
# instruction, less those of the shared run-time's I/O routines (_start,
# exit, putchar, getchar: the same code under both compilers, linked first,
# up to the switch dispatcher). The dispatcher itself is counted: pass68's
# code calls it where GCC's code dispatches inline.
count() {
    qemu-m68k -cpu "$1" -singlestep -d nochain,exec -D exec.log "$2" < /dev/null > /dev/null 2>&1 || true
    lo=$(m68k-linux-gnu-nm "$2" | awk '$3 == "_start" { print $1 }')
    hi=$(m68k-linux-gnu-nm "$2" | awk '$3 == "c.switch" { print $1 }')
    # Addresses are 8 lower-case hexadecimal digits: compared as text. Each
    # side is made a string first: awk would compare 80000266 and 800001e4
    # as numbers (the second one read as 8.00001e9).
    awk -v lo="$lo" -v hi="$hi" -F'[][/]' '/^Trace/ { a = $3 ""; if (a < lo "" || a >= hi "") n++ } END { print n + 0 }' exec.log
}
# The size of a program's own code: the .text of its object, print.h's
# helpers included (both compilers compile them). pass68 writes its data
# into the same section: the bytes of its ds and dc lines are taken off,
# except the switch tables after `jsr c%switch` (GCC's tables are code too).
p68_text() {
    rm -rf sz && mkdir sz && cp "$top"/tests/run/*.h "$1" sz/
    (cd sz && "$build/pass68" $2 "$(basename "$1")" > /dev/null &&
     "$build/pass68-gas" "$(basename "$1" .c).s" > p.gas.s &&
     m68k-linux-gnu-as -m68000 -o p.o p.gas.s) || { echo 0; return; }
    text=$(m68k-linux-gnu-size -A sz/p.o | awk '$1 == ".text" { print $2 }')
    data=$(awk -F'\t' '
        $2 == "jsr" && $3 == "c%switch" { table = 1; next }
        $2 == "dc.l" && table { next }
        { table = 0 }
        $2 == "ds.b" { n += $3 }
        $2 == "dc.b" { n += split($3, v, ",") }
        $2 == "dc.w" { n += 2 * split($3, v, ",") }
        $2 == "dc.l" { n += 4 * split($3, v, ",") }
        END { print n + 0 }' sz/"$(basename "$1" .c).s")
    echo $((text - data))
}
# GCC puts main into a section of its own (.text.startup at -O2 and -Os):
# every .text section counts.
gcc_text() {
    $GCC "$2" -fno-builtin -I"$top/tests/run" -c -o g.o "$1" 2>/dev/null || { echo 0; return; }
    m68k-linux-gnu-size -A g.o | awk '$1 == ".text" || $1 ~ /^\.text\./ { n += $2 } END { print n + 0 }'
}
echo "== executed instructions (O/O2: pass68 -O against GCC -O2)"
printf '%-16s %10s %10s %10s %10s %6s %6s\n' program pass68 pass68-O gcc-O0 gcc-O2 ratio O/O2
worst=0
worst_o=0
for src in "$top"/tests/run/*.c; do
    name=$(basename "$src" .c)
    # The library's programs are measured whole by lib_bench.sh below.
    case $name in sem_*|lib_*) continue ;; esac
    RUN_BINARY_OUT=$work/p.bin "$top/tests/run/run_program.sh" pass68 "$build" "$src" >/dev/null || continue
    RUN_BINARY_OUT=$work/po.bin PASS68_FLAGS=-O "$top/tests/run/run_program.sh" pass68 "$build" "$src" >/dev/null || continue
    RUN_BINARY_OUT=$work/g0.bin GCC_OPT=-O0 "$top/tests/run/run_program.sh" gcc "$build" "$src" >/dev/null || continue
    RUN_BINARY_OUT=$work/g2.bin GCC_OPT=-O2 "$top/tests/run/run_program.sh" gcc "$build" "$src" >/dev/null || continue
    # GCC's programs call libgcc, which Debian builds for the 68020.
    p=$(count m68000 p.bin)
    po=$(count m68000 po.bin)
    g0=$(count m68020 g0.bin)
    g2=$(count m68020 g2.bin)
    r=$(awk -v a="$p" -v b="$g0" 'BEGIN { printf "%.2f", a / b }')
    ro=$(awk -v a="$po" -v b="$g2" 'BEGIN { printf "%.2f", a / b }')
    worst=$(awk -v a="$r" -v b="$worst" 'BEGIN { print (a > b) ? a : b }')
    worst_o=$(awk -v a="$ro" -v b="$worst_o" 'BEGIN { print (a > b) ? a : b }')
    printf '%-16s %10s %10s %10s %10s %6s %6s\n' "$name" "$p" "$po" "$g0" "$g2" "$r" "$ro"
done

echo
echo "== code size, bytes of code (.text, less pass68's data)"
printf '%-16s %10s %10s %10s %10s\n' program pass68 pass68-O gcc-O2 gcc-Os
for src in "$top"/tests/run/bench_*.c; do
    printf '%-16s %10s %10s %10s %10s\n' "$(basename "$src" .c)" "$(p68_text "$src" "")" \
        "$(p68_text "$src" -O)" "$(gcc_text "$src" -O2)" "$(gcc_text "$src" -Os)"
done
[ "${BENCH_ONLY:-}" = counts ] && exit 0

echo
echo "| measure | pass68 | GCC | ratio | target |"
echo "|---|---|---|---|---|"
ms() { awk -v t="$1" 'BEGIN { printf "%.2f", t * 1000 }'; }
printf '| compile 25,000 lines, mean | %s ms | %.0f ms | %sx faster | at least 100x |\n' \
    "$(ms "$t_pass68")" "$(ms "$t_gcc")" "$time_ratio"
printf '| compile 25,000 lines, median | %s ms | %.0f ms | %sx faster | |\n' \
    "$(ms "$m_pass68")" "$(ms "$m_gcc")" "$median_ratio"
printf '| compile 100,000 lines, mean | %s ms | %.0f ms | %sx faster | |\n' \
    "$(ms "$t100_pass68")" "$(ms "$t100_gcc")" "$ratio100"
printf '| peak memory, 100,000 lines | %s KB | %s KB | %s of the 10,000-line run (%s KB) | at most 16 MB and 1.5 |\n' \
    "$m100" "$g100" "$mem_ratio" "$m10"
printf '| the same without the global tables | %s KB | | %s (tables: %s KB and %s KB) | |\n' \
    "$(awk -v a="$m100" -v t="$t100" 'BEGIN { printf "%.0f", a - t / 1024 }')" "$rest_ratio" \
    "$(awk -v t="$t100" 'BEGIN { printf "%.0f", t / 1024 }')" "$(awk -v t="$t10" 'BEGIN { printf "%.0f", t / 1024 }')"
printf '| executed instructions, worst program | | | %s of GCC -O0 | at most 0.6 |\n' "$worst"
printf '| executed instructions with -O, worst program | | | %s of GCC -O2 | at most 1 |\n' "$worst_o"
printf '| compile 25,000 lines with -O | | | %s of the plain run | at most 1.3 |\n' "$o_ratio"
echo
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //')"

echo
echo "== the C library: executed instructions against GCC -O2 with m68k glibc"
"$top/bench/lib_bench.sh" "$build"
