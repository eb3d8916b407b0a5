#!/bin/sh
# The examples of lib/README.md, run as written through pass68-run: the
# first program prints its line, the second (a function of the K&R way,
# given a main here) writes through vfprintf.
# Usage: check_readme.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
readme=$(cd "$(dirname "$0")/.." && pwd)/README.md
for tool in m68k-linux-gnu-as qemu-m68k; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool missing: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# example N: the Nth indented block that begins with the include line.
example() {
    awk -v want="$1" '
        /^    #include "stdio.h"$/ { n++; if (n == want) on = 1 }
        on && /^    / { print substr($0, 5); next }
        on && /^$/ { print ""; next }
        on { exit }
    ' "$readme"
}
fail=0
example 1 > first.c
out=$("$build/pass68-run" first.c 2>&1)
case $out in
    *" has 0 arguments; 1000000 is f4240") ;;
    *) echo "the first example printed: $out"; fail=1 ;;
esac
example 2 > second.c
printf 'main()\n{\n    note("%%d and %%s\\n", 1234567, "more");\n    return 0;\n}\n' >> second.c
out=$("$build/pass68-run" second.c 2>&1)
[ "$out" = "note: 1234567 and more" ] || { echo "the second example printed: $out"; fail=1; }
exit $fail
