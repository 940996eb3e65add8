#!/usr/bin/env bash
# Prints the program's version, as project() in the top CMakeLists.txt gives it: the scripts
# read it here rather than typing it again.
set -euo pipefail
sed -n 's/^project(Zelvar VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt"
