#!/usr/bin/env bash
# Installs what is missing, builds, and starts motorstart: the windowed program where a
# display is available, otherwise the default calculation through the command line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Only the two programs: the tests and benchmarks are the test command's to build.
scripts/build.sh -DMOTORSTART_BENCH=OFF -- motorstart motorstart-cli

gui=build/src/ui/motorstart
cli=build/src/cli/motorstart-cli
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$gui" ]; then
  exec "$gui"
else
  # No display: the default calculation; the program prints the path of its results file.
  echo "Running the default calculation with $cli"
  mkdir -p out
  exec "$cli" --dir=out "$@"
fi
