#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${VIRELLE_BUILD_DIR:-build}
# Lets ccache share results between checkouts in different folders (the debug information
# names the build folder, which ccache would otherwise hash).
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"
cd "$build"
# The tests' files live for one run and a kill -9 keeps what was written: their syncs to the disk
# only wait for it (a third to two thirds of the run). eatmydata turns them into nothing for the
# tests alone; the program itself always syncs.
eat=()
command -v eatmydata >/dev/null && eat=(eatmydata)
"${eat[@]}" ctest --output-on-failure -j "$jobs"
