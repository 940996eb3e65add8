#!/usr/bin/env bash
# A game as a blind player plays it, heard through Orca: the wizard, throws, a purchase, a
# card, payments, a computer player's turns, jail and out again, all by keys alone, each key
# pressed once Orca has said what the player waits for. Then what Orca said is checked, in
# order, against what the game must announce.
#
#   tests/ui/orca/OrcaGame.sh PROGRAM [SPOKEN_FILE]
#
# Runs its own X server and D-Bus session. Exits 77 (skipped) only where Orca cannot run:
# no X server (Xvfb), or, outside CI, no Orca, xdotool or D-Bus session tool; on CI (CI set)
# a missing tool is a failure, since scripts/install-deps.sh --test installs them all. With the seed below the first six turns of Ann
# hold everything the game must announce (found with the engine alone: bought on the first
# throw, a card on the second, Go passed, doubles, jail on the fourth, paid out on the fifth).
set -uo pipefail
program=$(realpath "${1:?usage: OrcaGame.sh PROGRAM [SPOKEN_FILE]}")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/zelvar-orca-game.XXXXXX")
spoken=${2:-$work/spoken.txt}

for tool in Xvfb /usr/bin/orca xdotool dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    if [ -n "${CI:-}" ] && [ "$tool" != Xvfb ]; then
      echo "FAIL: $tool is not installed on CI (scripts/install-deps.sh --test installs it)" >&2
      exit 1
    fi
    echo "SKIP: $tool is not installed, so Orca cannot run here (scripts/install-deps.sh --test installs it)" >&2
    exit 77
  fi
done

if [ -z "${ZELVAR_ORCA_INSIDE:-}" ]; then
  # An X server of our own, then a D-Bus session of our own, then this script again in them.
  # shellcheck source=../../../scripts/with-xvfb.sh
  . "$root/scripts/with-xvfb.sh"
  xvfb_start 1600x1200x24 || { echo "FAIL: no X server" >&2; exit 1; }
  ZELVAR_ORCA_INSIDE=1 dbus-run-session -- "$0" "$program" "$spoken"
  status=$?
  xvfb_stop
  exit $status
fi

orca_pid=
game_pid=
finish() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$orca_pid" ] && kill "$orca_pid" 2>/dev/null
  wait 2>/dev/null
}
trap finish EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- what Orca said:" >&2
  cut -d' ' -f2- "$spoken" >&2
  exit 1
}

orca_pid=$("$here/orca-listening.sh" "$spoken") || fail "Orca did not start"

# What Orca says, from the line after the last one heard; a wait is for words, not a time,
# with a generous limit so that a loaded machine is no failure.
heard_line=0
hear() {  # hear REGEX: waits until Orca says it, and remembers where
  local pattern=$1 found
  for _ in $(seq 1 1200); do
    found=$(tail -n +"$((heard_line + 1))" "$spoken" | grep -n -m1 -E -- "^[0-9.]+ say .*($pattern)" | cut -d: -f1)
    if [ -n "$found" ]; then
      heard_line=$((heard_line + found))
      return 0
    fi
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting to hear: $pattern"
    sleep 0.1
  done
  fail "Orca never said: $pattern"
}
key() { xdotool key --delay 80 "$@"; }

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ZELVAR_SEED=1127 ZELVAR_PACE=1 "$program" >"$work/game.out" 2>&1 &
game_pid=$!
window=
for _ in $(seq 1 300); do
  window=$(xdotool search --onlyvisible --name '^Zelvar v' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the main window never showed"
# No window manager here: the window is given the keyboard as a desktop would give it.
xdotool windowfocus --sync "$window"
hear 'Zelvar v[0-9.]+ frame'

# The wizard: Ann, human; Cpu, a computer player; Next, Finish.
key ctrl+n
hear 'New Game Setup Wizard dialog'
hear 'Name: text'
xdotool type --delay 80 Ann
key Return
hear 'Ann added, 1 player'
xdotool type --delay 80 Cpu
key Tab
hear 'Type: Human combo box'
key Down
hear 'Computer'
key Return
hear 'Cpu added, 2 players'
key alt+n
hear 'Finish push button'
key Return
hear 'Ready'
hear "Ann's turn"
hear 'Roll Dice push button'

# Ann's turns: Enter rolls, and whatever opens is answered as a player would, until the
# dice are Ann's again.
# "Ann's turn" and "Ann throws again" are said once the game waits for the throw.
for turn in 1 2 3 4 5 6 7 8; do
  key Return
  while :; do
    hear "Ann's turn|Ann throws again|Property Options dialog Available|In Jail|Income Tax dialog|Todo"
    line=$(sed -n "${heard_line}p" "$spoken")
    case $line in
      *"Property Options dialog Available"*)
        hear 'Price \$'
        key Tab
        hear 'Buy push button'
        key Return
        hear 'Done push button'
        key Return ;;
      *"In Jail"*)
        hear 'Pay \$50 push button'
        key Return ;;
      *"Income Tax dialog"*)
        hear 'Pay \$200 push button'
        key Return ;;
      *Todo*)
        key Return ;;
      *) break ;;
    esac
  done
done
kill "$game_pid" 2>/dev/null

# What was heard, in order: each announcement whole, once where it happened once.
said=$(cut -d' ' -f3- "$spoken" | grep -n .)
in_order() {  # in_order REGEX...: each heard after the one before
  local at=0 pattern found
  for pattern in "$@"; do
    found=$(echo "$said" | awk -F: -v at="$at" '$1 > at' | grep -m1 -E -- "^[0-9]+:.*($pattern)" | cut -d: -f1)
    [ -n "$found" ] || fail "not heard in order: $pattern (after line $at)"
    at=$found
  done
}
once() {  # once REGEX: heard exactly once
  local count
  count=$(echo "$said" | grep -c -E -- "$1")
  [ "$count" -eq 1 ] || fail "heard $count times, not once: $1"
}

# Ann's first turn: the throw, the square, the offer with its price, the purchase; then the
# computer player's whole turn, and the dice back with Ann.
in_order "notification Ann's turn" 'notification Ann threw [1-6] and [1-6]\.' \
  'notification Ann reached [A-Z]' 'Property Options dialog' 'Price \$[0-9]+' \
  'notification - \$[0-9]+\.' "notification Cpu's turn" 'notification Cpu threw [1-6] and [1-6]' \
  'notification Cpu reached' "notification Ann's turn"
# A card, Go, doubles, jail and out of it, each as it happened.
in_order 'notification (Chance|Community Chest): ' 'notification Ann goes to jail' \
  'notification - \$50\.' 'notification Ann leaves jail'
in_order 'notification \$200 for passing GO' 
in_order 'notification Doubles\.' 'notification Ann throws again'
once 'notification Ann goes to jail'
once 'notification Ann leaves jail'
# A burst is whole: every throw of Cpu's turns was heard with its square.
throws=$(echo "$said" | grep -c -E 'notification Cpu threw')
reached=$(echo "$said" | grep -c -E 'notification Cpu reached')
[ "$throws" -ge 1 ] && [ "$reached" -ge "$throws" ] || fail "Cpu's turns: $throws throws heard, $reached squares"
echo "PASS: Orca said every announcement, in order ($(echo "$said" | wc -l) lines)"
