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

. scripts/with-xvfb.sh
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'xvfb_stop; rm -rf "$runtime"' EXIT
xvfb_start 1600x1000x24 || exit 1
export XDG_RUNTIME_DIR="$runtime"

rows=()
rows+=("$("$bench/zelvar-startup-bench" --runs "$runs" build/src/ui/zelvar "$bench/zelvar-empty-window" 2>/dev/null)")
rows+=("$("$bench/zelvar-window-bench" walk 2>/dev/null)")
rows+=("$("$bench/zelvar-window-bench" repaint 2>/dev/null)")
rows+=("$("$bench/zelvar-window-bench" files 2>/dev/null)")
# The engine against the bare loop: items a second of each, from Google Benchmark's JSON.
rows+=("$("$bench/zelvar-bench" --benchmark_format=json 2>/dev/null | awk '
  /"name":/ { name = $2; gsub(/[",]/, "", name) }
  /"items_per_second":/ { rate = $2; gsub(/,/, "", rate); per[name] = rate }
  END {
    e = per["BM_EngineTurns"]; b = per["BM_BareLoop"]
    printf "| Engine turns a second (four computer players) against the bare dice loop | %.1f million | %.1f million | %.3f | — |\n", e / 1e6, b / 1e6, e / b
  }')")
# The saved game: save and open of an eleven-player game, each with its checks, against the
# 50 ms they may take.
rows+=("$("$bench/zelvar-saved-game-bench" --benchmark_format=json 2>/dev/null | awk '
  /"name":/ { name = $2; gsub(/[",]/, "", name) }
  /"real_time":/ { t = $2; gsub(/,/, "", t); ms[name] = t }
  END {
    s = ms["BM_SaveElevenPlayers"]; o = ms["BM_OpenElevenPlayers"]
    printf "| Save, and open, of an eleven-player game with every check | %.2f ms, %.2f ms | 50 ms | %.3f, %.3f | below 1 |\n", s, o, s / 50, o / 50
  }')")

echo "| Benchmark | Zelvar | Reference | Ratio | Aim |"
echo "|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
