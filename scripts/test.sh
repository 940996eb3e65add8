#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the engine side on its own,
# built without Qt, then the whole game, then the whole game again with AddressSanitizer
# and UndefinedBehaviorSanitizer, where the monkey plays its longer share (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
scripts/build.sh --engine-only
ctest --test-dir build-engine --output-on-failure --timeout 300 -j "$(nproc)"
scripts/build.sh
ctest --test-dir build --output-on-failure --timeout 300 -j "$(nproc)"
scripts/build.sh --sanitize
ctest --test-dir build-asan --output-on-failure --timeout 900 -j "$(nproc)"
