#!/bin/sh
# Runs the examples of the README so that it cannot drift from the program:
# every error-code example raises its code, the listing example is what the
# compiler writes, and the step-by-step commands build and run hello.
# Usage: check_readme.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
readme=$top/README.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail=0

# 1. The error table: | code | meaning | `example` |
grep -E '^\| [0-9]+ \|' "$readme" | while IFS= read -r row; do
    code=$(printf '%s\n' "$row" | sed -E 's/^\| ([0-9]+) \|.*/\1/')
    example=$(printf '%s\n' "$row" | sed -E 's/.*\| `([^`]*)` \|$/\1/')
    printf '%s\nint end_of_example;\n' "$example" > e.c
    "$build/pass68" e.c > /dev/null 2> e.err
    if ! grep -q "^ \*\*\* error $code\$" e.lis || ! grep -q "^e\.c:[0-9]*: error $code: " e.err; then
        echo "README example for error $code does not raise it: $example"
        echo 1 > failed
    fi
done
[ -f failed ] && fail=1

# 2. The listing example: the source block after "For this `demo.c`" and the
# listing block after "writes this `demo.lis`".
block() {  # the indented block that follows the first line matching $1
    awk -v pat="$1" '
        found == 0 && index($0, pat) { found = 1; next }
        found == 1 && /^    / { inblock = 1; print substr($0, 5); next }
        found == 1 && inblock && /^$/ { print ""; next }
        found == 1 && inblock { exit }
    ' "$readme"
}
block 'For this `demo.c`' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' > demo.c
block 'writes this `demo.lis`' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' > expected.lis
"$build/pass68" demo.c > /dev/null 2> demo.err
tr -d '\f' < demo.lis > actual.lis
# Standard error names the line where the ';' is missing, as the README says.
if [ "$(cut -d: -f1-3 demo.err)" != "demo.c:8: error 6" ]; then
    echo "README listing example: standard error is not 'demo.c:8: error 6: ...':"
    cat demo.err
    fail=1
fi
if ! cmp -s expected.lis actual.lis; then
    echo "README listing example differs from the compiler's listing:"
    diff expected.lis actual.lis
    fail=1
fi

# 3. The commands, step by step, and pass68-run, when the tools are there.
if command -v m68k-linux-gnu-as >/dev/null && command -v qemu-m68k >/dev/null; then
    block 'The same by hand, step by step:' | sed -E 's/ +#.*$//' \
        | sed -e "s|build/|$build/|g" -e "s|examples/|$top/examples/|g" -e "s|runtime/|$top/runtime/|g" > steps.sh
    # The greeting, and no warning of any tool.
    sh -e steps.sh > steps.out 2> steps.err
    if [ "$(tail -n 1 steps.out)" != "hello, world" ] || [ -s steps.err ]; then
        echo "README step-by-step commands do not print the greeting without warnings:"
        cat steps.err
        sh -x steps.sh
        fail=1
    fi
    if [ "$("$build/pass68-run" "$top/examples/hello.c" 2>&1)" != "hello, world" ]; then
        echo "pass68-run examples/hello.c does not print the greeting"
        fail=1
    fi
fi
exit $fail
