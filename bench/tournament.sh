#!/usr/bin/env bash
# Times a tournament of the simulator: 10,000 games of four players to a winner
# (hard,easy,easy,easy) on two threads, RUNS times, and prints the median of the report's
# seconds with the turns played and the load average before and after, as the machine may
# be shared.
# Usage: bench/tournament.sh [BUILD] [RUNS]   (BUILD defaults to build, RUNS to 5)
set -euo pipefail
build=${1:-build}
runs=${2:-5}
sim=$build/tools/sim/zelvar-sim
if [ ! -x "$sim" ]; then
  echo "usage: $0 [BUILD] [RUNS]: no $sim" >&2
  exit 2
fi
load() { cut -d' ' -f1-3 /proc/loadavg; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
before=$(load)
for ((k = 1; k <= runs; k++)); do
  "$sim" --rules winner --players hard,easy,easy,easy --games 10000 --jobs 2 --quiet >"$tmp/report.json"
  awk -F: '/"seconds"/ { gsub(/[ ,]/, "", $2); print $2 }' "$tmp/report.json" >>"$tmp/seconds"
done
turns=$(awk -F: '/"turns_played"/ { gsub(/[ ,]/, "", $2); print $2 }' "$tmp/report.json")
finished=$(awk -F: '/"games_finished"/ { gsub(/[ ,]/, "", $2); print $2 }' "$tmp/report.json")
seconds=$(median <"$tmp/seconds")
echo "10000 games of hard,easy,easy,easy on 2 jobs: median $seconds s of $runs runs;" \
  "$finished finished, $turns turns ($(awk -v t="$turns" -v s="$seconds" 'BEGIN { printf "%.1f", t / s / 1e6 }') million a second);" \
  "load average $before before, $(load) after"
