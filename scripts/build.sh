#!/usr/bin/env bash
# Configures and builds one tree:
#
#   scripts/build.sh                 everything in ./build (Release, the engine side with
#                                    link-time optimisation): the game, the tools, the
#                                    benchmarks and the tests
#   scripts/build.sh --engine-only   the engine side alone (model, log, engine, simulator,
#                                    benchmark and their tests), without Qt, in ./build-engine
#   scripts/build.sh --sanitize      everything but the benchmarks with AddressSanitizer and
#                                    UndefinedBehaviorSanitizer in ./build-asan
#   scripts/build.sh --test          what the tests need, built quickly (-O2, no link-time
#                                    optimisation, no benchmarks) in ./build-test
#
# Further arguments go to CMake (e.g. -DZELVAR_BUILD_BENCH=ON). ccache is used when it is
# installed, unless CMAKE_CXX_COMPILER_LAUNCHER says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
# Everything, also in a folder that scripts/run.sh configured for the game alone.
options=(-DCMAKE_BUILD_TYPE=Release -DZELVAR_BUILD_TESTS=ON -DZELVAR_BUILD_BENCH=ON -DZELVAR_BUILD_TOOLS=ON)
case ${1:-} in
--engine-only)
  dir=build-engine
  options+=(-DZELVAR_BUILD_UI=OFF)
  shift
  ;;
--sanitize)
  dir=build-asan
  # -O1 with line tables only: reports still name the file and line, and the build takes
  # much less time than at -O2 with full debug information.
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1"
    -DZELVAR_SANITIZE=ON -DZELVAR_BUILD_BENCH=OFF -DZELVAR_BUILD_TESTS=ON -DZELVAR_BUILD_TOOLS=ON)
  shift
  ;;
--test)
  # Link-time optimisation would redo the engine's code generation at every link of every
  # test program, and -O3 compiles slower than -O2 for no gain the tests can see.
  dir=build-test
  options+=("-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DZELVAR_LTO=OFF -DZELVAR_BUILD_BENCH=OFF)
  shift
  ;;
esac
# Set on each run, so that a tree keeps building when ccache comes or goes.
options+=("-DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-$(command -v ccache || true)}")
cmake -S . -B "$dir" -G Ninja "${options[@]}" "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
