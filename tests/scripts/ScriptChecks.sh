#!/usr/bin/env bash
# The scripts a contributor or a packager runs, where they meet what is not theirs: the
# package folder, a machine without sudo, what a tree for the game alone installs, and the
# desktop data that installing puts out.
#
#   tests/scripts/ScriptChecks.sh CHECK [BUILD-FOLDER]
#
# Exits 0 when the check holds, 1 when it fails, 77 (skipped) when a tool it needs is missing.
set -uo pipefail

here=$(dirname "$(readlink -f "$0")")
root=$(readlink -f "$here/../..")
check=$1
build=${2:-}
work=$(mktemp -d /tmp/zelvar-scripts.XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL ($check): $*" >&2
  for f in "$work"/err.txt; do
    [ -f "$f" ] && { echo "--- $f" >&2; head -c 2000 "$f" >&2; }
  done
  exit 1
}

case $check in
package-folder)
  # A folder that holds something of the user's is refused, whatever names it (a path, or
  # "." for the caller's own folder), and nothing in it changes; so is a file.
  mkdir -p "$work/debs/notes"
  echo mine >"$work/debs/precious.txt"
  echo old >"$work/debs/zelvar_0.9.7_amd64.deb"
  before=$(cd "$work/debs" && find . -exec stat -c '%n %s %Y' {} + | sort)
  for named in "$work/debs" debs . debs/precious.txt; do
    from=$work
    [ "$named" = . ] && from=$work/debs
    (cd "$from" && timeout 60 "$root/scripts/package.sh" "$named") >"$work/out.txt" 2>"$work/err.txt"
    status=$?
    [ "$status" -eq 2 ] || fail "package.sh $named ended with status $status, not 2"
    grep -q "^scripts/package.sh: .*nothing was changed\|is not a folder" "$work/err.txt" ||
      fail "package.sh $named does not say why it refused"
    [ "$(cd "$work/debs" && find . -exec stat -c '%n %s %Y' {} + | sort)" = "$before" ] ||
      fail "package.sh $named changed the folder"
  done
  ;;
install-deps-without-sudo)
  # A user who is not root, on a machine without sudo, with packages missing: what to run as
  # root instead, and status 1 (not "sudo: command not found").
  mkdir "$work/bin"
  for tool in bash dirname grep cat; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
  printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
  printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
  chmod +x "$work/bin/id" "$work/bin/dpkg-query"
  PATH="$work/bin" "$root/scripts/install-deps.sh" >"$work/out.txt" 2>"$work/err.txt"
  status=$?
  [ "$status" -eq 1 ] || fail "install-deps.sh ended with status $status, not 1"
  grep -q "^  apt-get install cmake " "$work/err.txt" || fail "the command to run as root is not given"
  grep -q "sudo is not installed" "$work/err.txt" || fail "it does not say that sudo is missing"
  ! grep -q "command not found" "$work/err.txt" || fail "a command was not found"
  ;;
game-tree-installs-whole)
  # A tree configured as scripts/run.sh configures it, for the game alone, builds what it
  # installs: the program, its sound module, the menu entry, the description, the icons and
  # the manual page.
  options=$(sed -n 's/^game_options="\(.*\)"$/\1/p' "$root/scripts/run.sh")
  targets=$(sed -n 's/^game_targets="\(.*\)"$/\1/p' "$root/scripts/run.sh")
  [ -n "$options" ] && [ -n "$targets" ] || fail "scripts/run.sh names no game_options or game_targets"
  # shellcheck disable=SC2086
  cmake -S "$root" -B "$work/tree" -G Ninja $options >"$work/out.txt" 2>"$work/err.txt" ||
    fail "the tree for the game alone does not configure"
  installs=$(cat $(find "$work/tree" -name cmake_install.cmake))
  for file in zelvar libzelvar-sound.so org.example.zelvar.desktop org.example.zelvar.metainfo.xml zelvar.6 \
    icons/hicolor; do
    grep -qF "$file" <<<"$installs" || fail "the tree for the game alone does not install $file"
  done
  # Each file it installs is made by one of the targets run.sh builds (or by configuring).
  cmake --build "$work/tree" --target help >"$work/out.txt" 2>&1
  for target in $targets; do
    grep -q "^$target:" "$work/out.txt" || fail "run.sh builds $target, which the tree does not have"
  done
  grep -q 'zelvar_icon_files' <<<"$targets" || fail "run.sh does not build the icon files it installs"
  ;;
desktop-data)
  # The menu entry and the AppStream description validate, name no address that cannot
  # exist, and the release they name is debian/changelog's newest entry.
  for tool in appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "SKIP ($check): $tool is not installed"; exit 77; }
  done
  metainfo=$(ls "$build"/data/*.metainfo.xml)
  [ -f "$metainfo" ] || fail "no metainfo in $build/data"
  desktop=$(ls "$root"/data/*.desktop)
  version=$(sed -n '1s/^zelvar (\([0-9.]*\).*/\1/p' "$root/debian/changelog")
  day=$(sed -n 's/^ -- .*>  [A-Z][a-z][a-z], \([0-9]* [A-Z][a-z][a-z] [0-9]*\) .*/\1/p' "$root/debian/changelog" | head -1)
  date=$(date -d "$day" +%F) || fail "no date in debian/changelog"
  grep -qF "<release version=\"$version\" date=\"$date\"/>" "$metainfo" ||
    fail "the release is not $version of $date, as debian/changelog says"
  # (debian/control and debian/changelog must name a maintainer's address, and keep one.)
  for file in "$metainfo" "$desktop" "$root/debian/copyright"; do
    if grep -nE '[a-z0-9.-]*\.example(\.(org|com|net))?([/:"<> ]|$)' "$file" | grep -v '<id>\|desktop-id'; then
      fail "$(basename "$file") names an address that cannot exist (above)"
    fi
  done
  appstreamcli validate --no-net --pedantic "$metainfo" >"$work/err.txt" 2>&1 || fail "appstreamcli finds faults"
  desktop-file-validate "$desktop" >"$work/err.txt" 2>&1 || fail "desktop-file-validate finds faults"
  [ ! -s "$work/err.txt" ] || fail "desktop-file-validate warns"
  ;;
*)
  echo "unknown check: $check" >&2
  exit 2
  ;;
esac
echo "OK ($check)"
