#!/usr/bin/env bash
# The program's command line and start, as a user meets them in a terminal: --version,
# --help (also to a full disk), an argument it does not take, a saved game named to open, no display, a display with no
# server behind it or that Qt could not use, stop signals (SIGHUP too) from the first instant
# and two at once, and nohup. Runs on Qt's offscreen platform where a screen is needed, so no
# X server is.
#
#   tests/ui/CommandLineChecks.sh PROGRAM CHECK
#
# Exits 0 when the check holds, 1 when it fails.
set -uo pipefail

program=$(readlink -f "$1")
check=$2
here=$(dirname "$(readlink -f "$0")")

work=$(mktemp -d /tmp/zelvar-cmdline.XXXXXX)
game=
cleanup() {
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($check): $*" >&2
  for f in "$work"/out.txt "$work"/err.txt; do
    [ -f "$f" ] && { echo "--- $f" >&2; head -c 2000 "$f" >&2; }
  done
  exit 1
}

# A copy of the program in a folder of its own, as a build (the marker beside it), so its
# log is written there; nothing of the caller's environment reaches it. A build made only to
# be installed (the packages') has no marker: its log goes to the data folder.
mkdir -p "$work/bin" "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/bin/zelvar"
copy="$work/bin/zelvar"
log="$work/data/Zelvar/ZELV-LOG.TXT"
if [ -f "$(dirname "$program")/zelvar-build-tree.txt" ]; then
  cp "$(dirname "$program")/zelvar-build-tree.txt" "$work/bin/"
  log="$work/bin/ZELV-LOG.TXT"
fi
# A background job of a script starts with SIGINT ignored; the program gets it as from a terminal.
run=(env -i --default-signal=INT PATH="$PATH" HOME="$work" XDG_DATA_HOME="$work/data"
  XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 ZELVAR_PACE=0)

# $1: expected status; the rest: the command. Output in out.txt and err.txt.
expect_status() {
  local want=$1 status
  shift
  timeout 20 "$@" >"$work/out.txt" 2>"$work/err.txt"
  status=$?
  [ "$status" -eq "$want" ] || fail "\"$*\" ended with status $status, not $want"
}

# Starts the program on the offscreen platform in the background (its id in $game) and waits
# until its log has its opening lines.
start_game() {
  rm -f "$log"
  "${run[@]}" QT_QPA_PLATFORM=offscreen "$@" "$copy" >"$work/out.txt" 2>"$work/err.txt" &
  game=$!
  for _ in $(seq 100); do
    [ "$(tr -d '\r' <"$log" 2>/dev/null | wc -l)" -ge 3 ] && return 0
    kill -0 "$game" 2>/dev/null || fail "the program ended before its log was begun"
    sleep 0.1
  done
  fail "the program never began its log"
}

# The program ends by itself within five seconds; its status in $status.
expect_end() {
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "$1: the program still runs five seconds later"
  wait "$game"
  status=$?
  game=
}

# Whether the process has its own handler for the signal (its bit in /proc's SigCgt).
catches() {
  local mask number
  mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$1/status" 2>/dev/null) || return 1
  number=$(kill -l "$2")
  [ -n "$mask" ] && (((0x$mask >> (number - 1)) & 1))
}

# The log holds its opening lines and ends with the closing ones, every line whole.
expect_whole_log() {
  [ -f "$log" ] || fail "no log at $log"
  [ "$(tail -c 2 "$log" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "the log's last line is cut"
  local lines
  mapfile -t lines < <(tr -d '\r' <"$log")
  [ "${#lines[@]}" -eq 5 ] || fail "the log holds ${#lines[@]} lines, not 5"
  [[ "${lines[1]}" == "Starting Log at: "* && "${lines[3]}" == "Ending Log at: "* ]] ||
    fail "the log lacks its starting or ending line"
}

case $check in
version)
  # With no display, and with a display that no server answers: the version all the same,
  # and the copyright holder as debian/copyright names it.
  holder=$(sed -n 's/^Copyright: //p' "$here/../../debian/copyright" | sort -u)
  [ "$(wc -l <<<"$holder")" -eq 1 ] || fail "debian/copyright names the holder in more than one way: $holder"
  for display in "" ":7931"; do
    expect_status 0 "${run[@]}" DISPLAY="$display" "$copy" --version
    head -1 "$work/out.txt" | grep -qx 'zelvar (Zelvar) [0-9][0-9.]*' || fail "no version line"
    grep -qxF "Copyright (C) $holder." "$work/out.txt" || fail "the copyright line does not name $holder"
    [ ! -s "$work/err.txt" ] || fail "something on stderr"
  done
  ;;
