#!/bin/sh
# Differential test of pass68 against GCC -O0 on random programs.
#   run_diff.sh BUILD_DIR FIRST_SEED COUNT [JOBS] [KEEP_DIR]
# For each seed diff_gen writes a program; pass68 (then pass68-gas, as,
# ld with the run-time, qemu -cpu m68000) and GCC (-O0, linked with
# libgcc, qemu -cpu m68020) build and run it; output and exit status must
# agree. Failing programs are kept in KEEP_DIR (default BUILD_DIR/diff-fail)
# as SEED.c with SEED.why. Prints a summary; exits 1 on any failure, 77 when
# the m68k tools are missing.
# One seed alone: run_diff.sh --one BUILD_DIR SEED KEEP_DIR (prints one
# line "SEED CLASS"); a given file: run_diff.sh --file BUILD_DIR FILE.c
# (prints its class, exits 0 when both agree).
# PASS68_FLAGS=-O compiles with pass68's optimizing mode (or other options).
# DIFF_CALLS=1 makes the programs with diff_gen --calls (small functions,
# self-recursive ones, pointers to them, and their calls);
# DIFF_AVOID=wordindex,ptrdiff leaves out shapes of known faults;
# DIFF_UBCHECK=1 also runs each program built for the host with the
# sanitizers (class "ub": a fault of the generator).
set -u
here=$(cd "$(dirname "$0")" && pwd)
runtime=$here/../../runtime/pass68rt.s
TIMEOUT=${DIFF_TIMEOUT:-10}

# Builds and runs FILE.c in directory W with both compilers; prints the
# class: ok, pass68-errors, gcc-errors, assemble, link, form, crash,
# timeout, mismatch.
run_both() {
    build=$1 src=$2 w=$3
    cp "$src" "$w/prog.c"
    (cd "$w" && "$build/pass68" ${PASS68_FLAGS:-} prog.c > console.txt 2>&1)
    if ! grep -q ' -- 0 errors found' "$w/console.txt"; then echo pass68-errors; return; fi
    if grep -q '^DIAG' "$w/console.txt"; then echo diag; return; fi
    if [ -x "$build/check_forms" ] && ! "$build/check_forms" "$w/prog.s" > "$w/forms.txt" 2>&1; then
        echo form; return; fi
    "$build/pass68-gas" "$w/prog.s" > "$w/prog.gas.s" 2>/dev/null || { echo assemble; return; }
    m68k-linux-gnu-as -m68000 -o "$w/prog.o" "$w/prog.gas.s" > "$w/as.txt" 2>&1 || { echo assemble; return; }
    m68k-linux-gnu-as -m68000 -o "$w/rt.o" "$runtime" || { echo link; return; }
    m68k-linux-gnu-ld -N -z noexecstack --no-warn-rwx-segments -e _start -o "$w/p68" "$w/rt.o" "$w/prog.o" \
        > "$w/ld.txt" 2>&1 || { echo link; return; }
    m68k-linux-gnu-gcc -m68000 -std=gnu89 -O0 -fno-builtin -w -c -o "$w/gcc.o" "$w/prog.c" > "$w/gcc.txt" 2>&1 ||
        { echo gcc-errors; return; }
    m68k-linux-gnu-ld -N -z noexecstack --no-warn-rwx-segments -e _start -o "$w/gcc" "$w/rt.o" "$w/gcc.o" \
        "$(m68k-linux-gnu-gcc -print-libgcc-file-name)" > "$w/ld.txt" 2>&1 || { echo gcc-errors; return; }
    timeout $TIMEOUT qemu-m68k -cpu m68020 "$w/gcc" < /dev/null > "$w/gcc.out" 2>/dev/null
    gs=$?
    if [ $gs = 124 ]; then echo gcc-timeout; return; fi
    if [ $gs -ge 128 ]; then echo gcc-crash; return; fi
    timeout $TIMEOUT qemu-m68k -cpu m68000 "$w/p68" < /dev/null > "$w/p68.out" 2>/dev/null
    ps=$?
    echo "pass68 status $ps, gcc status $gs" > "$w/status.txt"
    if [ $ps = 124 ]; then echo timeout; return; fi
    if [ $ps -ge 128 ]; then echo crash; return; fi
    if ! cmp -s "$w/gcc.out" "$w/p68.out" || [ $ps != $gs ]; then echo mismatch; return; fi
    echo ok
}

# The class of run_both, except that a program whose result may depend on
# undefined behaviour is class "ub" (checked only for failing programs,
# with DIFF_STRICT or DIFF_UBCHECK set: the reducer and generator checks).
check_file() {
    class=$(run_both "$@")
    w=$3
    case $class in crash|timeout|mismatch) ;; *) echo $class; return;; esac
    [ -z "${DIFF_STRICT:-}${DIFF_UBCHECK:-}" ] && { echo $class; return; }
    cp "$w/prog.c" "$w/host.c"
    ub_check "$w" || { echo ub; return; }
    [ -n "${DIFF_STRICT:-}" ] && ! o2_check "$w" && { echo gcc-unstable; return; }
    echo $class
}

