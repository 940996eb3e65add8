#!/usr/bin/env bash
# Checks the game's Debian packages as Debian's tools and a user on a clean machine see them:
#   lint          lintian (-EvIL +pedantic: no error and no warning), appstreamcli validate on
#                 the metainfo (with the network, so that every address it names is tried),
#                 desktop-file-validate on the menu entry, hardening of the programs
#   reproducible  builds the packages a second time in another folder and compares every
#                 .deb byte for byte
#   install       on a clean Debian 12 made with debootstrap (kept in ./build-chroot/base and
#                 copied afresh for every check): apt install ./zelvar_*.deb alone, starts the
#                 game as a normal user under Xvfb with its menu entry's command (silent, no
#                 sound module); a saved game is of the game's type, the menu entry is its
#                 default, and the entry's command with a saved game opens it; then adds zelvar-sound and zelvar-tools, starts it again (the
#                 module loads) and runs the tools; purges all three and checks that nothing of
#                 them is left. Screenshots in ./build-chroot/*.png.
#   piuparts      (only when asked) piuparts' install, upgrade-free purge test of each package
# Usage: scripts/check-package.sh [--no-build] [--only STEP] [FOLDER]
# FOLDER (default build-package) holds the packages; they are built there first by
# scripts/package.sh unless --no-build. Needs root and Debian's mirror; heavy, so it is not
# part of scripts/test.sh or CI.
set -euo pipefail
# A folder named on the command line is the caller's, from the caller's own folder.
caller=$PWD
cd "$(dirname "$0")/.."
build=true
steps=(lint reproducible install)
while [ $# -gt 0 ]; do
  case "$1" in
    --no-build) build=false; shift ;;
    --only) steps=("$2"); shift 2 ;;
    -*) echo "Usage: scripts/check-package.sh [--no-build] [--only lint|reproducible|install|piuparts] [FOLDER]" >&2; exit 2 ;;
    *) break ;;
  esac
done
folder=$(root=$PWD && cd "$caller" && realpath -m -- "${1:-$root/build-package}")
mirror=http://deb.debian.org/debian
# The game's AppStream id, which names its menu entry and its metainfo.
desktop_id=$(sed -n 's/^set(ZELVAR_APP_ID "\(.*\)")$/\1/p' CMakeLists.txt)
chroot_dir="$PWD/build-chroot"
scripts/install-deps.sh --check
# A check builds as a user would, without a compiler cache that could hide a difference.
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER

if $build; then
  scripts/package.sh "$folder"
fi
changes=$(ls "$folder"/zelvar_*.changes)
deb() { ls "$folder/$1"_*.deb; }

step() { echo; echo "=== $*"; }

