#!/usr/bin/env bash
# Screenshots of the windows under Xvfb, for people to look at: the splash, the main window,
# and after a default run the main, graph and table windows, one by one and on the whole
# screen; the graph's readout, comparison, menu and save dialog; the analyses' windows (step
# check with its readout, characteristic with the chart's menu, self-start and sweep with their
# dialogs); the main window's menu with its presets, a preset loaded, the model options dialog,
# the about box and the catalogue dialog after a fit; the results chart in physical units and
# the motor group window after its run. A small window manager (openbox) gives the windows
# their title bars.
#   scripts/screenshots.sh [folder]     PNGs into folder (default out/screenshots)
# Uses the build in build/ (scripts/build.sh makes it when it is missing); BUILD=dir picks
# another one.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/screenshots}
build=${BUILD:-build}
scripts/install-deps.sh xvfb xauth openbox
tour=$build/tests/ui/ui_screenshot_tour
[ -x "$tour" ] || scripts/build.sh -DMOTORSTART_BENCH=OFF
mkdir -p "$out"
# The Russian locale the shipped defaults are written for: decimal commas in every number.
xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" env -u QT_QPA_PLATFORM LANG=ru_RU.UTF-8 bash -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  "$0" "$1"
  kill $wm' "$tour" "$out"
