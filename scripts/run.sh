#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game (extra arguments go to the game).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ -x build/src/ui/zelvar ]; then
  exec build/src/ui/zelvar "$@"
fi
exec build/tools/sim/zelvar-sim --players 4 --turns 100000 "$@"
