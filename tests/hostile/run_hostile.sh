#!/bin/sh
# Compiles one hostile input and checks that the compiler survived it: exit
# status 0 or 1, nothing on standard error (where the sanitizers report) but
# the compiler's own diagnostics, one error line per error counted, an
# assembly file whose last line is "\tEND" and a listing.
# Usage: run_hostile.sh PASS68 MAKE_HOSTILE CASE
set -u
pass68=$1
maker=$2
case=$3
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1

expect_outputs=1
expect_error=
args=x.c
case $case in
    unwritable_output)      # the assembly file cannot be created
        "$maker" no_final_newline || exit 1
        mkdir x.s
        expect_outputs=0 ;;
    unwritable_listing)
        "$maker" no_final_newline || exit 1
        mkdir x.lis
        expect_outputs=0 ;;
    full_output)            # every write fails: the run must not pass for a success
        "$maker" no_final_newline || exit 1
        ln -s /dev/full x.s
        expect_error="x.s: error: cannot write: No space left on device"
        expect_outputs=0 ;;
    full_listing)
        "$maker" no_final_newline || exit 1
        ln -s /dev/full x.lis
        expect_error="x.lis: error: cannot write: No space left on device"
        expect_outputs=0 ;;
    memory_exhausted)       # the heap refuses: message, status 1, outputs so far
        # A sanitizer's allocator neither honours the limit nor returns
        # failures to the program: nothing to see there.
        if grep -q __asan_init "$pass68"; then exit 0; fi
        "$maker" memory_exhausted || exit 1
        ulimit -v 65536
        expect_outputs=0 ;;
    unreadable_source)      # a name that is there but is no readable file
        ln -s no-such-target x.c
        expect_outputs=0 ;;
    missing_source)
        args="missing.c"
        expect_outputs=0 ;;
    directory_source)
        mkdir x.c
        expect_outputs=0 ;;
    unreadable_file)        # no read permission (which root does not need)
        "$maker" no_final_newline || exit 1
        chmod 000 x.c
        head -c 1 x.c > /dev/null 2>&1 || expect_outputs=0 ;;
    fifo_source)            # opening a pipe for reading would wait for a writer
        mkfifo x.c || exit 1
        expect_outputs=0 ;;
    device_source)
        args="/dev/null"
        expect_outputs=0 ;;
    include_special)        # includes of a pipe, a directory and a device
        mkfifo pipe.h || exit 1
        mkdir dir.h
        printf '#include "pipe.h"\n#include "dir.h"\n#include "/dev/zero"\nint x;\n' > x.c ;;
    many_files)             # pools returned after every function and file
        i=0
        while [ $i -lt 2000 ]; do
            printf 'int g%d;\nchar *s = "%d";\nf%d(a) { return a + g%d; }\n' $i $i $i $i > m$i.c
            i=$((i + 1))
        done
        "$maker" no_final_newline || exit 1
        args="m*.c x.c" ;;
    *)
        "$maker" "$case" || exit 1 ;;
esac

# Leaks are reported on standard error at exit (the sanitizer build), even
# where the caller's options turned that off.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
export ASAN_OPTIONS
"$pass68" $args > console.out 2> console.err
status=$?
fail=0
if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
    echo "exit status $status"
    fail=1
fi
# The compiler's own diagnostics (the error lines, a goto to a label never
# defined, an output that could not be written) belong there; anything else
# does not.
grep -Ev '^[^:]+:[0-9]+: error [0-9]+: |^[^:]+:[0-9]+: error: undefined label |^[^:]+: error: cannot write: ' \
    console.err > other.err
if [ -s other.err ]; then
    echo "standard error:"
    head -30 other.err
    fail=1
fi
counted=$(sed -n 's/.* -- \([0-9]*\) errors found\..*/\1/p' console.out | awk '{ n += $1 } END { print n + 0 }')
lines=$(grep -Ec '^[^:]+:[0-9]+: error [0-9]+: ' console.err)
if [ "$case" != memory_exhausted ] && [ "$counted" != "$lines" ]; then
    echo "$counted errors counted, $lines error lines on standard error"
    fail=1
fi
if [ "$case" = many_labels ] && { [ "$status" -ne 1 ] ||
        [ "$(cat console.err)" != "x.c:1: error: undefined label nowhere" ]; }; then
    echo "the undefined label is not reported (status $status)"
    fail=1
fi
if [ -n "$expect_error" ] && [ "$(cat console.err)" != "$expect_error" ]; then
    echo "the failed write is not reported as \"$expect_error\""
    fail=1
fi
if [ $expect_outputs = 1 ]; then
    if [ ! -f x.s ] || [ "$(tail -n 1 x.s)" != "	END" ]; then
        echo "x.s missing or not ended by END"
        fail=1
    fi
    [ -f x.lis ] || { echo "x.lis missing"; fail=1; }
elif [ "$status" -ne 1 ]; then
    echo "a file that could not be compiled must give exit status 1"
    fail=1
fi
if [ "$case" = memory_exhausted ] && ! grep -q "^ not enough memory.$" console.out; then
    echo "no message for the exhausted memory"
    fail=1
fi
if [ "$case" = many_files ] && [ "$(grep -c '^Compiling ' console.out)" != 2001 ]; then
    echo "not every file was compiled"
    fail=1
fi
exit $fail
