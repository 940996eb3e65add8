#!/usr/bin/env bash
# Installs what the game needs, builds the game and its sound module, and starts it (extra
# arguments go to the game). The tests and their packages are scripts/test.sh's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
options=()
# A first build configures for the game alone; a build folder that scripts/test.sh has
# configured keeps its tests.
if [ ! -f build/CMakeCache.txt ]; then
  options=(-DCMAKE_BUILD_TYPE=Release -DZELVAR_BUILD_TESTS=OFF -DZELVAR_BUILD_BENCH=OFF
           -DZELVAR_BUILD_TOOLS=OFF)
fi
cmake -S . -B build -G Ninja "${options[@]}" >/dev/null
cmake --build build --parallel "$(nproc)" --target zelvar zelvar-sound
if [ ! -x build/src/ui/zelvar ]; then
  echo "scripts/run.sh: the build made no game (build/src/ui/zelvar is missing); see the messages above" >&2
  exit 1
fi
exec build/src/ui/zelvar "$@"
