#!/usr/bin/env bash
# The real program under a virtual X server of its own, driven with xdotool as a player
# would: stop signals while a card walks, mid-walk and while the start-up box is open, a
# kill, logs that cannot be written or whose name is taken, a full disk, the X server going
# away, stopped or without the screen asked for, no sound device, a sound module others may
# change, and a copy installed with cmake --install.
#
#   tests/ui/ProgramChecks.sh PROGRAM CHECK [HELPER]
#
# (HELPER: for silent-sound-server, the program that plays a sound server that never answers.)
#
# Exits 0 when the check holds, 1 when it fails, 77 (skipped) when Xvfb or xdotool is
# missing or the check needs something this machine does not have; the reason is printed.
set -uo pipefail

program=$(readlink -f "$1")
check=$2
skip=77
here=$(dirname "$(readlink -f "$0")")

# The program sees what each check sets and nothing of the caller's environment: a caller's
# QT_QPA_PLATFORM=offscreen would keep its windows off our X server, and a seed, a pace, a
# scale, a locale or a logging rule of the caller's would change what it does and prints.
# The sanitizers' options pass, as a way to look into a failure.
for name in $(compgen -e); do
  case $name in
  PATH | HOME | ZELVAR_CHECK_SHOT | ASAN_OPTIONS | UBSAN_OPTIONS | LSAN_OPTIONS) ;;
  *) unset "$name" 2>/dev/null ;;
  esac
done
export LC_ALL=C.UTF-8
# A display of our own for each check (xvfb_start below): the server picks a free number.
. "$here/../../scripts/with-xvfb.sh"
# The main window's caption carries the version of the source tree.
main_title="Zelvar v$("$here/../../scripts/version.sh")"

fail() {
  echo "FAIL ($check): $*" >&2
  if [ -n "${ZELVAR_CHECK_SHOT:-}" ] && command -v import >/dev/null; then
    import -window root "$ZELVAR_CHECK_SHOT" 2>/dev/null
  fi
  for f in "$work"/err.txt "$log"; do
    if [ -f "$f" ]; then
      echo "--- $f" >&2
      tr -d '\r' <"$f" | tail -20 >&2
    fi
  done
  exit 1
}

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP ($check): $tool is not installed (scripts/install-deps.sh --test installs it)"
    exit $skip
  fi
done

work=$(mktemp -d /tmp/zelvar-check.XXXXXX)
chmod 755 "$work"
log="$work/bin/ZELV-LOG.TXT"
game=
cleanup() {
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null
  xvfb_stop
  wait 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

xvfb_start 1600x1000x24 || { echo "SKIP ($check): Xvfb did not start"; exit $skip; }

# The program in a folder of its own, so its log lands there: with the build's marker beside
# it, it keeps its log in its own folder as a program run from the build does.
mkdir -p "$work/bin" "$work/data"
cp "$program" "$work/bin/zelvar"
cp "$(dirname "$program")/zelvar-build-tree.txt" "$work/bin/"
export XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# A background job of a script starts with SIGINT ignored, which the program keeps: it gets
# SIGINT here as from a terminal.
start() {
  (cd "$work" && exec env --default-signal=INT "$work/bin/zelvar" "$@" >"$work/out.txt" 2>"$work/err.txt") &
  game=$!
  window "$main_title" >/dev/null || fail "the main window never showed"
}

# The id of the visible window with this exact title; waits up to 10 seconds for it.
window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$game" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The keyboard to this window, as a player who clicks into it (there is no window manager).
focus() {
  timeout 3 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null
}

# Keys to the window with this title.
keys() {
  local title=$1 id
  shift
  id=$(window "$title") || fail "no window \"$title\""
  focus "$id"
  xdotool key --clearmodifiers --delay 30 "$@"
}

type_into() {
  local id
  id=$(window "$1") || fail "no window \"$1\""
  focus "$id"
  xdotool type --delay 30 "$2"
}

# Enter on the window in front: a box or dialog of the game when one is open (the property
# dialog buys first), else the main window, where Enter rolls.
press_on() {
  local id name front=
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    name=$(xdotool getwindowname "$id" 2>/dev/null)
    case $name in
    "$main_title" | Chance | "Community Chest" | "") ;;
    *) front=$id ;;
    esac
  done
  if [ -z "$front" ]; then
    front=$(window "$main_title") || return 1
  fi
  focus "$front"
  if [ "$(xdotool getwindowname "$front")" = "Property Options" ]; then
    xdotool key --clearmodifiers alt+b
  fi
  xdotool key --clearmodifiers Return
}

