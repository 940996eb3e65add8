#!/usr/bin/env bash
# Runs Orca, Debian's screen reader, on the X display and D-Bus session of the caller with
# a speech server that writes what Orca says to a file instead of saying it aloud.
#
#   tests/ui/orca/orca-listening.sh SPOKEN_FILE   starts Orca, waits until it has said that
#                                                 it is on, prints its process id
#
# Start it, and the program after it with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, inside one
# dbus-run-session with DISPLAY set; end Orca with kill. Needs orca (scripts/install-deps.sh --test).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
spoken=$(realpath -m "${1:?usage: orca-listening.sh SPOKEN_FILE}")
settings=$(mktemp -d "${TMPDIR:-/tmp}/zelvar-orca.XXXXXX")
# Only what differs from Orca's defaults: our speech server, no braille, no sounds, every
# key spoken (so the file shows what was pressed), no tutorial hints.
cat > "$settings/user-settings.conf" <<'JSON'
{
  "general": {
    "speechServerFactory": "zelvar_spoken",
    "speechServerInfo": null,
    "enableSpeech": true,
    "enableBraille": false,
    "enableSound": false,
    "enableTutorialMessages": false,
    "enableKeyEcho": true,
    "profile": ["Default", "default"],
    "activeProfile": ["Default", "default"],
    "startingProfile": ["Default", "default"]
  },
  "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}},
  "pronunciations": {},
  "keybindings": {}
}
JSON
: > "$spoken"
ZELVAR_SPOKEN="$spoken" PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}" PATH="/usr/bin:/bin:$PATH" \
  setsid /usr/bin/orca --replace --user-prefs "$settings" --debug-file "$settings/debug.log" \
  >/dev/null 2>&1 </dev/null &
echo $!
for _ in $(seq 1 300); do
  grep -q . "$spoken" 2>/dev/null && exit 0
  sleep 0.1
done
echo "Orca said nothing in 30 seconds (its log: $settings/debug.log)" >&2
exit 1
