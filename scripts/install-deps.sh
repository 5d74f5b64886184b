#!/usr/bin/env bash
# Installs the Debian packages motorstart needs that are not installed yet (as root, or
# through sudo). Nothing else is downloaded: the build uses only these packages.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  # the analyses' charts; their CMake package needs the OpenGL module's, which Debian 12's
  # qt6-charts-dev does not pull in
  qt6-charts-dev libqt6opengl6-dev
  libgtest-dev libbenchmark-dev
  libtomlplusplus-dev
  libtbb-dev nlohmann-json3-dev
  # linear algebra and the Levenberg–Marquardt fit of catalogue data
  libeigen3-dev
  # the README's example of a sweep spread over processes (tested when present)
  parallel
  fonts-dejavu-core fonts-liberation qt6-translations-l10n
  poppler-utils
  # the installed files checked (CI) and the Debian package built (scripts/package.sh)
  desktop-file-utils appstream dpkg-dev file
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
