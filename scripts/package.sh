#!/usr/bin/env bash
# Builds the Debian package out/motorstart_<version>_<arch>.deb from a Release build in
# build-package/ (no tests, no benchmarks). Install it with
#   sudo apt install ./out/motorstart_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev) and file find the libraries the programs need.
scripts/install-deps.sh
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DMOTORSTART_TESTS=OFF \
  -DMOTORSTART_BENCH=OFF >/dev/null
cmake --build build-package -j2
rm -f build-package/motorstart_*.deb
(cd build-package && cpack -G DEB >/dev/null)
mkdir -p out
rm -f out/motorstart_*.deb
cp build-package/motorstart_*.deb out/
ls out/motorstart_*.deb
