#!/usr/bin/env bash
# Configures and builds in Release with every core, in build/.
#   scripts/build.sh           everything: the program, its tests and benchmarks
#   scripts/build.sh program   only the program and what it ships (its Material
#                              databases and its manual)
# build/ keeps one configuration whichever command builds in it, so that going
# from one command to another rebuilds nothing: compiler warnings are errors
# there (CI's compiler, the one of Debian 12, builds it warning-free), and a
# build/ first made by "program" gets its tests added by the first full build.
# QUORVANE_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize/. QUORVANE_FUZZ=1 builds the libFuzzer programs of fuzz/
# with clang in build-fuzz/ (no tests or benchmarks there).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
what="${1:-all}"
case "$what" in
    all | program) ;;
    *) echo "usage: scripts/build.sh [program]" >&2; exit 2 ;;
esac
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
    extra+=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
    if [ "$what" = all ]; then
        extra+=(-DQUORVANE_TESTS=ON -DQUORVANE_BENCH=ON)
    elif [ ! -f "$build/CMakeCache.txt" ]; then
        # The test libraries are not installed for the program alone.
        extra+=(-DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF)
    fi
fi
cmake -S "$root" -B "$build" -G Ninja "${extra[@]}" >/dev/null
if [ "$what" = program ]; then
    cmake --build "$build" --parallel "$(nproc)" --target tavelune material manual
else
    cmake --build "$build" --parallel "$(nproc)"
fi
ln -sf "$build/compile_commands.json" "$root/compile_commands.json"
