#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" tests
"$root/scripts/build.sh"
build="$root/build"
[ "${QUORVANE_SANITIZE:-0}" = "1" ] && build="$root/build-sanitize"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
