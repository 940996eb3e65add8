#!/usr/bin/env bash
# Counts the instructions one simulator turn takes in each of two builds, under callgrind.
# Unlike a timing, the count does not move with the machine's load: it is the witness to
# read beside bench/side-by-side.sh when other builds share the cores. The program's
# start-up and the report are left out by taking the difference of a long run and a
# one-turn run of the same seed.
# Usage: bench/turn-instructions.sh OLD_BUILD NEW_BUILD [TURNS]
#   a build is a folder with tools/sim/zelvar-sim; TURNS defaults to 200000. Needs valgrind.
set -euo pipefail

if [ $# -lt 2 ] || [ ! -x "$1/tools/sim/zelvar-sim" ] || [ ! -x "$2/tools/sim/zelvar-sim" ]; then
  echo "usage: $0 OLD_BUILD NEW_BUILD [TURNS]" >&2
  exit 2
fi
if ! command -v valgrind >/dev/null; then
  echo "$0: valgrind is not installed (apt-get install valgrind)" >&2
  exit 2
fi
turns=${3:-200000}
case $turns in
'' | *[!0-9]* | 0*)
  echo "$0: TURNS must be a whole number from 1, not \"$turns\"" >&2
  exit 2
  ;;
esac

# The instructions of one run of four players.
count() {
  local report
  if ! report=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1/tools/sim/zelvar-sim" --players 4 \
    --turns "$2" --games 1 --seed 1 --jobs 1 --quiet 2>&1 >/dev/null); then
    echo "$0: $1/tools/sim/zelvar-sim failed under callgrind:" >&2
    echo "$report" | tail -5 >&2
    exit 1
  fi
  echo "$report" | awk '/Collected :/ { print $NF }'
}

echo "| build | instructions a turn ($turns turns, four players) |"
echo "|---|---|"
for which in old new; do
  dir=$1
  [ "$which" = new ] && dir=$2
  one=$(count "$dir" 1)
  many=$(count "$dir" $((turns + 1)))
  printf '| %s | %.1f |\n' "$which" "$(echo "($many - $one) / $turns" | bc -l)"
done
