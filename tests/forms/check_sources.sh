#!/bin/sh
# Compiles every source of the test suite and the examples with pass68 in a
# scratch directory and holds each output that compiled without errors
# against the 68000's instruction forms (check_forms).
# Usage: check_sources.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One scratch directory per source directory, with its include files, so
# that modules of one program and sources of one suite never collide.
compile_in() {  # DIR SOURCES...
    from=$1; shift
    dest=$work/$(echo "$from" | sed "s|^$root/||; s|/|_|g")
    mkdir -p "$dest"
    cp "$from"/*.h "$dest/" 2>/dev/null
    for src in "$@"; do
        cp "$src" "$dest/"
        module=$(basename "$src" .c)
        (cd "$dest" && "$build/pass68" "$module.c" > "$module.console" 2>&1)
        if grep -q ' -- 0 errors found' "$dest/$module.console"; then
            echo "$dest/$module.s" >> "$work/checked"
        fi
    done
}

compile_in "$root/tests/golden" "$root"/tests/golden/*.c
compile_in "$root/tests/run" "$root"/tests/run/*.c
for dir in "$root"/tests/run/*/; do
    ls "$dir"*.c >/dev/null 2>&1 && compile_in "${dir%/}" "${dir}"*.c
done
compile_in "$root/examples" "$root"/examples/*.c

[ -s "$work/checked" ] || { echo "no source compiled without errors"; exit 1; }
echo "$(wc -l < "$work/checked") outputs checked"
# The scratch prefix is dropped so that the reports name the sources.
xargs "$build/check_forms" < "$work/checked" > "$work/report"
status=$?
sed "s|^$work/||" "$work/report"
[ $status -eq 0 ]
