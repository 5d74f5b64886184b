#!/usr/bin/env bash
# Installs what is missing, builds everything (benchmarks included, not run) and runs the
# whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DMOTORSTART_BENCH=ON
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j2 --timeout 300
