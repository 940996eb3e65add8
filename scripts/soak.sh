#!/usr/bin/env bash
# The soak: zelvar-sim plays one long game for each of 2, 4 and 11 players with each answer
# to the jail question (roll, pay, card), ten million turns each unless asked otherwise. The
# simulator checks the money after every turn and the owners, statuses and tokens as it
# goes, and exits 1 when one of them breaks; this script prints a table of the runs and
# fails when any run does.
#
#   scripts/soak.sh [--turns N] [--seed S]
set -euo pipefail
cd "$(dirname "$0")/.."
turns=10000000
seed=7
while [ $# -gt 0 ]; do
  case $1 in
  --turns) turns=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
  --seed) seed=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
  *) echo "usage: scripts/soak.sh [--turns N] [--seed S]" >&2; exit 2 ;;
  esac
done
if ! [[ $turns =~ ^[0-9]+$ && $seed =~ ^[0-9]+$ ]]; then
  echo "scripts/soak.sh: --turns and --seed take whole numbers" >&2
  exit 2
fi

scripts/install-deps.sh --test
scripts/build.sh --engine-only >/dev/null
sim=build-engine/tools/sim/zelvar-sim

# A top-level field of the simulator's JSON (two spaces in).
field() { sed -n "s/^  \"$1\": \\([^,]*\\),\\?\$/\\1/p" "$2"; }

out=$(mktemp)
trap 'rm -f "$out" "$out.err"' EXIT
failed=
echo "| players | jail | turns | seconds | turns a second | kept back by the cash limit | result |"
echo "|---|---|---|---|---|---|---|"
for players in 2 4 11; do
  for jail in roll pay card; do
    if "$sim" --players "$players" --turns "$turns" --seed "$seed" --jail "$jail" --jobs 1 --quiet \
      >"$out" 2>"$out.err"; then
      printf '| %s | %s | %s | %.2f | %.1f million | %s | ok |\n' "$players" "$jail" "$(field turns "$out")" \
        "$(field seconds "$out")" "$(field turns_per_second "$out")e-6" "$(field money_kept_back "$out")"
    else
      echo "| $players | $jail | | | | | FAILED: $(tr '\n' ' ' <"$out.err") |"
      failed=1
    fi
    rm -f "$out.err"
  done
done
if [ -n "$failed" ]; then
  echo "scripts/soak.sh: FAILED" >&2
  exit 1
fi