# File > New with two human players, Ann and Bob.
new_game() {
  keys "$main_title" ctrl+n
  type_into "New Game Setup Wizard" Ann
  keys "New Game Setup Wizard" Return
  type_into "New Game Setup Wizard" Bob
  keys "New Game Setup Wizard" Return
  sleep 0.3
  keys "New Game Setup Wizard" alt+n
  sleep 0.3
  keys "New Game Setup Wizard" alt+f
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^New Game Setup Wizard\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the wizard did not close"
}

# The program must end by itself within five seconds, with status 0.
expect_exit() {
  for _ in $(seq 50); do
    if ! kill -0 "$game" 2>/dev/null; then
      wait "$game"
      local status=$?
      game=
      [ "$status" -eq 0 ] || fail "the program ended with status $status"
      return 0
    fi
    sleep 0.1
  done
  local open
  open=$(xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null | tr '\n' '|')
  fail "the program still runs five seconds after the stop; open windows: $open"
}

# The program ends by itself within $1 seconds, else the check fails with $2; its status in
# $status.
await_end() {
  for _ in $(seq $(($1 * 10))); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "$2"
  wait "$game"
  status=$?
  game=
}

# The log in $1 holds the opening lines and ends with the closing ones, every line whole.
expect_whole_log() {
  local file=$1
  [ -f "$file" ] || fail "no log at $file"
  [ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "the log's last line is cut"
  local lines
  mapfile -t lines < <(tr -d '\r' <"$file")
  [ "${lines[0]}" = "+-+----------------------------------------------" ] || fail "no opening separator"
  [[ "${lines[1]}" == "Starting Log at: "* ]] || fail "no starting line"
  [[ "${lines[2]}" == "Randomize seed value is: "* ]] || fail "no seed line"
  if [ "${2:-closed}" = closed ]; then
    [[ "${lines[-2]}" == "Ending Log at: "* ]] || fail "no ending line"
    [ "${lines[-1]}" = "${lines[0]}" ] || fail "no closing separator"
  fi
}

# Nothing on stderr but Qt's own note (once) that there is no sound server, and the notes
# given as arguments.
expect_quiet_stderr() {
  local extra note
  extra=$(grep -v -e '^PulseAudioService: pa_context_connect() failed$' -e '^$' "$work/err.txt")
  for note in "$@"; do
    extra=$(grep -v -x -F -e "$note" <<<"$extra")
  done
  [ -z "$extra" ] || fail "unexpected output on stderr: $extra"
  [ "$(grep -c PulseAudio "$work/err.txt")" -le 1 ] || fail "the missing sound server is reported more than once"
}

# Stderr holds the note once and only once.
expect_one_note() {
  [ "$(grep -cF "$1" "$work/err.txt")" -eq 1 ] || fail "expected one note: $1"
}

# A new game, one roll with no pauses, and a stop.
one_roll_then_stop() {
  export ZELVAR_PACE=0
  start
  new_game
  keys "$main_title" Return
  sleep 1
  kill -TERM "$game"
  expect_exit
}

case $check in
card-walk-sigterm | card-walk-sigint)
  # The first roll of seed 62 draws "advance to the nearest railroad"; its dialog is open
  # when the signal comes. Nothing may open after it ("Todo: 2 times Rental").
  export ZELVAR_PACE=0 ZELVAR_SEED=62
  start
  new_game
  keys "$main_title" Return
  window "Property Options" >/dev/null || fail "the railroad's dialog never opened"
  window "Chance" >/dev/null || fail "the card window is not open"
  signal=${check##*-}
  kill -s "${signal^^}" "$game"
  expect_exit
  expect_whole_log "$log"
  expect_quiet_stderr
  ;;
walk-sigterm | walk-exit)
  # At the normal pace a walk of nine squares takes over three seconds: the stop comes
  # in the middle of it, by signal or by File > Exit.
  export ZELVAR_PACE=1 ZELVAR_SEED=100.5
  start
  new_game
  keys "$main_title" Return
  sleep 1
  if [ "$check" = walk-sigterm ]; then
    kill -TERM "$game"
  else
    keys "$main_title" alt+f e
  fi
  expect_exit
  expect_whole_log "$log"
  expect_quiet_stderr
  ;;