check_lint() {
  step "lintian -EvIL +pedantic"
  local report="$folder/lintian.txt"
  lintian -EvIL +pedantic --fail-on error,warning "$changes" >"$report" 2>&1 || {
    cat "$report"
    echo "lintian reports errors or warnings (above)" >&2
    return 1
  }
  grep -E '^[EWIPXON]: ' "$report" || echo "(no tags)"

  step "AppStream and the menu entry"
  local unpacked
  unpacked=$(mktemp -d)
  dpkg-deb -x "$(deb zelvar)" "$unpacked"
  appstreamcli validate --pedantic "$unpacked/usr/share/metainfo/$desktop_id.metainfo.xml"
  desktop-file-validate "$unpacked/usr/share/applications/$desktop_id.desktop"
  echo "desktop-file-validate: ok"

  step "Hardening of the installed programs"
  dpkg-deb -x "$(deb zelvar-sound)" "$unpacked"
  dpkg-deb -x "$(deb zelvar-tools)" "$unpacked"
  for program in "$unpacked"/usr/games/zelvar "$unpacked"/usr/bin/* "$unpacked"/usr/lib/*/zelvar/*.so; do
    local dynamic
    dynamic=$(readelf -d "$program")
    grep -q 'BIND_NOW' <<<"$dynamic" || { echo "$program: not linked with -z now" >&2; return 1; }
    # grep reads to the end (no -q): a reader that stops early fails the pipeline.
    readelf --dyn-syms --wide "$program" | grep '__[a-z]*_chk@' >/dev/null ||
      echo "$program: calls no fortified function (nothing to fortify)"
    if strings -a "$program" | grep -F "$PWD" >/dev/null; then
      echo "$program holds a path of the build folder" >&2
      return 1
    fi
  done
  echo "bind-now in every program; no build path"
  rm -rf "$unpacked"
}

check_reproducible() {
  step "A second build in another folder, compared byte for byte"
  local again="$folder-again"
  scripts/package.sh "$again" >/dev/null
  local differ=0
  for first in "$folder"/*.deb; do
    local second="$again/$(basename "$first")"
    if cmp "$first" "$second"; then
      echo "same: $(basename "$first")"
    else
      differ=1
    fi
  done
  if [ $differ -ne 0 ]; then
    echo "The two builds differ (compare them with diffoscope $folder $again)" >&2
    return 1
  fi
  rm -rf "$again"
}

# ---- The clean root ----------------------------------------------------------------------

root="$chroot_dir/root"
mounted=()
unmount_root() {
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
  mounted=()
}
trap unmount_root EXIT

# A minimal Debian 12, made once; every check starts from a fresh copy of it.
make_base() {
  local base="$chroot_dir/base"
  if [ ! -x "$base/usr/bin/apt-get" ]; then
    rm -rf "$base"
    mkdir -p "$base"
    debootstrap --variant=minbase bookworm "$base" "$mirror"
  fi
  unmount_root
  rm -rf "$root"
  cp -a "$base" "$root"
  for fs in proc sys dev dev/pts; do
    mount --bind "/$fs" "$root/$fs"
    mounted=("$root/$fs" "${mounted[@]}")
  done
}

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
apt_in_root() { in_root env DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@"; }
# The player: a normal user with a home of its own.
as_player() {
  chroot --userspec=player:player "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
    HOME=/home/player USER=player LANG=C.UTF-8 "$@"
}

# $2: a file for the menu entry's %f (none: the entry as the menu starts it, without one).
play_in_root() {
  local shot=$1 file=${2:-} command
  command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$desktop_id.desktop")
  command=${command//%f/$file}
  # A new game's wizard; in a game opened, a throw of the dice.
  local keys=ctrl+n
  [ -z "$file" ] || keys=space
  echo "Menu entry runs: $command" >&2
  # The project's one X server helper, run in the clean root: Xvfb there picks a display
  # number that no other server on this machine uses (they share the abstract socket names).
  install -m 0644 scripts/with-xvfb.sh "$root/tmp/with-xvfb.sh"
  as_player bash /tmp/with-xvfb.sh --screen 1280x900x24 sh -c "
    export XDG_RUNTIME_DIR=/tmp/runtime-player
    mkdir -p -m 700 \$XDG_RUNTIME_DIR
    $command 2>/tmp/game.err & game=\$!
    timeout 60 xdotool search --sync --name 'Zelvar v' windowfocus --sync key $keys >/dev/null
    sleep 4
    import -window root /tmp/shot.png
    grep -o '/usr/lib/[^ ]*libzelvar-sound.so' /proc/\$game/maps | head -1 || true
    kill \$game; wait \$game || true
  "
  cp "$root/tmp/shot.png" "$shot"
  echo "Screenshot: $shot" >&2
}

check_install() {
  step "A clean Debian 12"
  make_base
  apt_in_root update
  # Only to look at the game: an X server, xdotool and ImageMagick; and what a desktop asks
  # of a file's type and its program (the MIME database, the menu entries' cache, xdg-mime).
  apt_in_root install --no-install-recommends xvfb xauth imagemagick xdotool \
    shared-mime-info desktop-file-utils xdg-utils libfile-mimeinfo-perl
  in_root useradd --create-home player
  cp "$(deb zelvar)" "$(deb zelvar-sound)" "$(deb zelvar-tools)" "$root/tmp/"
  local game sound tools
  game=/tmp/$(basename "$(deb zelvar)")
  sound=/tmp/$(basename "$(deb zelvar-sound)")
  tools=/tmp/$(basename "$(deb zelvar-tools)")

  step "What each package brings to the clean root"
  for set in "$game" "$game $sound" "$game $sound $tools"; do
    # shellcheck disable=SC2086
    echo "apt install $set: $(apt_in_root install --simulate $set | grep -c '^Inst') packages"
  done

  step "apt install ./zelvar_*.deb alone: the game plays, silently"
  apt_in_root install "$game"
  local loaded
  loaded=$(play_in_root "$chroot_dir/without-sound.png")
  test -z "$loaded" || { echo "A sound module was loaded without zelvar-sound: $loaded" >&2; return 1; }
  if [ -s "$root/tmp/game.err" ]; then
    cat "$root/tmp/game.err"
    echo "The game without zelvar-sound wrote to stderr (above)" >&2
    return 1
  fi
  echo "No sound module, nothing on stderr"
  ls -l "$root/home/player/.local/share/Zelvar/ZELV-LOG.TXT"

  step "A saved game on the desktop: its type, its program, a double click"
  install -m 0644 tests/ui/data/three-players.zelvar "$root/tmp/game.zelvar"
  local type handler
  type=$(as_player xdg-mime query filetype /tmp/game.zelvar)
  [ "$type" = application/x-zelvar-game ] || { echo "xdg-mime says $type for a saved game" >&2; return 1; }
  handler=$(as_player xdg-mime query default application/x-zelvar-game)
  [ "$handler" = "$desktop_id.desktop" ] || { echo "The default for the type is \"$handler\"" >&2; return 1; }
  echo "game.zelvar: $type, opened by $handler"
  rm -f "$root/home/player/.local/share/Zelvar/ZELV-LOG.TXT"
  play_in_root "$chroot_dir/opened.png" /tmp/game.zelvar >/dev/null
  grep -q "Game opened from /tmp/game.zelvar" "$root/home/player/.local/share/Zelvar/ZELV-LOG.TXT" ||
    { echo "The menu entry's command did not open the saved game" >&2; return 1; }
  echo "The menu entry's command opened it: $chroot_dir/opened.png"

  step "With zelvar-sound and zelvar-tools"
  apt_in_root install "$sound" "$tools"
  loaded=$(play_in_root "$chroot_dir/installed.png")
  test -n "$loaded" || { echo "The sound module was not loaded" >&2; return 1; }
  echo "Sound module: $loaded"
  for folder in /usr/games /usr/lib/*/zelvar; do
    if [ -e "$root$folder/ZELV-LOG.TXT" ]; then echo "A log in $folder" >&2; return 1; fi
  done
  as_player env XDG_RUNTIME_DIR=/tmp/runtime-player sh -c 'zelvar-sim --exact --jail roll | zelvar-heatmap -o /tmp/shares.png && zelvar --help >/dev/null'
  cp "$root/tmp/shares.png" "$chroot_dir/shares.png"
  as_player man -w zelvar zelvar-sim zelvar-heatmap 2>/dev/null || echo "(man is not installed in the clean root)"
  echo "zelvar-sim | zelvar-heatmap: $chroot_dir/shares.png"

  step "apt purge: nothing of the packages is left"
  apt_in_root purge --autoremove zelvar zelvar-sound zelvar-tools
  local left
  left=$(in_root find / -xdev -iname '*zelvar*' -not -path '/home/*' -not -path '/tmp/*' -not -path '/proc/*')
  if [ -n "$left" ]; then
    echo "$left"
    echo "Left after purging (above)" >&2
    return 1
  fi
  if in_root dpkg -l 'zelvar*' 2>/dev/null | grep -q '^[a-z][a-z] '; then
    echo "dpkg still knows a zelvar package" >&2
    return 1
  fi
  echo "Nothing left but the player's own log in ~/.local/share/Zelvar"
  unmount_root
}

# piuparts installs, removes and purges each package in a root of its own and compares the
# files before and after. Slow: only when asked for.
check_piuparts() {
  step "piuparts"
  make_base
  unmount_root
  local base_tgz="$chroot_dir/base.tar.gz"
  [ -f "$base_tgz" ] || tar -C "$chroot_dir/base" -czf "$base_tgz" .
  piuparts --basetgz="$base_tgz" --mirror="$mirror main" --distribution=bookworm \
    "$(deb zelvar)" "$(deb zelvar-sound)" "$(deb zelvar-tools)"
}

for s in "${steps[@]}"; do
  case "$s" in
    lint) check_lint ;;
    reproducible) check_reproducible ;;
    install) check_install ;;
    piuparts) check_piuparts ;;
    *) echo "Unknown step: $s" >&2; exit 2 ;;
  esac
done
echo
echo "check-package.sh: ${steps[*]}: all passed"
