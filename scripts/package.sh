#!/usr/bin/env bash
# Builds every Debian package of the game with dpkg-buildpackage and debhelper (debian/):
# zelvar (the game), zelvar-sound (its transaction sound), zelvar-tools (the simulator and
# the heat map), their -dbgsym packages, and the source package. The files land in
# ./build-package (or the folder given) and their paths are printed.
# Install with: sudo apt install ./build-package/zelvar_*.deb
# Usage: scripts/package.sh [FOLDER]
# FOLDER is made when it is not there. One that is there may hold only what an earlier run
# wrote (the packages, build.log, lintian.txt): that is replaced, and a folder holding
# anything else is refused, so that nothing of the user's is lost.
set -euo pipefail
# The folder as the caller names it, from the caller's own folder.
out=$(realpath -m -- "${1:-$(dirname "$0")/../build-package}")
cd "$(dirname "$0")/.."
source_root=$PWD

# What an earlier run leaves in its folder.
earlier_output() {
  case $1 in
  zelvar_* | zelvar-* | build.log | lintian.txt | source) return 0 ;;
  *) return 1 ;;
  esac
}
if [ -e "$out" ] && [ ! -d "$out" ]; then
  echo "scripts/package.sh: $out is not a folder; name a new or empty folder, or one an earlier run wrote" >&2
  exit 2
fi
previous=()
if [ -d "$out" ]; then
  shopt -s nullglob dotglob
  for entry in "$out"/*; do
    name=$(basename "$entry")
    if ! earlier_output "$name"; then
      echo "scripts/package.sh: $out holds $name, which no earlier package build wrote; nothing was changed." \
        "Name a new or empty folder, or one an earlier run wrote." >&2
      exit 2
    fi
    previous+=("$entry")
  done
  shopt -u nullglob dotglob
fi

scripts/install-deps.sh --package

version=$(dpkg-parsechangelog -S Version)
# debian/changelog is Debian's own record of the version; it must name the project's.
if [ "${version%%-*}" != "$(scripts/version.sh)" ]; then
  echo "scripts/package.sh: debian/changelog names version $version, the project $(scripts/version.sh): add a changelog entry (dch -v)" >&2
  exit 1
fi
# The source as the repository has it (committed or not, never a build folder nor the output
# folder), in a folder of its own: dpkg-buildpackage writes its results beside it.
if [ ${#previous[@]} -gt 0 ]; then
  rm -rf -- "${previous[@]}"
fi
mkdir -p "$out/source/zelvar-$version"
inside=${out#"$source_root"/}
outside_output() { [ "$inside" = "$out" ] || [ "${1#"$inside"/}" = "$1" ]; }
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
  if [ -e "$file" ] && outside_output "$file"; then printf '%s\0' "$file"; fi
done | xargs -0 cp --parents -t "$out/source/zelvar-$version"
(cd "$out/source/zelvar-$version" && dpkg-buildpackage -us -uc -J"$(nproc)" >"$out/build.log" 2>&1) || {
  tail -40 "$out/build.log" >&2
  echo "scripts/package.sh: the build failed; the whole log is $out/build.log" >&2
  exit 1
}
find "$out/source" -maxdepth 1 -type f -exec mv -t "$out" {} +
rm -rf "$out/source"
ls "$out"/*.deb "$out"/*.dsc "$out"/*.changes