manual)
  # The manual page names every option the help text does.
  page="$(dirname "$program")/../../data/zelvar.6"
  [ -f "$page" ] || fail "no manual page at $page"
  text=$(sed 's/\\-/-/g' "$page")
  expect_status 0 "${run[@]}" "$copy" --help
  options=$(grep -oE '(^|[][ ,|])(--?[a-z][a-z-]*|/[A-Za-z?]+)' "$work/out.txt" | tr -d '][ ,|' | sort -u)
  [ -n "$options" ] || fail "no option found in the help text"
  for option in $options; do
    grep -qF -- "$option" <<<"$text" || fail "the manual page does not name $option"
  done
  ;;
help)
  expect_status 0 "${run[@]}" "$copy" --help
  head -1 "$work/out.txt" | grep -q '^Usage: zelvar' || fail "no usage line"
  grep -q -- '--version' "$work/out.txt" || fail "the help does not name --version"
  # A help text that does not reach the disk is a failure, said on stderr.
  timeout 20 env -i PATH="$PATH" "$copy" --help >/dev/full 2>"$work/err.txt"
  status=$?
  [ "$status" -ne 0 ] || fail "--help to a full disk ended with status 0"
  grep -q 'No space left on device' "$work/err.txt" || fail "the full disk is not named"
  ;;
unknown-argument)
  # Refused with the usage on stderr and status 2, before any window or log: with a screen
  # (offscreen) and without one. /Debug is still taken.
  for platform in offscreen ""; do
    for argument in --frobnicate /debug -x extra; do
      rm -f "$log"
      expect_status 2 "${run[@]}" QT_QPA_PLATFORM="$platform" "$copy" "$argument"
      grep -q "^Usage: zelvar" "$work/err.txt" || fail "no usage on stderr for $argument"
      grep -qF "\"$argument\"" "$work/err.txt" || fail "$argument is not named"
      [ ! -s "$work/out.txt" ] || fail "something on stdout for $argument"
      [ ! -e "$log" ] || fail "a log was written for $argument"
    done
  done
  "${run[@]}" QT_QPA_PLATFORM=offscreen "$copy" /Debug >"$work/out.txt" 2>"$work/err.txt" &
  game=$!
  for _ in $(seq 100); do [ -s "$log" ] && break; sleep 0.1; done
  sleep 0.5
  kill -0 "$game" 2>/dev/null || fail "/Debug was not taken"
  kill -TERM "$game"
  wait "$game"
  status=$?
  game=
  [ "$status" -eq 0 ] || fail "/Debug: the program ended with status $status"
  ;;
no-display)
  # One line that names where the program is, not where it was built, and status 1.
  expect_status 1 "${run[@]}" "$copy"
  [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "not one line on stderr"
  grep -qF "xvfb-run -a $copy" "$work/err.txt" || fail "the message does not name $copy"
  ;;
dead-display)
  # A display no server answers: one line and status 1, no abort and no core dump.
  n=7931
  while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  expect_status 1 "${run[@]}" DISPLAY=":$n" "$copy"
  [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "not one line on stderr"
  grep -qF "DISPLAY=:$n" "$work/err.txt" || fail "the display is not named"
  ;;
early-signals)
  # SIGTERM or SIGHUP at any moment of the start: once the program holds the stop signals
  # (from the first line of main) it ends with status 0, and a log it opened is whole; the
  # later delays reach a game that is up and running. A signal that comes while the system
  # is still loading the program, before main, meets the default action: that is the only
  # time a status other than 0 is taken, and then no log may have been begun.
  before_main=0
  for signal in TERM HUP; do
    for delay in 0.05 0.1 0.15 0.2 0.3 0.4 0.6; do
      rm -f "$log"
      "${run[@]}" QT_QPA_PLATFORM=offscreen "$copy" >"$work/out.txt" 2>"$work/err.txt" &
      game=$!
      sleep "$delay"
      held=no
      catches "$game" "$signal" && held=yes
      kill -s "$signal" "$game"
      expect_end "SIG$signal after ${delay}s"
      if [ "$status" -eq 0 ]; then
        [ ! -e "$log" ] || expect_whole_log
      elif [ "$held" = yes ]; then
        fail "SIG$signal after ${delay}s: status $status, though the program held the stop signals"
      elif [ -e "$log" ]; then
        fail "SIG$signal after ${delay}s: status $status with a log begun"
      else
        before_main=$((before_main + 1))
      fi
    done
  done
  echo "signals that came before main: $before_main of 14"
  ;;
close-signals)
  # Closing a terminal sends two SIGHUPs at once, and a TERM may follow a HUP: a signal while
  # the first is being handled does not cut the log. A third ends the program at once.
  for pair in "TERM HUP" "HUP HUP" "INT TERM" "TERM TERM"; do
    for round in 1 2 3; do
      start_game
      for signal in $pair; do kill -s "$signal" "$game"; done
      expect_end "SIG${pair/ / then SIG}"
      [ "$status" -eq 0 ] || fail "SIG${pair/ / then SIG} (round $round): status $status"
      expect_whole_log
    done
  done
  start_game
  kill -TERM "$game"
  kill -HUP "$game"
  kill -TERM "$game"
  expect_end "three signals"
  [ "$status" -eq 0 ] || [ "$status" -eq 143 ] || fail "three signals: status $status"
  ;;
