#!/usr/bin/env bash
# Installs a Debian package of the game on a clean Debian 12 made with debootstrap (a machine
# that has never seen the source), starts the game there under Xvfb with the command of its
# menu entry, and saves a screenshot. Needs root and Debian's mirror.
# Usage: scripts/check-package.sh PACKAGE.deb [SCREENSHOT.png]   (root kept in ./build-chroot)
set -euo pipefail
deb=$(realpath "$1")
shot=$(realpath -m "${2:-build-chroot/installed.png}")
cd "$(dirname "$0")/.."
root="$PWD/build-chroot/root"
if [ ! -x "$root/usr/bin/apt-get" ]; then
  mkdir -p "$root"
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
cp "$deb" "$root/tmp/zelvar.deb"
mounted=()
cleanup() {
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done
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
  Xvfb :5 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 & xvfb=\$!
  sleep 1
  export DISPLAY=:5 XDG_RUNTIME_DIR=/tmp/runtime && mkdir -p -m 700 /tmp/runtime
  $command & game=\$!
  sleep 4
  import -window root /tmp/installed.png
  # File > New opens the wizard and, behind it, the sound module from the installed folder.
  xdotool search --sync --name 'Zelvar v0.9.7' windowfocus --sync key ctrl+n
  sleep 2
  grep -o '/usr/lib/.*libzelvar-sound.so' /proc/\$game/maps | head -1
  kill \$game; wait \$game; kill \$xvfb
  ls -l /usr/bin/zelvar /root/.local/share/Zelvar/ZELV-LOG.TXT
  test ! -e /usr/bin/ZELV-LOG.TXT && echo 'No log in /usr/bin'
  cat /root/.local/share/Zelvar/ZELV-LOG.TXT
"
cp "$root/tmp/installed.png" "$shot"
echo "Screenshot: $shot"
