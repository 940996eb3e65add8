#!/usr/bin/env bash
# Installs what the game needs, builds the game, its sound module and its icons, and starts
# it (extra arguments go to the game). The tests and their packages are scripts/test.sh's.
# Then `cmake --install build --prefix ~/.local` installs the game whole.
set -euo pipefail
cd "$(dirname "$0")/.."
# A tree for the game alone, and what it builds: what `cmake --install build` installs of it.
game_options="-DCMAKE_BUILD_TYPE=Release -DZELVAR_BUILD_TESTS=OFF -DZELVAR_BUILD_BENCH=OFF -DZELVAR_BUILD_TOOLS=OFF"
game_targets="zelvar zelvar-sound zelvar_icon_files"
scripts/install-deps.sh
options=()
# A first build configures for the game alone; a build folder that scripts/test.sh has
# configured keeps its tests.
if [ ! -f build/CMakeCache.txt ]; then
  read -r -a options <<<"$game_options"
fi
cmake -S . -B build -G Ninja "${options[@]}" >/dev/null
read -r -a targets <<<"$game_targets"
cmake --build build --parallel "$(nproc)" --target "${targets[@]}"
if [ ! -x build/src/ui/zelvar ]; then
  echo "scripts/run.sh: the build made no game (build/src/ui/zelvar is missing); see the messages above" >&2
  exit 1
fi
exec build/src/ui/zelvar "$@"