start-box-sigterm)
  # A bad seed and a bad pace are named on stderr and in a box; SIGTERM while the box is
  # open ends the program.
  export ZELVAR_SEED=tuesday ZELVAR_PACE=1e9
  start
  window "Zelvar" >/dev/null || fail "the box naming the bad values never opened"
  kill -TERM "$game"
  expect_exit
  expect_whole_log "$log"
  grep -q 'ZELVAR_SEED="tuesday" is not a number' "$work/err.txt" || fail "the bad seed was not named"
  grep -q 'ZELVAR_PACE="1e9" is not a number' "$work/err.txt" || fail "the bad pace was not named"
  ;;
sigkill-keeps-log)
  # A kill that gives the program no chance to close its log: every line written before
  # it is on the disk, and whole.
  export ZELVAR_PACE=1 ZELVAR_SEED=100.5
  start
  new_game
  keys "$main_title" Return
  sleep 1
  kill -KILL "$game"
  wait "$game" 2>/dev/null
  game=
  expect_whole_log "$log" open
  # Its three opening lines, and the rules line the first turn writes as it starts (under
  # a heavy load the kill may come before the turn does).
  lines=$(tr -d '\r' <"$log" | wc -l)
  [ "$lines" -eq 3 ] || { [ "$lines" -eq 4 ] && tr -d '\r' <"$log" | tail -n 1 | grep -qx 'New game, played without end: nobody goes bankrupt.'; } ||
    fail "the log should hold exactly its three opening lines and the first turn's rules line"
  ;;
log-name-is-a-folder)
  # The log's name in the program's folder is taken by a folder: the log goes to the
  # user's data folder, and one note says why.
  mkdir "$log"
  export ZELVAR_PACE=0
  start
  kill -TERM "$game"
  expect_exit
  expect_whole_log "$XDG_DATA_HOME/Zelvar/ZELV-LOG.TXT"
  expect_one_note "the log's name $log is taken by something else (it is a folder)"
  ;;
no-log-anywhere)
  # Neither the program's folder nor the data folder can take the log: one note on
  # stderr, and the game plays all the same.
  mkdir "$log"
  export XDG_DATA_HOME="$work/not-a-folder"
  touch "$XDG_DATA_HOME"
  one_roll_then_stop
  expect_one_note 'no log is written'
  ;;
log-is-a-link | log-is-a-pipe)
  # The log's name is taken by a link (to /dev/full) or a pipe nobody reads: it is left
  # alone and named once on stderr, the window comes up at once, and the log goes to the
  # user's data folder.
  if [ "$check" = log-is-a-link ]; then
    ln -s /dev/full "$log"
  else
    mkfifo "$log"
  fi
  export ZELVAR_PACE=0
  start
  kill -TERM "$game"
  expect_exit
  expect_whole_log "$XDG_DATA_HOME/Zelvar/ZELV-LOG.TXT"
  expect_one_note "the log's name $log is taken by something else"
  [ "$(stat -c %a "$XDG_DATA_HOME/Zelvar")" = 700 ] || fail "the data folder made for the log is not 0700"
  ;;
small-disk)
  # The program's folder is on a file system with no room left: the log goes to the data
  # folder, as for a folder it may not write, and the previous log stays as it was. Needs
  # the right to mount.
  mkdir -p "$work/small"
  size=$(($(stat -c %s "$work/bin/zelvar") + 65536))
  if ! mount -t tmpfs -o "size=$size" tmpfs "$work/small" 2>/dev/null; then
    echo "SKIP ($check): this machine does not let the test mount a small file system"
    exit $skip
  fi
  trap 'umount "$work/small" 2>/dev/null; cleanup' EXIT
  cp -p "$work/bin/zelvar" "$work/bin/zelvar-build-tree.txt" "$work/small/"
  printf 'the previous game\r\n' >"$work/small/ZELV-LOG.TXT"
  head -c $((2 * size)) /dev/zero >"$work/small/filler" 2>/dev/null
  (cd "$work" && ZELVAR_PACE=0 exec "$work/small/zelvar" >"$work/out.txt" 2>"$work/err.txt") &
  game=$!
  window "$main_title" >/dev/null || fail "the main window never showed"
  kill -TERM "$game"
  expect_exit
  [ "$(cat "$work/small/ZELV-LOG.TXT")" = $'the previous game\r' ] || fail "the previous log was not kept"
  expect_whole_log "$XDG_DATA_HOME/Zelvar/ZELV-LOG.TXT"
  expect_quiet_stderr
  ;;
