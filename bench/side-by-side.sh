#!/usr/bin/env bash
# Measures two builds of the engine side by side: runs their benchmarks and simulators in
# turn, many times, and prints the median of each figure with the load average. Taken in
# turn, both builds meet the same load; the medians leave out the runs that another
# program's burst spoiled.
# Usage: bench/side-by-side.sh OLD_BUILD NEW_BUILD [RUNS]
#   a build is a folder with bench/zelvar-bench and tools/sim/zelvar-sim (scripts/build.sh
#   --engine-only makes one in build-engine/); RUNS defaults to 31
set -euo pipefail

if [ $# -lt 2 ] || [ ! -x "$1/bench/zelvar-bench" ] || [ ! -x "$2/bench/zelvar-bench" ]; then
  echo "usage: $0 OLD_BUILD NEW_BUILD [RUNS]" >&2
  exit 2
fi
old=$1
new=$2
runs=${3:-31}

# One run of the engine benchmark: the engine's turns a second, the bare loop's, and their ratio.
engine() {
  "$1/bench/zelvar-bench" --benchmark_format=json --benchmark_min_time=0.3 --benchmark_filter='EngineTurns|BareLoop' 2>/dev/null | awk '
    /"name":/ { name = $2; gsub(/[",]/, "", name) }
    /"items_per_second":/ { rate = $2; gsub(/,/, "", rate); per[name] = rate }
    END { printf "%.0f %.0f %.5f\n", per["BM_EngineTurns"], per["BM_BareLoop"], per["BM_EngineTurns"] / per["BM_BareLoop"] }'
}
# One run of the simulator on one core: its turns a second.
sim() {
  "$1/tools/sim/zelvar-sim" --players 4 --turns 2000000 --games 2 --seed 1 --jobs 1 --quiet 2>/dev/null |
    awk -F: '/"turns_per_second"/ { gsub(/[ ,]/, "", $2); print $2 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
loads=()
for ((k = 1; k <= runs; k++)); do
  # Which build goes first changes from run to run.
  if ((k % 2)); then order=(old new); else order=(new old); fi
  for which in "${order[@]}"; do
    dir=$old
    [ "$which" = new ] && dir=$new
    engine "$dir" >>"$tmp/$which.engine"
    # The simulator's rate, and its rate against the bare loop just measured, which the
    # machine's load moves alike.
    rate=$(sim "$dir")
    echo "$rate $(echo "$rate / $(tail -1 "$tmp/$which.engine" | cut -d' ' -f2)" | bc -l)" >>"$tmp/$which.sim"
  done
  loads+=("$(cut -d' ' -f1 /proc/loadavg)")
done

printf '%s\n' "${loads[@]}" | median >"$tmp/load"
echo "runs: $runs of each build, taken in turn; load average: median $(cat "$tmp/load"), from $(printf '%s\n' "${loads[@]}" | sort -g | head -1) to $(printf '%s\n' "${loads[@]}" | sort -g | tail -1)"
echo "| build | engine turns a second | bare loop | ratio | simulator turns a second | simulator against the bare loop |"
echo "|---|---|---|---|---|---|"
for which in old new; do
  e=$(cut -d' ' -f1 "$tmp/$which.engine" | median)
  b=$(cut -d' ' -f2 "$tmp/$which.engine" | median)
  r=$(cut -d' ' -f3 "$tmp/$which.engine" | median)
  s=$(cut -d' ' -f1 "$tmp/$which.sim" | median)
  sr=$(cut -d' ' -f2 "$tmp/$which.sim" | median)
  printf '| %s | %.2f million | %.2f million | %.4f | %.2f million | %.4f |\n' "$which" "$(echo "$e / 1000000" | bc -l)" \
    "$(echo "$b / 1000000" | bc -l)" "$r" "$(echo "$s / 1000000" | bc -l)" "$sr"
done
