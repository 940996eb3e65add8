#!/usr/bin/env bash
# Builds the game (Release) and runs every benchmark of bench/, each a ratio measured in one
# run, then prints their table (the README's Performance table). The window benchmarks run on
# an Xvfb of their own. Usage: bench/run-all.sh [--runs N]  (start-up runs of each program,
# default 21)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=21
if [ "${1:-}" = "--runs" ] && [ -n "${2:-}" ]; then
  runs=$2
fi
scripts/install-deps.sh --test
scripts/build.sh >/dev/null
bench=build/bench

display=""
for n in $(seq 71 99); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display=":$n"
    break
  fi
done
if [ -z "$display" ]; then
  echo "run-all.sh: no free X display number from :71 to :99" >&2
  exit 1
fi
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
export DISPLAY="$display" XDG_RUNTIME_DIR="$runtime"

rows=()
rows+=("$("$bench/zelvar-startup-bench" --runs "$runs" build/src/ui/zelvar "$bench/zelvar-empty-window" 2>/dev/null)")
rows+=("$("$bench/zelvar-window-bench" walk 2>/dev/null)")
rows+=("$("$bench/zelvar-window-bench" repaint 2>/dev/null)")
# The engine against the bare loop: items a second of each, from Google Benchmark's JSON.
rows+=("$("$bench/zelvar-bench" --benchmark_format=json 2>/dev/null | awk '
  /"name":/ { name = $2; gsub(/[",]/, "", name) }
  /"items_per_second":/ { rate = $2; gsub(/,/, "", rate); per[name] = rate }
  END {
    e = per["BM_EngineTurns"]; b = per["BM_BareLoop"]
    printf "| Engine turns a second (four computer players) against the bare dice loop | %.1f million | %.1f million | %.3f | — |\n", e / 1e6, b / 1e6, e / b
  }')")

echo "| Benchmark | Zelvar | Reference | Ratio | Aim |"
echo "|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
