#!/usr/bin/env bash
# Builds every Debian package of the game with dpkg-buildpackage and debhelper (debian/):
# zelvar (the game), zelvar-sound (its transaction sound), zelvar-tools (the simulator and
# the heat map), their -dbgsym packages, and the source package. The files land in
# ./build-package (or the folder given) and their paths are printed.
# Install with: sudo apt install ./build-package/zelvar_*.deb
# Usage: scripts/package.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-package}")
scripts/install-deps.sh --package

version=$(dpkg-parsechangelog -S Version)
# debian/changelog is Debian's own record of the version; it must name the project's.
if [ "${version%%-*}" != "$(scripts/version.sh)" ]; then
  echo "scripts/package.sh: debian/changelog names version $version, the project $(scripts/version.sh): add a changelog entry (dch -v)" >&2
  exit 1
fi
# The source as the repository has it (committed or not, never a build folder), in a
# folder of its own: dpkg-buildpackage writes its results beside it.
rm -rf "$out"
mkdir -p "$out/source/zelvar-$version"
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
  if [ -e "$file" ]; then printf '%s\0' "$file"; fi
done | xargs -0 cp --parents -t "$out/source/zelvar-$version"
(cd "$out/source/zelvar-$version" && dpkg-buildpackage -us -uc -J"$(nproc)" >"$out/build.log" 2>&1) || {
  tail -40 "$out/build.log" >&2
  echo "scripts/package.sh: the build failed; the whole log is $out/build.log" >&2
  exit 1
}
find "$out/source" -maxdepth 1 -type f -exec mv -t "$out" {} +
rm -rf "$out/source"
ls "$out"/*.deb "$out"/*.dsc "$out"/*.changes
