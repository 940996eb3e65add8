#!/usr/bin/env bash
# Builds the game's Debian package in ./build-package and prints its path
# (build-package/zelvar_0.9.7_amd64.deb). Install it with: sudo apt install ./build-package/zelvar_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DZELVAR_BUILD_TESTS=OFF -DZELVAR_BUILD_BENCH=OFF >/dev/null
cmake --build build-package --parallel "$(nproc)"
(cd build-package && cpack -G DEB >/dev/null)
ls "$PWD"/build-package/zelvar_*.deb
