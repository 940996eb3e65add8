#!/usr/bin/env bash
# Installs a Debian package of the game on a clean Debian 12 made with debootstrap (a machine
# that has never seen the source), starts the game there under Xvfb with the command of its
# menu entry, and saves a screenshot. Needs root and Debian's mirror.
# Usage: scripts/check-package.sh PACKAGE.deb [SCREENSHOT.png]   (root kept in ./build-chroot)
set -euo pipefail
deb=$(realpath "$1")
shot=$(realpath -m "${2:-build-chroot/installed.png}")
cd "$(dirname "$0")/.."
title="Zelvar v$(scripts/version.sh)"
root="$PWD/build-chroot/root"
if [ ! -x "$root/usr/bin/apt-get" ]; then
  mkdir -p "$root"
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
cp "$deb" "$root/tmp/zelvar.deb"
mounted=()
cleanup() {
  # A program of the clean root may still be closing a file of /dev: try again for a while,
  # as a bind mount left behind would outlive the check.
  for m in "${mounted[@]}"; do
    for _ in $(seq 20); do
      umount "$m" 2>/dev/null && break
      sleep 0.5
    done
    if mountpoint -q "$m"; then
      echo "check-package.sh: $m is still mounted; unmount it before removing build-chroot" >&2
    fi
  done
}
trap cleanup EXIT
for fs in proc sys dev; do
  mount --bind "/$fs" "$root/$fs"
  mounted=("$root/$fs" "${mounted[@]}")
done
run() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
run apt-get update -q
# The package and its dependencies, as a user's apt would fetch them; Xvfb and ImageMagick
# only to look at it.
DEBIAN_FRONTEND=noninteractive run apt-get install -y -q /tmp/zelvar.deb
DEBIAN_FRONTEND=noninteractive run apt-get install -y -q --no-install-recommends xvfb xauth imagemagick xdotool
# The command the menu runs.
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/zelvar.desktop")
echo "Menu entry runs: $command"
run sh -c "
  set -e
  # The X server picks a display number that no other server on this machine uses (they
  # share the abstract socket names with the clean root).
  rm -f /tmp/display
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>/tmp/display >/dev/null 2>&1 & xvfb=\$!
  for _ in \$(seq 100); do [ -s /tmp/display ] && break; sleep 0.1; done
  export DISPLAY=:\$(cat /tmp/display) XDG_RUNTIME_DIR=/tmp/runtime && mkdir -p -m 700 /tmp/runtime
  echo \"Xvfb on \$DISPLAY\"
  $command & game=\$!
  # File > New opens the wizard and, behind it, the sound module from the installed folder.
  timeout 60 xdotool search --sync --name '$title' windowfocus --sync key ctrl+n
  sleep 3
  import -window root /tmp/installed.png
  sound=\$(grep -o '/usr/lib/.*libzelvar-sound.so' /proc/\$game/maps | head -1)
  kill \$game; wait \$game || true; kill \$xvfb; wait \$xvfb || true
  test -n \"\$sound\" || { echo 'The sound module was not loaded'; exit 1; }
  echo \"Sound module: \$sound\"
  ls -l /usr/bin/zelvar /root/.local/share/Zelvar/ZELV-LOG.TXT
  for folder in /usr/bin /usr/lib/zelvar /usr/lib/*/zelvar; do
    if [ -e \$folder/ZELV-LOG.TXT ]; then echo \"A log in \$folder\"; exit 1; fi
  done
  echo 'No log in the program folder'
  cat /root/.local/share/Zelvar/ZELV-LOG.TXT
"
cp "$root/tmp/installed.png" "$shot"
echo "Screenshot: $shot"
