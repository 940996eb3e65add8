#!/usr/bin/env bash
# An X server of its own for a command. Xvfb picks a free display number itself
# (-displayfd), so checks and benchmarks that run side by side never race for one.
#
#   scripts/with-xvfb.sh [--screen WxHxD] COMMAND [ARGUMENT...]
#       runs COMMAND on the server and stops the server; exits with COMMAND's status, or
#       with 1 when the server did not start
#
#   . scripts/with-xvfb.sh          (from a bash script)
#   xvfb_start [WxHxD] || ...       starts the server, exports DISPLAY; fails when it did not start
#   xvfb_stop                       stops it
#
# What runs on the server uses it: DISPLAY names it, QT_QPA_PLATFORM is xcb, and
# WAYLAND_DISPLAY and XDG_SESSION_TYPE, which would send a Qt program elsewhere, are unset.
# The screen is 1600x1000x24 unless asked otherwise.

xvfb_pid=
xvfb_dir=

xvfb_start() {
  local screen=${1:-1600x1000x24} number=
  xvfb_dir=$(mktemp -d "${TMPDIR:-/tmp}/zelvar-xvfb.XXXXXX") || return 1
  # -noreset: the server would otherwise start afresh whenever its last client leaves (the
  # probe below, a program that ended) and refuse connections while it does.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
    3>"$xvfb_dir/display" >/dev/null 2>"$xvfb_dir/log" &
  xvfb_pid=$!
  # The server writes its number, a whole line, once it takes connections.
  for _ in $(seq 600); do
    if read -r number <"$xvfb_dir/display" 2>/dev/null; then
      break
    fi
    number=
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if ! [[ $number =~ ^[0-9]+$ ]]; then
    echo "with-xvfb: Xvfb did not start:" >&2
    tail -5 "$xvfb_dir/log" >&2
    xvfb_stop
    return 1
  fi
  export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY XDG_SESSION_TYPE
  # It answers a client: asked with whichever X tool is there.
  local probe=()
  if command -v xdpyinfo >/dev/null; then
    probe=(xdpyinfo)
  elif command -v xdotool >/dev/null; then
    probe=(xdotool getdisplaygeometry)
  fi
  if [ ${#probe[@]} -gt 0 ]; then
    for _ in $(seq 100); do
      "${probe[@]}" >/dev/null 2>&1 && return 0
      sleep 0.05
    done
    echo "with-xvfb: Xvfb on $DISPLAY does not answer" >&2
    xvfb_stop
    return 1
  fi
}

xvfb_stop() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_dir" ]; then
    rm -rf "$xvfb_dir"
  fi
  xvfb_pid= xvfb_dir=
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -uo pipefail
  screen=1600x1000x24
  if [ "${1:-}" = "--screen" ]; then
    screen=${2:-}
    shift $(($# > 1 ? 2 : 1))
  fi
  if [ $# -eq 0 ] || ! [[ $screen =~ ^[0-9]+x[0-9]+x[0-9]+$ ]]; then
    echo "usage: with-xvfb.sh [--screen WxHxD] COMMAND [ARGUMENT...]" >&2
    exit 2
  fi
  trap 'xvfb_stop' EXIT
  trap 'exit 143' TERM
  trap 'exit 130' INT
  xvfb_start "$screen" || exit 1
  "$@"
  exit $?
fi
