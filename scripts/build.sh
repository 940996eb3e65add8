#!/usr/bin/env bash
# Configures and builds everything in ./build (Release). With --engine-only it builds the
# engine side alone (model, log, engine, simulator, benchmark and their tests), without Qt,
# in ./build-engine. With --sanitize it builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer in ./build-asan.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
# Everything, also in a folder that scripts/run.sh configured for the game alone.
options=(-DCMAKE_BUILD_TYPE=Release -DZELVAR_BUILD_TESTS=ON -DZELVAR_BUILD_BENCH=ON -DZELVAR_BUILD_TOOLS=ON)
if [ "${1:-}" = "--engine-only" ]; then
  dir=build-engine
  options+=(-DZELVAR_BUILD_UI=OFF)
elif [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  # -O1 with line tables only: reports still name the file and line, and the build takes
  # much less time than at -O2 with full debug information.
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1"
    -DZELVAR_SANITIZE=ON -DZELVAR_BUILD_BENCH=OFF)
fi
cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
