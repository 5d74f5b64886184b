#!/usr/bin/env bash
# Configures and builds the Release tree in build/ (two jobs: the machines have two cores).
# Arguments up to `--` go to CMake's configuration; after it, the targets to build (all when
# none are named).
set -euo pipefail
cd "$(dirname "$0")/.."
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
[ $# -gt 0 ] && shift
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
cmake --build build -j2 "${targets[@]}"
