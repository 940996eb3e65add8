#!/usr/bin/env bash
# Installs what is missing, builds and runs the tests.
#
#   scripts/test.sh         the contributor's loop: one tree (scripts/build.sh --test, in
#                           build-test/) and every test that is not labelled slow
#   scripts/test.sh --all   what CI runs: the same tree with the benchmarks and every test,
#                           slow ones too (the monkey's seeds, the program's fault checks);
#                           then the engine side alone without Qt (build-engine/); then
#                           everything under AddressSanitizer and UndefinedBehaviorSanitizer
#                           (build-asan/), where the monkey plays its longer share
set -euo pipefail
cd "$(dirname "$0")/.."
all=
case ${1:-} in
"") ;;
--all) all=1 ;;
*)
  echo "usage: scripts/test.sh [--all]" >&2
  exit 2
  ;;
esac
started=$(date +%s)
jobs=$(nproc)
scripts/install-deps.sh --test
if [ -z "$all" ]; then
  scripts/build.sh --test
  ctest --test-dir build-test --output-on-failure --timeout 300 -j "$jobs" --label-exclude slow
else
  scripts/build.sh --test -DZELVAR_BUILD_BENCH=ON
  ctest --test-dir build-test --output-on-failure --timeout 300 -j "$jobs"
  scripts/build.sh --engine-only
  ctest --test-dir build-engine --output-on-failure --timeout 300 -j "$jobs"
  scripts/build.sh --sanitize
  ctest --test-dir build-asan --output-on-failure --timeout 900 -j "$jobs"
fi
echo "scripts/test.sh${all:+ --all}: passed in $(($(date +%s) - started)) s"