x-server-goes)
  # The X server goes away under a running game: the log gets its closing lines before
  # the program ends.
  export ZELVAR_PACE=1 ZELVAR_SEED=100.5
  start
  new_game
  kill -KILL "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
  await_end 10 "the program still runs ten seconds after its X server went"
  [ "$status" -lt 128 ] || fail "the program was killed by signal $((status - 128))"
  expect_whole_log "$log"
  ;;
x-server-stopped)
  # The X server takes the connection and never answers (it is stopped): the program says
  # so after its wait, with status 1, instead of waiting for ever; a SIGTERM during the wait
  # ends it at once, with status 0.
  kill -STOP "$xvfb_pid"
  trap 'kill -CONT "$xvfb_pid" 2>/dev/null; cleanup' EXIT
  (cd "$work" && exec "$work/bin/zelvar" >"$work/out.txt" 2>"$work/err.txt") &
  game=$!
  await_end 20 "the program still waits twenty seconds after it started"
  [ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"
  [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "not one line on stderr"
  grep -qF "zelvar: the X server at DISPLAY=$DISPLAY took the connection but did not answer" "$work/err.txt" ||
    fail "the message does not name the X server that does not answer"
  (cd "$work" && exec "$work/bin/zelvar" >"$work/out.txt" 2>"$work/err.txt") &
  game=$!
  sleep 1
  kill -TERM "$game"
  expect_exit
  [ ! -e "$log" ] || fail "a log was begun before the display was there"
  ;;
x-screen-missing)
  # DISPLAY names a screen the server does not have: one line that says so, and status 1.
  (cd "$work" && DISPLAY="$DISPLAY.5" exec "$work/bin/zelvar" >"$work/out.txt" 2>"$work/err.txt")
  status=$?
  [ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"
  [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "not one line on stderr"
  grep -qF "zelvar: the X server at DISPLAY=$DISPLAY.5 has no screen 5; name one it has, such as $DISPLAY.0." \
    "$work/err.txt" || fail "the message does not name the missing screen"
  ;;
no-sound-device | silent-sound-server | foreign-sound-module)
  # Many transactions with no audio output: nothing hangs, nothing is printed for them.
  # The program runs from a folder inside its build, where it loads the module built beside
  # it. With a sound server that takes the connection and never answers (its client waits
  # half a minute), the game plays on and ends at once all the same. The copy in a folder of
  # its own finds a module where an installed one would (its ../lib/zelvar), in a folder
  # others may write: that one is never loaded, and one note says why.
  export ZELVAR_PACE=0 ZELVAR_SEED=4242.5
  notes=()
  if [ "$check" = silent-sound-server ]; then
    "$3" "$work/sound-server" &
    server=$!
    trap 'kill "$server" 2>/dev/null; rm -rf "$inbuild"; cleanup' EXIT
    for _ in $(seq 50); do [ -S "$work/sound-server" ] && break; sleep 0.1; done
    export PULSE_SERVER="unix:$work/sound-server"
  fi
  if [ "$check" != foreign-sound-module ]; then
    inbuild=$(mktemp -d "$(dirname "$program")/zelvar-check.XXXXXX")
    [ "$check" = silent-sound-server ] || trap 'rm -rf "$inbuild"; cleanup' EXIT
    cp "$work/bin/zelvar" "$work/bin/zelvar-build-tree.txt" "$inbuild/"
    log="$inbuild/ZELV-LOG.TXT"
    (cd "$work" && exec "$inbuild/zelvar" >"$work/out.txt" 2>"$work/err.txt") &
    game=$!
    window "$main_title" >/dev/null || fail "the main window never showed"
  else
    module=$(sed -n 's/^ *inline constexpr char kSoundModuleFromProgram\[\] = "\(.*\)";$/\1/p' \
      "$(dirname "$program")/../assets/generated/SoundModulePath.h")
    foreign=$(realpath -m "$work/bin/$module")
    mkdir -p "$(dirname "$foreign")"
    cp "$(dirname "$program")/../assets/libzelvar-sound.so" "$foreign"
    chmod 777 "$(dirname "$foreign")"
    notes=("zelvar: the sound module $foreign is not loaded: its folder is not owned by root or by this user, or others may change it; the game plays without sound.")
    start
  fi
  new_game
  # Enter rolls, buys (Alt+B, then Done), pays $200, pays the jail fine, closes each box.
  # (Fewer against the silent server: the stop comes while its client still waits.)
  presses=40
  [ "$check" = silent-sound-server ] && presses=10
  for _ in $(seq "$presses"); do
    press_on || fail "no window to press Enter on"
    sleep 0.05
  done
  kill -0 "$game" 2>/dev/null || fail "the program died"
  if [ "$check" != foreign-sound-module ]; then
    grep -q libzelvar-sound "/proc/$game/maps" || fail "the sound module was not loaded"
  else
    grep -q libzelvar-sound "/proc/$game/maps" && fail "the module in a folder others may write was loaded"
    expect_one_note "${notes[0]}"
  fi
  if [ -n "${ZELVAR_CHECK_SHOT:-}" ]; then
    import -window root "$ZELVAR_CHECK_SHOT" 2>/dev/null
  fi
  kill -TERM "$game"
  expect_exit
  expect_whole_log "$log"
  expect_quiet_stderr "${notes[@]}"
  ;;
installed-copy)
  # Installed from the build with cmake --install under a prefix of its own, as the README
  # shows for ~/.local: the menu entry, its icon and the manual page are there, the program
  # loads the sound module installed with it, and its log goes to the user's data folder.
  prefix="$work/prefix"
  cmake --install "$(dirname "$program")/../.." --prefix "$prefix" >"$work/install.txt" 2>&1 ||
    fail "cmake --install failed: $(tail -3 "$work/install.txt")"
  for file in share/applications/org.example.zelvar.desktop share/metainfo/org.example.zelvar.metainfo.xml \
    share/icons/hicolor/48x48/apps/zelvar.png share/icons/hicolor/scalable/apps/zelvar.svg share/man/man6/zelvar.6; do
    [ -s "$prefix/$file" ] || fail "cmake --install did not install $file"
  done
  installed=$(find "$prefix" -name zelvar -type f -perm -u+x | head -1)
  [ -n "$installed" ] || fail "no program installed"
  export ZELVAR_PACE=0
  (cd "$work" && exec "$installed" >"$work/out.txt" 2>"$work/err.txt") &
  game=$!
  window "$main_title" >/dev/null || fail "the main window never showed"
  new_game
  for _ in $(seq 50); do grep -q "$prefix/.*libzelvar-sound" "/proc/$game/maps" && break; sleep 0.1; done
  grep -q "$prefix/.*libzelvar-sound" "/proc/$game/maps" || fail "the sound module installed with it was not loaded"
  kill -TERM "$game"
  expect_exit
  expect_whole_log "$XDG_DATA_HOME/Zelvar/ZELV-LOG.TXT"
  [ ! -e "$(dirname "$installed")/ZELV-LOG.TXT" ] || fail "the installed program wrote its log beside itself"
  expect_quiet_stderr
  ;;
window-class)
  # The main window's class is the one the menu entry names (StartupWMClass): a desktop ties
  # the window to its entry and its icon by it.
  class=$(sed -n 's/^StartupWMClass=//p' "$here"/../../data/*.desktop)
  [ -n "$class" ] || fail "the menu entry names no StartupWMClass"
  export ZELVAR_PACE=0
  start
  main=$(window "$main_title")
  xdotool search --class "^$class\$" 2>/dev/null | grep -qx "$main" ||
    fail "the main window's class is not $class"
  kill -TERM "$game"
  expect_exit
  ;;
read-only-as-user)
  # As a user who is not root (nobody), with the program's folder read-only: the log goes
  # to the user's data folder; with that read-only too, one note and no log.
  if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
    echo "SKIP ($check): needs root and setpriv to run the program as another user"
    exit $skip
  fi
  nobody=65534
  chmod 555 "$work/bin"
  chown -R "$nobody:$nobody" "$work/data" "$XDG_RUNTIME_DIR"
  for round in fallback nowhere; do
    if [ $round = nowhere ]; then
      chmod 555 "$work/data"
    fi
    (cd "$work" && ZELVAR_PACE=0 exec setpriv --reuid=$nobody --regid=$nobody --clear-groups \
      "$work/bin/zelvar" >"$work/out.txt" 2>"$work/err.txt") &
    game=$!
    window "$main_title" >/dev/null || fail "the main window never showed ($round)"
    kill -TERM "$game"
    expect_exit
    if [ $round = fallback ]; then
      expect_whole_log "$XDG_DATA_HOME/Zelvar/ZELV-LOG.TXT"
      expect_quiet_stderr
      rm -rf "$XDG_DATA_HOME/Zelvar"
    else
      expect_one_note 'no log is written'
    fi
  done
  [ ! -e "$log" ] || fail "a log was written in the read-only folder"
  ;;
*)
  echo "unknown check: $check" >&2
  exit 2
  ;;
esac
echo "OK ($check)"
