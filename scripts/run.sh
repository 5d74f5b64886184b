#!/usr/bin/env bash
# Installs what is missing, builds, and starts motorstart: the windowed program where a
# display is available, otherwise the default calculation through the command line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DMOTORSTART_BENCH=OFF

gui=build/src/ui/motorstart
cli=build/src/cli/motorstart-cli
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$gui" ]; then
  exec "$gui"
elif [ -x "$cli" ]; then
  mkdir -p out
  "$cli" --dir=out "$@"
else
  echo "Built. The windowed program and the command line come in later versions."
fi