nohup)
  # Started with SIGHUP ignored (nohup), the program goes on when the terminal closes, and
  # still ends as it should on SIGTERM.
  start_game nohup
  kill -HUP "$game"
  sleep 1
  kill -0 "$game" 2>/dev/null || fail "the program ended on SIGHUP under nohup"
  kill -TERM "$game"
  expect_end "SIGTERM under nohup"
  [ "$status" -eq 0 ] || fail "SIGTERM under nohup: status $status"
  expect_whole_log
  ;;
open-file)
  # zelvar FILE opens the saved game once the window shows, also named from the folder it is
  # in, and keeps it for Continue; a file that is no saved game leaves the window empty, and
  # the program ends as usual. A name that is no file is refused before a window opens.
  saved="$here/data/three-players.zelvar"
  cp "$saved" "$work/game.zelvar"
  printf 'not a game\n' >"$work/bad.zelvar"
  for name in "$work/game.zelvar" game.zelvar bad.zelvar; do
    rm -f "$log" "$work/data/Zelvar/last-game.zelvar"
    (cd "$work" && exec "${run[@]}" QT_QPA_PLATFORM=offscreen "$copy" "$name" >"$work/out.txt" 2>"$work/err.txt") &
    game=$!
    opened=false
    for _ in $(seq 100); do
      grep -qF "Game opened from $work/game.zelvar" "$log" 2>/dev/null && { opened=true; break; }
      kill -0 "$game" 2>/dev/null || fail "$name: the program ended by itself"
      [ "$name" = bad.zelvar ] && [ "$(tr -d '\r' <"$log" 2>/dev/null | wc -l)" -ge 3 ] && { sleep 1; break; }
      sleep 0.1
    done
    kill -TERM "$game"
    expect_end "$name"
    [ "$status" -eq 0 ] || fail "$name: the program ended with status $status"
    if [ "$name" = bad.zelvar ]; then
      $opened && fail "a file that is no saved game was opened"
      grep -q "Game opened" "$log" && fail "the log says a bad file was opened"
      [ ! -e "$work/data/Zelvar/last-game.zelvar" ] || fail "a refused file left a game to continue"
    else
      $opened || fail "$name: the log never said the game was opened"
      cmp -s "$saved" "$work/data/Zelvar/last-game.zelvar" || fail "$name: the game kept for Continue is not the one opened"
    fi
    grep -q "^Ending Log at: " <(tr -d '\r' <"$log") || fail "$name: the log lacks its closing lines"
  done
  expect_status 2 "${run[@]}" QT_QPA_PLATFORM=offscreen "$copy" "$work/missing.zelvar"
  grep -qF "\"$work/missing" "$work/err.txt" || fail "a missing file is not named"
  ;;
no-runtime-folder)
  # Without XDG_RUNTIME_DIR (a login by su or ssh) nothing is said about it: the game does
  # not use that folder.
  kept=()
  for part in "${run[@]}"; do [[ $part == XDG_RUNTIME_DIR=* ]] || kept+=("$part"); done
  run=("${kept[@]}")
  start_game
  kill -TERM "$game"
  expect_end "SIGTERM"
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
  ! grep -q 'QStandardPaths' "$work/err.txt" || fail "Qt's note about the runtime folder is printed"
  ;;
display-settings)
  # Settings where Qt would find no display and abort with a core dump: one line that names
  # the setting, and status 1.
  n=7931
  while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  while IFS='|' read -r what settings arguments expected; do
    # shellcheck disable=SC2086
    timeout 20 "${run[@]}" $settings "$copy" $arguments >"$work/out.txt" 2>"$work/err.txt"
    status=$?
    [ "$status" -eq 1 ] || fail "$what: status $status, not 1"
    [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "$what: not one line on stderr"
    grep -qF "zelvar: $expected" "$work/err.txt" || fail "$what: the message does not say \"$expected\""
  done <<EOF
QT_QPA_PLATFORM=xcb without DISPLAY|QT_QPA_PLATFORM=xcb||no display found (DISPLAY and WAYLAND_DISPLAY are not set)
WAYLAND_DISPLAY=bogus without DISPLAY|WAYLAND_DISPLAY=bogus||no display found (
-platform xcb without DISPLAY||-platform xcb|no display found (DISPLAY and WAYLAND_DISPLAY are not set)
-display :dead|DISPLAY=:$n|-display :dead|-display :dead is not an X display name
-display with no server behind it||-display :$n|no X server answers at -display :$n
a platform Qt does not have|QT_QPA_PLATFORM=bogus||no display found (Qt has no platform "bogus" here)
EOF
  ;;
*)
  echo "unknown check: $check" >&2
  exit 2
  ;;
esac
echo "OK ($check)"
