#!/usr/bin/env bash
# Configures and builds in Release with every core. QUORVANE_SANITIZE=1 builds
# with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/.
# QUORVANE_FUZZ=1 builds the libFuzzer programs of fuzz/ with clang in
# build-fuzz/ (no tests or benchmarks there). QUORVANE_WERROR=1 (set by CI)
# turns every compiler warning into an error.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
extra=()
if [ "${QUORVANE_FUZZ:-0}" = "1" ]; then
    build="$root/build-fuzz"
    export CC=clang CXX=clang++
    extra+=(-DQUORVANE_FUZZ=ON -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
elif [ "${QUORVANE_SANITIZE:-0}" = "1" ]; then
    build="$root/build-sanitize"
    extra+=(-DQUORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
else
    extra+=(-DCMAKE_BUILD_TYPE=Release)
fi
if [ "${QUORVANE_WERROR:-0}" = "1" ]; then
    extra+=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
else
    extra+=(-DCMAKE_COMPILE_WARNING_AS_ERROR=OFF)
fi
cmake -S "$root" -B "$build" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
ln -sf "$build/compile_commands.json" "$root/compile_commands.json"
