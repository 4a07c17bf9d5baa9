#!/usr/bin/env bash
# Builds the libFuzzer programs with clang in build-fuzz/ and runs one of them.
#   scripts/fuzz.sh <target> [seconds] [libFuzzer options...]
# target: canvas_file, ini_file, data_ini, csv_read or person_db. The seeds of
# fuzz/corpus/<target> are read, never written: what the fuzzer finds goes to
# build-fuzz/fuzz-corpus/<target>, crashing inputs to build-fuzz/fuzz-crashes/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:?usage: scripts/fuzz.sh <target> [seconds] [libFuzzer options...]}"
seconds="${2:-60}"
shift $(( $# < 2 ? $# : 2 ))
command -v clang++ >/dev/null || { echo "clang is needed: apt-get install clang" >&2; exit 1; }
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVANE_FUZZ=ON -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "fuzz_$target"
mkdir -p "$build/fuzz-corpus/$target" "$build/fuzz-crashes/$target"
export QT_QPA_PLATFORM=offscreen
"$build/fuzz/fuzz_$target" -max_total_time="$seconds" -artifact_prefix="$build/fuzz-crashes/$target/" \
    "$@" "$build/fuzz-corpus/$target" "$root/fuzz/corpus/$target"
