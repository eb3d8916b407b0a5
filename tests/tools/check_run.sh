#!/bin/sh
# pass68-run and pass68-gas as their manual pages describe them: includes
# resolved from the user's directory, program arguments after "--", the
# error lines and the listing left on errors, a missing source, two sources
# of one module, --help, and the exit statuses.
# Usage: check_run.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
for tool in m68k-linux-gnu-as m68k-linux-gnu-ld qemu-m68k; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool missing: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail=0

check() {  # label expected actual
    if [ "$2" != "$3" ]; then
        printf '%s:\n--- expected\n%s\n--- actual\n%s\n' "$1" "$2" "$3"
        fail=1
    fi
}

# The program in src/, a header beside it, one in the directory the run
# starts from, one found through -I; its arguments printed one per line.
mkdir -p proj/src proj/lib
cat > proj/src/main.c <<'END'
#include "conf.h"
#include "near.h"
#include "util.h"
main(argc, argv)
int argc;
char **argv;
{
    int i;
    char *p;
    for (i = 1; i < argc; i++) {
        p = argv[i];
        putchar('[');
        while (*p)
            putchar(*p++);
        putchar(']');
        putchar('\n');
    }
    return twice(argc) + LIMIT + NEAR;
}
END
printf '#define LIMIT 100\n' > proj/conf.h
printf '#define NEAR 1000\n' > proj/src/near.h
printf 'twice(x) int x; { return 2 * x; }\n' > proj/lib/util.h
out=$(cd proj && "$build/pass68-run" -Ilib src/main.c -- one "two words" "" 2>&1)
status=$?
check "program arguments" "[one]
[two words]
[]" "$out"
# 2 * 4 + 100 + 1000, modulo 256
check "exit status passed through" 84 "$status"
[ -z "$(ls proj | grep -v '^conf.h$\|^lib$\|^src$')" ] || { echo "pass68-run left files behind:"; ls proj; fail=1; }

# Errors: the error lines name the source as given, and the listing is
# copied to the current directory.
printf 'main()\n{\n    return 1 +;\n}\n' > proj/bad.c
err=$(cd proj && "$build/pass68-run" bad.c 2>&1 >/dev/null)
check "exit status of a source with errors" 1 "$?"
check "errors reported" "bad.c:3: error 7: an operand is missing after an operator, \`?\`, \`:\`, \`,\`, \`.\`, \`->\`, \`goto\` or a cast
pass68-run: bad.c has errors (1); its listing is ./bad.lis" "$err"
[ -f proj/bad.lis ] || { echo "no listing left for bad.c"; fail=1; }

# The command line.
err=$("$build/pass68-run" nosuch.c 2>&1)
check "missing source: status" 2 "$?"
case $err in *"nosuch.c: no such source file"*) ;; *) echo "missing source not reported: $err"; fail=1 ;; esac
mkdir -p other
cp proj/bad.c other/bad.c
err=$("$build/pass68-run" proj/bad.c other/bad.c 2>&1)
check "two sources of one module: status" 2 "$?"
case $err in *"two sources give the module bad"*) ;; *) echo "duplicate module not refused: $err"; fail=1 ;; esac
"$build/pass68-run" > /dev/null 2>&1
check "no source: status" 2 "$?"
out=$("$build/pass68-run" --help)
check "--help: status" 0 "$?"
case $out in "usage: pass68-run "*) ;; *) echo "--help: $out"; fail=1 ;; esac

# pass68-gas: 1 for an input that cannot be read, 2 for a wrong command line.
"$build/pass68-gas" nosuch.s > /dev/null 2>&1
check "pass68-gas, missing input" 1 "$?"
mkdir dir.s
"$build/pass68-gas" dir.s > /dev/null 2>&1
check "pass68-gas, a directory" 1 "$?"
"$build/pass68-gas" > /dev/null 2>&1
check "pass68-gas, no argument" 2 "$?"
"$build/pass68-gas" a.s b.s > /dev/null 2>&1
check "pass68-gas, two arguments" 2 "$?"
"$build/pass68-gas" -q > /dev/null 2>&1
check "pass68-gas, unknown option" 2 "$?"
"$build/pass68-gas" --help > /dev/null 2>&1
check "pass68-gas --help" 0 "$?"
# Branches are left to GNU as to make short: "bra" alone takes 4 bytes.
printf '\tbra\tm_L1\n\tbhs\tm_L1\n\tblo\tm_L1\nm_L1:\n\tbeq\tc.sp\n' > br.s
check "pass68-gas branches" "	jbra	m_L1
	jbcc	m_L1
	jbcs	m_L1
m_L1:
	jbeq	sp" "$("$build/pass68-gas" br.s)"
exit $fail
