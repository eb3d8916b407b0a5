#!/bin/sh
# Runs the counting compiler of a profile-guided build (PASS68_PROFILE=
# generate) over what it should be fast at: a large generated source, and
# the examples and test sources for the paths of errors and directives;
# the generated source and the programs with -O too, for the optimizer.
# Usage: train_profile.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Counts of an earlier training or of older sources are not merged in.
find "$build" -name '*.gcda' -delete
mkdir "$work/generated" "$work/examples" "$work/golden" "$work/run"
"$build/gen_bench" 20000 > "$work/generated/train.c"
cp "$top"/examples/*.c "$work/examples/"
cp "$top"/tests/golden/*.c "$work/golden/"
cp "$top"/tests/run/*.c "$top"/tests/run/*.h "$work/run/"
for set in generated examples golden run; do
    # The test sources hold errors on purpose.
    (cd "$work/$set" && "$build/pass68" '*.c' > /dev/null 2>&1) || true
done
# The optimizing mode too (-O), over the generated source and the programs.
for set in generated run; do
    (cd "$work/$set" && "$build/pass68" -O '*.c' > /dev/null 2>&1) || true
done
