#!/usr/bin/env bash
# Installs what is missing on Debian 12, and does nothing when it is all there.
#   scripts/install-deps.sh            building and running the game (scripts/run.sh)
#   scripts/install-deps.sh --test     also the tools, the tests and the benchmarks (scripts/test.sh)
#   scripts/install-deps.sh --package  what debian/control asks to build the packages (scripts/package.sh)
#   scripts/install-deps.sh --check    what checks a package (scripts/check-package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}

game=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev qt6-svg-dev libfontconfig-dev nlohmann-json3-dev
      fonts-dejavu-core)
packages=()
case "$mode" in
  "") packages=("${game[@]}") ;;
  --test)
    packages=("${game[@]}" pkg-config libcli11-dev
              libgtest-dev libgmock-dev libbenchmark-dev python3-jsonschema xvfb xauth xdotool
              libx11-dev libxdamage-dev orca at-spi2-core dbus-x11 python3-pyatspi
              appstream desktop-file-utils) ;;
  --package) packages=(dpkg-dev) ;;
  --check)
    packages=(debootstrap lintian appstream desktop-file-utils dpkg-dev binutils) ;;
  *)
    echo "Usage: scripts/install-deps.sh [--test | --package | --check]" >&2
    exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
builddeps=false
# The packages' own build dependencies are listed once, in debian/control.
if [ "$mode" = --package ] && { [ ${#missing[@]} -gt 0 ] || ! dpkg-checkbuilddeps >/dev/null 2>&1; }; then
  builddeps=true
fi
if [ ${#missing[@]} -eq 0 ] && ! $builddeps; then
  exit 0
fi
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    {
      echo "scripts/install-deps.sh: installing needs root, and sudo is not installed. As root, run:"
      if [ ${#missing[@]} -gt 0 ]; then
        echo "  apt-get install ${missing[*]}"
      fi
      if $builddeps; then
        echo "  apt-get build-dep $PWD"
      fi
      echo "or install sudo and give yourself the right to use it, then run this again."
    } >&2
    exit 1
  fi
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q "${missing[@]}"
fi
if $builddeps; then
  echo "Installing the build dependencies of debian/control"
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get build-dep -y -q "$PWD"
fi
