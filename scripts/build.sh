#!/usr/bin/env bash
# Configures and builds everything in ./build (Release). With --engine-only it builds the
# engine side alone (model, log, engine, simulator, benchmark and their tests), without Qt,
# in ./build-engine.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
options=()
if [ "${1:-}" = "--engine-only" ]; then
  dir=build-engine
  options=(-DZELVAR_BUILD_UI=OFF)
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
