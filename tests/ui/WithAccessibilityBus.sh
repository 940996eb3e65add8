#!/usr/bin/env bash
# Runs a test program as a screen reader's user runs the game: on an X server of its own,
# in a D-Bus session of its own, with Qt's bridge to the accessibility bus switched on.
# Without that bridge Qt sends its accessibility cache no news of a list's changes, so what
# a list says after it has been refilled is only known with the bridge on.
#
#   tests/ui/WithAccessibilityBus.sh TEST_PROGRAM [ARGUMENT...]
#
# Exits 77 (skipped) where Xvfb or dbus-run-session is missing outside CI; on CI a missing
# tool is a failure, since scripts/install-deps.sh --test installs them.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

for tool in Xvfb dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    if [ -n "${CI:-}" ]; then
      echo "FAIL: $tool is not installed on CI (scripts/install-deps.sh --test installs it)" >&2
      exit 1
    fi
    echo "SKIP: $tool is not installed (scripts/install-deps.sh --test installs it)" >&2
    exit 77
  fi
done

# shellcheck source=../../scripts/with-xvfb.sh
. "$root/scripts/with-xvfb.sh"
xvfb_start 1600x1200x24 || { echo "FAIL: no X server" >&2; exit 1; }
# The accessibility bus is started at once, as a desktop session starts it, so that Qt finds
# it when the program starts.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ZELVAR_TEST_ACCESSIBILITY_BUS=1 dbus-run-session -- bash -c \
  '/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & bus=$!
   for _ in $(seq 100); do
     dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
       >/dev/null 2>&1 && break
     sleep 0.05
   done
   "$@"; status=$?; kill "$bus" 2>/dev/null; wait 2>/dev/null; exit $status' bus "$@"
status=$?
xvfb_stop
exit $status
