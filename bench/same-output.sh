#!/usr/bin/env bash
# Checks that two builds of the simulator play the same games: runs a set of sampled and
# exact runs with both and compares their reports, leaving out the time fields.
# Usage: bench/same-output.sh OLD_ZELVAR_SIM NEW_ZELVAR_SIM [TURNS]
# e.g. build the base commit into build-base/ and compare it with build/:
#   bench/same-output.sh build-base/tools/sim/zelvar-sim build/tools/sim/zelvar-sim
set -euo pipefail

if [ $# -lt 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; then
  echo "usage: $0 OLD_ZELVAR_SIM NEW_ZELVAR_SIM [TURNS]" >&2
  exit 2
fi
old=$1
new=$2
turns=${3:-200000}

runs=()
for players in 2 4 11; do
  for jail in roll pay card; do
    for seed in 1 7 9007199254740993; do  # the last one is past 2^53: seeded from all 64 bits
      runs+=("--players $players --turns $turns --games 3 --seed $seed --jail $jail")
    done
    runs+=("--players $players --exact --jail $jail")
  done
done

# The report's time fields are the only ones allowed to differ.
untimed() { "$@" --quiet --jobs 1 | grep -Ev '^ *"(seconds|turns_per_second)":'; }

failed=0
for run in "${runs[@]}"; do
  # shellcheck disable=SC2086  # the run's options are meant to split into words
  if ! diff <(untimed "$old" $run) <(untimed "$new" $run) >/dev/null; then
    echo "DIFFERENT: zelvar-sim $run"
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "same output for ${#runs[@]} runs"
