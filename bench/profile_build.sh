#!/bin/sh
# The release build, guided by a profile of the compiler's own runs, with no
# work when nothing changed. A counting compiler lives in a build directory
# of its own (TRAIN_DIR); it is retrained only when it was rebuilt (a source
# changed) or the training changed, and the counts are then handed to the
# optimized build (BUILD_DIR), whose objects with changed counts are
# compiled again.
# Usage: profile_build.sh BUILD_DIR TRAIN_DIR JOBS
set -eu
build=$1
train=$2
jobs=$3
top=$(cd "$(dirname "$0")/.." && pwd)

configured_as() {  # dir profile: true when dir is configured with that profile
    grep -q "^PASS68_PROFILE:STRING=$2\$" "$1/CMakeCache.txt" 2>/dev/null
}

configured_as "$train" generate ||
    cmake -S "$top" -B "$train" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPASS68_PROFILE=generate
cmake --build "$train" -j "$jobs" --target pass68 gen_bench

stamp=$train/profile.stamp
if [ ! -f "$stamp" ] || [ "$train/pass68" -nt "$stamp" ] || [ "$top/bench/train_profile.sh" -nt "$stamp" ]; then
    echo "training the profile-guided build"
    "$top/bench/train_profile.sh" "$train"
    touch "$stamp"
fi

configured_as "$build" use ||
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPASS68_PROFILE=use
# The counts sit beside the objects, under the same relative names in both
# directories. An object whose counts changed is compiled again.
(cd "$train" && find . -name '*.gcda') | while IFS= read -r counts; do
    if ! cmp -s "$train/$counts" "$build/$counts"; then
        mkdir -p "$build/$(dirname "$counts")"
        cp "$train/$counts" "$build/$counts"
        rm -f "$build/${counts%.gcda}.o"
    fi
done
cmake --build "$build" -j "$jobs"
