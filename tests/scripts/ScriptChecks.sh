#!/usr/bin/env bash
# The scripts a contributor or a packager runs, where they meet what is not theirs: the
# package folder and a machine without sudo.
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
*)
  echo "unknown check: $check" >&2
  exit 2
  ;;
esac
echo "OK ($check)"