# The text built for the host with the sanitizers: a report means reading
# what was never written, an index out of bounds, an overflow.
ub_check() {
    w=$1
    command -v clang >/dev/null 2>&1 || return 0
    clang -std=gnu89 -w -Wno-return-type -g -fsanitize=memory,undefined -fno-sanitize-recover=all -o "$w/host" "$w/host.c" \
        > /dev/null 2>&1 || return 1
    timeout $TIMEOUT "$w/host" < /dev/null > /dev/null 2> "$w/host.err"
    [ $? != 124 ] && [ ! -s "$w/host.err" ]
}

# GCC at -O2 prints what it prints at -O0.
o2_check() {
    w=$1
    m68k-linux-gnu-gcc -m68000 -std=gnu89 -O2 -fno-builtin -w -c -o "$w/gcc2.o" "$w/prog.c" > /dev/null 2>&1 &&
    m68k-linux-gnu-ld -N -z noexecstack --no-warn-rwx-segments -e _start -o "$w/gcc2" "$w/rt.o" "$w/gcc2.o" \
        "$(m68k-linux-gnu-gcc -print-libgcc-file-name)" > /dev/null 2>&1 || return 1
    timeout $TIMEOUT qemu-m68k -cpu m68020 "$w/gcc2" < /dev/null > "$w/gcc2.out" 2>/dev/null
    st=$?
    [ $st = "$(sed 's/.*gcc status //' "$w/status.txt")" ] && cmp -s "$w/gcc.out" "$w/gcc2.out"
}

if [ "${1:-}" = --file ]; then
    w=$(mktemp -d)
    trap 'rm -rf "$w"' EXIT
    class=$(check_file "$(cd "$2" && pwd)" "$3" "$w")
    echo "$class"
    [ -n "${DIFF_SHOW:-}" ] && { cat "$w/status.txt" 2>/dev/null; diff "$w/gcc.out" "$w/p68.out" | head -20; }
    [ "$class" = ok ]
    exit
fi

if [ "${1:-}" = --one ]; then
    build=$2 seed=$3 keep=$4
    w=$(mktemp -d)
    calls=
    [ "${DIFF_CALLS:-0}" != 0 ] && calls=--calls
    if "${DIFF_GEN:-$build/diff_gen}" "$seed" "${DIFF_AVOID:-}" $calls > "$w/gen.c"; then
        class=$(check_file "$build" "$w/gen.c" "$w")
    else
        class=gen-crash
    fi
    if [ "$class" != ok ]; then
        cp "$w/gen.c" "$keep/$seed.c"
        { echo "$class"; cat "$w/status.txt" 2>/dev/null; grep -B1 '\*\*\* error' "$w/prog.lis" 2>/dev/null | head -20
          cat "$w/as.txt" "$w/ld.txt" "$w/forms.txt" "$w/gcc.txt" 2>/dev/null | head -20
          [ "$class" = mismatch ] && diff "$w/gcc.out" "$w/p68.out" | head -20; } > "$keep/$seed.why"
    fi
    rm -rf "$w"
    echo "$seed $class"
    exit 0
fi

build=$(cd "${1:?usage: run_diff.sh BUILD_DIR FIRST_SEED COUNT [JOBS] [KEEP_DIR]}" && pwd)
first=${2:-1}
count=${3:-100}
jobs=${4:-4}
keep=${5:-$build/diff-fail}
for tool in m68k-linux-gnu-as m68k-linux-gnu-ld m68k-linux-gnu-gcc qemu-m68k timeout; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool missing: skipped"; exit 77; }
done
[ -x "$build/diff_gen" ] || { echo "$build/diff_gen missing (cmake --build $build --target diff_gen)"; exit 2; }
mkdir -p "$keep"
results=$(mktemp)
# A copy of the generator: rebuilding it during a campaign changes nothing.
DIFF_GEN=$results.gen
export DIFF_GEN
cp "$build/diff_gen" "$DIFF_GEN"
trap 'rm -f "$results" "$DIFF_GEN"' EXIT
seq "$first" $((first + count - 1)) | xargs -P "$jobs" -I{} "$0" --one "$build" {} "$keep" > "$results"
echo "seeds $first..$((first + count - 1)): $(grep -c ' ok$' "$results") of $count agree"
for class in pass68-errors diag form assemble link crash timeout mismatch gcc-errors gcc-timeout gcc-crash ub gen-crash; do
    n=$(grep -c " $class\$" "$results")
    [ "$n" -gt 0 ] && echo "  $class: $n (seeds $(grep " $class\$" "$results" | cut -d' ' -f1 | sort -n | head -12 | tr '\n' ' '))"
done
[ "$(grep -vc ' ok$' "$results")" -eq 0 ] || { echo "failing programs are in $keep"; exit 1; }
exit 0
