#!/usr/bin/env bash
# The monkey (tests/monkey) for as many actions as asked: runs of 10,000 actions on the
# seeds from --seed on, several at a time (the monkey plays the even seeds in debug mode). It uses the
# sanitized build (built here if needed), so a memory fault or undefined behaviour fails
# the run too; --plain uses the ordinary build instead.
#
#   scripts/monkey.sh [--actions N] [--seed S] [--jobs J] [--plain]
#
# Each failed run prints the command that replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
actions=20000
seed=1
jobs=$(nproc)
plain=
while [ $# -gt 0 ]; do
  case $1 in
  --actions) actions=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
  --seed) seed=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
  --jobs) jobs=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
  --plain) plain=1; shift ;;
  *) echo "usage: scripts/monkey.sh [--actions N] [--seed S] [--jobs J] [--plain]" >&2; exit 2 ;;
  esac
done
# Whole numbers of at most nine digits, so that the sums below cannot overflow.
if ! [[ $actions =~ ^[0-9]{1,9}$ && $seed =~ ^[0-9]{1,9}$ && $jobs =~ ^[0-9]{1,3}$ ]] ||
  [ "$actions" -lt 1 ] || [ "$jobs" -lt 1 ]; then
  echo "scripts/monkey.sh: --actions (1 to 999999999), --seed (0 to 999999999) and --jobs (1 to 999) take whole numbers" >&2
  exit 2
fi
actions=$((10#$actions)) seed=$((10#$seed)) jobs=$((10#$jobs))  # "010" is ten

scripts/install-deps.sh --test
if [ -n "$plain" ]; then
  scripts/build.sh >/dev/null
  monkey=build/tests/monkey/zelvar-monkey
else
  scripts/build.sh --sanitize >/dev/null
  monkey=build-asan/tests/monkey/zelvar-monkey
fi

per_run=10000
runs=$(((actions + per_run - 1) / per_run))
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# One run; on a failure its report and the command that replays it.
run() {
  local s=$1 n=$2
  if QT_QPA_PLATFORM=offscreen ZELVAR_PACE=0 "$monkey" --seed "$s" --actions "$n" >"$logs/$s" 2>&1; then
    tail -1 "$logs/$s"
  else
    grep -v '^QStandardPaths' "$logs/$s" | tail -60
    echo "replay: QT_QPA_PLATFORM=offscreen ZELVAR_PACE=0 $monkey --seed $s --actions $n"
    return 1
  fi
}

started=$(date +%s)
failed=
running=0
for ((k = 0; k < runs; k++)); do
  n=$per_run
  if [ $((k + 1)) -eq "$runs" ]; then
    n=$((actions - k * per_run))
  fi
  s=$((seed + k))
  run "$s" "$n" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
echo "scripts/monkey.sh: $actions actions in $runs runs from seed $seed, $(($(date +%s) - started)) s"
if [ -n "$failed" ]; then
  echo "scripts/monkey.sh: FAILED" >&2
  exit 1
fi
